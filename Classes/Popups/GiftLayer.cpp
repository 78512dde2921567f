/*
 * Opens one gift pack drawn at random for a slot, shows its contents and grants them when the
 * player takes it. A slot is a row of the gift bag table listing gift ids, and each id leads to a
 * row of the gift table with the layout and texts. Taking the pack grants everything through one
 * call, then opens a popup per reward, reports to the taken callback and removes the layer. The
 * setters change where the rewards go and who is told, so they must be called before the player
 * presses a button.
 */
#include "Popups/GiftLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/Rewards.h"
#include "Data/Tool.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"
#include "Popups/RewardItemLayer.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// The cells that show what the pack gives, centred in a row as many as the pack holds.
constexpr int kContentCells = 5;
constexpr float kContentPitch = 100;

// The packs a slot draws from; empty when the slot has no row.
std::vector<std::string> candidatesOf(int slot) {
    const GameManager* config = GameManager::getInstance();
    // Slots count from 0 and index the table directly, whereas the gift ids found in the row count
    // from 1.
    if (!hasRow(config->giftBagTable, slot)) return {};
    return Tool::split(cellText(config->giftBagTable[static_cast<size_t>(slot)], "GiftID"), "#");
}

// The layout file a pack opens in.
std::string layoutOf(const CsvRow& gift) {
    return cellText(gift, "WinName") + ".csb";
}

}  // namespace

GiftLayer::~GiftLayer() = default;

// The pack is drawn only when the layer is created, so every layout the slot could lead to is
// prepared. Ids without a row are skipped, and a layout shared by several packs is prepared once.
void GiftLayer::drawAheadForSlot(int slot) {
    const GameManager* config = GameManager::getInstance();
    std::vector<std::string> layouts;
    for (const std::string& candidate : candidatesOf(slot)) {
        const int id = fw::textToInt(candidate.c_str());
        if (!hasRow(config->giftTable, id - 1)) continue;
        std::string layout = layoutOf(config->giftTable[static_cast<size_t>(id - 1)]);
        if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end())
            layouts.push_back(std::move(layout));
    }
    for (const std::string& layout : layouts) popup::drawAhead(layout);
}

GiftLayer* GiftLayer::createGiftLayerByIndex(int slot) {
    auto* layer = new GiftLayer();
    return fw::autoreleasedOrNull(layer, layer->initGiftLayerByIndex(slot));
}

bool GiftLayer::initGiftLayerByIndex(int slotNumber) {
    if (!fw::Layer::init()) return false;
    slot = slotNumber;
    const GameManager* config = GameManager::getInstance();
    // An id listed twice counts twice in the draw: "3#5#5" opens gift 5 about two times in three.
    const std::vector<std::string> candidates = candidatesOf(slot);
    if (candidates.empty()) {
        fw::log("gift slot %d has no row in the gift bag table; no pack opens", slot);
        return false;
    }
    // Splitting always gives at least one piece; an empty one reads as gift 0, which has no row.
    giftId = fw::textToInt(candidates[static_cast<size_t>(lrand48()) % candidates.size()].c_str());
    // Gift ids count from 1, so gift 5 is row 4.
    if (!hasRow(config->giftTable, giftId - 1)) {
        fw::log("gift slot %d names gift %d, which has no row in the gift table; no pack opens",
                slot, giftId);
        return false;
    }

    // A pack that does not say how much of each it gives is not offered (the policy says why).
    const std::optional<std::vector<Reward>> rewards = config->giftPackRewards(giftId);
    // Tested before the layout is added, so a refused pack has built nothing on screen.
    if (!rewards) return false;

    const CsvRow& gift = config->giftTable[static_cast<size_t>(giftId - 1)];
    layout = popup::addModalLayout(this, layoutOf(gift));
    itemIds = Tool::split(cellText(gift, "ItemList"), "#");
    itemAmounts = Tool::split(cellText(gift, "ItemNumber"), "#");

    popup::onClose(layout, tags::gift::kClose, [this] { closeButton(); });
    popup::onClick(layout, tags::gift::kTake, [this] { buyItem(); });
    popup::setText(layout, tags::gift::kText, cellText(gift, "TextContent"));
    showContents(*rewards);
    return true;
}

void GiftLayer::showContents(const std::vector<Reward>& rewards) {
    const size_t shown = std::min(rewards.size(), static_cast<size_t>(kContentCells));
    if (rewards.size() > shown)
        fw::log("gift %d holds %zu items; its picture shows the first %d", giftId, rewards.size(),
                kContentCells);
    for (size_t i = 0; i < static_cast<size_t>(kContentCells); ++i) {
        fw::Node* cell = popup::child(layout, tags::gift::kContent + static_cast<int>(i));
        if (!cell) continue;
        // Sets visibility both ways, so cells beyond the pack's contents disappear whatever the
        // layout shows.
        cell->setVisible(i < shown);
        if (i >= shown) continue;
        // Three rewards stand at -100, 0 and 100 from the centre, two at -50 and 50. The
        // subtraction cannot wrap, since shown is at least 1 once a cell gets this far.
        const float offset =
            (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * kContentPitch;
        cell->setPositionX(fw::Engine::getInstance()->getWinSize().width / 2 + offset);
        const std::string& id = rewards[i].id;
        popup::setPicture(cell, tags::gift::kContentPicture, rewardPicture(id, rewardIcon(id)));
        // Appended: g++ 12 at -O3 warns falsely of overlapping copies for "X" + a string.
        std::string amount = "X";
        amount += std::to_string(rewards[i].amount);
        popup::setText(cell, tags::gift::kContentAmount, amount);
    }
}

void GiftLayer::buyItem() {
    playButtonEffect();
    realBuyItem(this);
}

// Reads the rewards again by giftId, the id drawn on creation, so the player gets the pack that
// was opened and no second draw takes place.
void GiftLayer::realBuyItem(fw::Ref*) {
    const std::optional<std::vector<Reward>> rewards =
        GameManager::getInstance()->giftPackRewards(giftId);
    if (!rewards) return;
    // A grant set through setGrant replaces the usual one entirely; only its outcome decides what
    // follows.
    const Outcome taken = grant_ ? grant_(*rewards) : progress().grant(*rewards);
    // On failure the layer stays open and the taken callback is not called, so the player can
    // still press again or close.
    if (taken != Outcome::Done) {
        fw::log("gift %d: its rewards do not fit what the player holds; nothing is granted",
                giftId);
        return;
    }
    // The popups go on another node because this layer removes itself below and would take its
    // children along. The stored z counts only with a holder that was set.
    fw::Node* place = rewardHolder_ ? rewardHolder_ : getParent();
    for (const Reward& granted : *rewards) {
        RewardItemLayer* reward = RewardItemLayer::createRewardItemLayer(
            granted.id, rewardIcon(granted.id), std::to_string(granted.amount));
        if (reward && place) place->addChild(reward, rewardHolder_ ? rewardZ_ : 0);
    }
    // Called before the removal, which may destroy the layer and this callback with it.
    if (taken_) taken_();
    removeFromParent();
}

void GiftLayer::closeButton() {
    playButtonEffect();
    if (declined_) declined_();
    removeFromParent();
}

// Either callback may be empty, as both are tested before use. Each call replaces both.
void GiftLayer::setOutcome(std::function<void()> onTaken, std::function<void()> onDeclined) {
    taken_ = std::move(onTaken);
    declined_ = std::move(onDeclined);
}

void GiftLayer::setGrant(Grant grant) {
    grant_ = std::move(grant);
}

// A null holder brings back the default: the pack's own parent at z 0.
void GiftLayer::setRewardPopupPlace(fw::Node* holder, int z) {
    rewardHolder_ = holder;
    rewardZ_ = z;
}
