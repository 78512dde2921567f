/*
 * Keeps a notice on a scene in step with the state of saving. A scene calls follow(), which
 * registers an observer and refreshes at once; each later announcement runs refresh() again. That
 * compares isDue() with what on() finds by name, then adds, rewords or removes the notice, so no
 * pointer to it has to be kept between calls.
 */
#include "Popups/SaveNotice.h"

#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include "input/NotificationCenter.h"

namespace {

using WriteProblem = fw::KeyValueStore::WriteProblem;

// Over every popup, the level's masks and its gift packs included.
constexpr int kNoticeZ = 20000;
constexpr const char* kName = "SaveNotice";

const char* reasonOf(WriteProblem problem) {
    switch (problem) {
        case WriteProblem::ReadOnly:
            return "The game's data folder is read-only. Play on: your progress is kept and "
                   "saved as soon as it can be.";
        case WriteProblem::Full:
            return "The disk is full. Play on: your progress is kept and saved as soon as "
                   "there is room.";
        case WriteProblem::InUse:
            return "Another copy of the game is using its data. Play on here: this copy keeps "
                   "your progress but cannot save it.";
        // A general failure has no text of its own and shares the fallback below with None.
        case WriteProblem::Failed:
        case WriteProblem::None:
            break;
    }
    return "Saving failed. Play on: your progress is kept and saved as soon as it can be.";
}

// Only saves the player's data made can have failed: before it is loaded nothing is due.
bool isDue() {
    const LocalData* data = LocalData::loadedInstance();
    // All three conditions are needed: data is loaded, a problem stands, and the player has not
    // yet acknowledged it.
    return data && data->saveProblem() != WriteProblem::None && !data->isSaveProblemSeen();
}

}  // namespace

SaveNotice::~SaveNotice() = default;

SaveNotice* SaveNotice::create() {
    auto* notice = new SaveNotice();
    return fw::autoreleasedOrNull(notice, notice->initSaveNotice());
}

bool SaveNotice::initSaveNotice() {
    if (!fw::Layer::init()) return false;
    // on() finds the notice by this name; without it, refresh() would add another on every
    // announcement.
    setName(kName);
    layout = popup::addModalLayout(this, "SaveNoticeNode.csb");
    if (!layout) return false;
    popup::setText(layout, tags::saveNotice::kReason,
                   reasonOf(LocalData::getInstance()->saveProblem()));
    // This handler removes nothing itself. Marking the problem seen makes isDue() false, and the
    // next refresh() takes the notice away.
    popup::onClose(layout, tags::saveNotice::kOk, [] {
        playButtonEffect();
        LocalData::getInstance()->markSaveProblemSeen();
    });
    return true;
}

void SaveNotice::follow(fw::Scene* scene) {
    // The callback holds a plain pointer to the scene, which is also the key that unfollow()
    // removes it by.
    fw::NotificationCenter::getInstance()->addObserver(
        scene, [scene](fw::Ref*) { refresh(scene); }, kSaveStateChanged);
    // Covers a problem that arose before this scene began to observe, for which no new
    // announcement need come.
    refresh(scene);
}

void SaveNotice::unfollow(fw::Scene* scene) {
    fw::NotificationCenter::getInstance()->removeObserver(scene, kSaveStateChanged);
}

SaveNotice* SaveNotice::on(const fw::Scene* scene) {
    return dynamic_cast<SaveNotice*>(scene->getChildByName(kName));
}

void SaveNotice::refresh(fw::Scene* scene) {
    SaveNotice* shown = on(scene);
    if (!isDue()) {
        if (shown) shown->removeFromParent();
        return;
    }
    if (shown) {
        // The reason may have changed while the notice was up, for example from Full to ReadOnly,
        // so the text is rewritten in place.
        popup::setText(shown->layout, tags::saveNotice::kReason,
                       reasonOf(LocalData::getInstance()->saveProblem()));
    } else if (SaveNotice* notice = create()) {
        scene->addChild(notice, kNoticeZ);
    }
}
