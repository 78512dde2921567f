#include "Data/LocalData.h"

#include "Data/Tool.h"

#include "base/Log.h"
#include "input/NotificationCenter.h"
#include "platform/Dump.h"
#include "storage/KeyValueStore.h"

namespace {

const char* const kRecordKey = "LocalData";
// What the store answers when there is no record yet.
const char* const kNoRecord = "0";
// The name of the numbered copies of damaged records, kept beside the store.
const char* const kDamagedCopy = "LocalData.bad";

}  // namespace

LocalData* LocalData::getInstance() {
    static LocalData* instance = nullptr;
    if (!instance) {
        instance = new LocalData();
        instance->initData();
        // Registered here rather than at start-up so that a dump never creates the record; from
        // now on the fields live for the whole run, and the section shows them unsaved or not.
        fw::Dump::addSection("save", [] { return nlohmann::json(instance->toRecord()); });
    }
    return instance;
}

void LocalData::initData() {
    const std::string record =
        fw::KeyValueStore::getInstance()->getStringForKey(kRecordKey, kNoRecord);
    if (record == kNoRecord) {
        makeEmptyData();
        saveData();
        return;
    }
    DecodedSave decoded = decodeSaveRecord(record);
    if (decoded.repairs > 0) {
        // The next save replaces the record: keep it as it was, for the player or a fix.
        const std::string kept = fw::KeyValueStore::getInstance()->keepCopy(kDamagedCopy, record);
        fw::log(
            "save record damaged (%d entries missing, unreadable, too big or surplus); missing "
            "ones take first-run values (the record as it was is kept as %s)",
            decoded.repairs, kept.empty() ? "nothing" : kept.c_str());
    }
    static_cast<SaveFields&>(*this) = std::move(decoded.fields);
}

void LocalData::makeEmptyData() {
    static_cast<SaveFields&>(*this) = newPlayerFields();
}

void LocalData::saveData() {
    fw::KeyValueStore::getInstance()->setStringForKey(kRecordKey, toRecord());
}

std::string LocalData::toRecord() const {
    return encodeSaveRecord(*this);
}

std::string LocalData::arrayToString(std::vector<int> list) {
    return joinSaveList(list);
}

std::vector<int> LocalData::stringToArray(std::string text) {
    std::vector<int> list;
    for (const std::string& piece : Tool::split(text, "+")) {
        int value = 0;
        readSaveNumber(piece, value);
        list.push_back(value);
    }
    return list;
}

void announce(const char* notice) {
    fw::NotificationCenter::getInstance()->postNotification(notice);
}
