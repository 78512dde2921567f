#include "Data/LocalData.h"

#include "Data/GameManager.h"

#include "base/Log.h"
#include "input/NotificationCenter.h"
#include "platform/Dump.h"

namespace {

using Values = fw::KeyValueStore::Values;

// The one instance, made by the first getInstance.
LocalData* instance = nullptr;

const char* const kRecordKey = "LocalData";
const char* const kCycleStartKey = "isBaseSignDay";
const char* const kChosenKey = "levelItemChosen";
// 0 once the shop's own gift pack was taken; absent before.
const char* const kShopGiftKey = "giftHide";
// What the store answers when there is no record yet.
const char* const kNoRecord = "0";
// The name of the numbered copies of damaged records, kept beside the store.
const char* const kDamagedCopy = "LocalData.bad";

std::string choiceText(const LevelItemChoice& chosen) {
    std::vector<int> flags(chosen.begin(), chosen.end());
    return joinSaveList(flags);
}

LevelItemChoice choiceFrom(const std::string& text) {
    LevelItemChoice chosen{};
    const std::vector<int> flags = splitSaveList(text);
    for (size_t k = 0; k < chosen.size() && k < flags.size(); ++k) chosen[k] = flags[k] != 0;
    return chosen;
}

// The keys whose values differ between two states.
Values changedKeys(const ProgressState& before, const ProgressState& after) {
    Values values;
    if (before.record != after.record) values[kRecordKey] = encodeSaveRecord(after.record);
    if (before.signCycleStart != after.signCycleStart)
        values[kCycleStartKey] = after.signCycleStart;
    if (before.chosen != after.chosen) values[kChosenKey] = choiceText(after.chosen);
    if (before.shopGiftTaken != after.shopGiftTaken)
        values[kShopGiftKey] = after.shopGiftTaken ? 0 : 1;
    return values;
}

std::string joined(const std::vector<std::string>& phrases) {
    std::string text;
    for (const std::string& phrase : phrases) text += (text.empty() ? "" : ", ") + phrase;
    return text;
}

}  // namespace

LocalData::LocalData()
    : progress_([this](const ProgressState& before, const ProgressState& after) {
          commit(before, after);
      }) {}

LocalData* LocalData::getInstance() {
    if (!instance) {
        instance = new LocalData();
        instance->initData();
        // Registered here rather than at start-up so that a dump never creates the record; from
        // now on the fields live for the whole run, and the section shows them unsaved or not.
        fw::Dump::addSection("save", [] { return nlohmann::json(instance->toRecord()); });
    }
    return instance;
}

LocalData* LocalData::loadedInstance() {
    return instance;
}

void LocalData::initData() {
    fw::KeyValueStore* store = fw::KeyValueStore::getInstance();
    const std::string record = store->getStringForKey(kRecordKey, kNoRecord);
    ProgressState stored = newPlayerState();
    int damaged = 0;
    if (record != kNoRecord) {
        DecodedSave decoded = decodeSaveRecord(record);
        damaged = decoded.repairs;
        stored.record = decoded.fields;
    }
    stored.signCycleStart = store->getIntegerForKey(kCycleStartKey, 0);
    stored.chosen = choiceFrom(store->getStringForKey(kChosenKey));
    stored.shopGiftTaken = store->getIntegerForKey(kShopGiftKey, 1) == 0;

    ProgressState sound = stored;
    const GameManager* config = GameManager::getInstance();
    const std::vector<std::string> mended =
        repairProgress(sound, {config->squadTopLevel(), config->cornucopiaTopLevel()});
    if (damaged > 0 || !mended.empty()) {
        // The repair is stored below: keep what was stored, for the player or a fix.
        std::string copy = record;
        if (sound.signCycleStart != stored.signCycleStart)
            copy.append("\n")
                .append(kCycleStartKey)
                .append("=")
                .append(std::to_string(stored.signCycleStart));
        const std::string kept = store->keepCopy(kDamagedCopy, copy);
        const char* keptAs = kept.empty() ? "nothing" : kept.c_str();
        if (damaged > 0)
            fw::log(
                "save record damaged (%d entries missing, unreadable, too big or surplus); missing "
                "ones take first-run values (the record as it was is kept as %s)",
                damaged, keptAs);
        if (!mended.empty())
            fw::log("save record out of range, clamped: %s (the record as it was is kept as %s)",
                    joined(mended).c_str(), keptAs);
    }

    // Items chosen for a level that never started (the game was left before START) go back.
    Progress settling;
    settling.load(sound);
    settling.returnLevelItems();
    progress_.load(settling.state());

    Values values = changedKeys(stored, progress_.state());
    if (record == kNoRecord || damaged > 0) values[kRecordKey] = toRecord();
    if (!values.empty()) write(values);
}

void LocalData::makeEmptyData() {
    progress_.load(newPlayerState());
}

void LocalData::saveData() {
    const ProgressState& state = progress_.state();
    const fw::KeyValueStore* store = fw::KeyValueStore::getInstance();
    Values values = {{kRecordKey, toRecord()}};
    // The values beside the record are stored once they mean something.
    if (state.signCycleStart != 0 || store->hasKey(kCycleStartKey))
        values[kCycleStartKey] = state.signCycleStart;
    if (state.chosen != LevelItemChoice{} || store->hasKey(kChosenKey))
        values[kChosenKey] = choiceText(state.chosen);
    if (state.shopGiftTaken || store->hasKey(kShopGiftKey))
        values[kShopGiftKey] = state.shopGiftTaken ? 0 : 1;
    write(values);
}

std::string LocalData::toRecord() const {
    return encodeSaveRecord(fields());
}

void LocalData::commit(const ProgressState& before, const ProgressState& after) {
    write(changedKeys(before, after));
    if (before.record.itemCounts != after.record.itemCounts ||
        before.record.levelItemCounts != after.record.levelItemCounts)
        announce(kItemStockChanged);
    if (before.record != after.record) announce(kBalancesChanged);
}

void LocalData::write(const Values& values) {
    fw::KeyValueStore* store = fw::KeyValueStore::getInstance();
    store->setValues(values);
    const fw::KeyValueStore::WriteProblem problem = store->lastWriteProblem();
    if (problem == saveProblem_) return;
    saveProblem_ = problem;
    if (problem == fw::KeyValueStore::WriteProblem::None) saveProblemSeen_ = false;
    announce(kSaveStateChanged);
}

void LocalData::markSaveProblemSeen() {
    if (saveProblemSeen_) return;
    saveProblemSeen_ = true;
    announce(kSaveStateChanged);
}

std::string LocalData::arrayToString(std::vector<int> list) {
    return joinSaveList(list);
}

std::vector<int> LocalData::stringToArray(std::string text) {
    return splitSaveList(text);
}

Progress& progress() {
    return LocalData::getInstance()->progress();
}

void announce(const char* notice) {
    fw::NotificationCenter::getInstance()->postNotification(notice);
}
