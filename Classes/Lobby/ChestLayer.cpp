/*
 * Runs the popup that sells upgrades on two pages, the cheer squad's and the cornucopia's, of
 * which one is visible at a time. initChestLayer builds both pages once; initOuEnDanLayer and
 * initCornucopiaLayer fill them from the saved levels and the balance tables, and run again after
 * each successful upgrade. A click fetches a price or balance from GameManager, hands it to
 * progress(), and passes the outcome to finishUpgrade, which either opens the shop or plays the
 * effect and refills the page. allUpKind tells the shared all-up code which page asked, and
 * effectMask covers the layer while an effect plays.
 */
#include "Lobby/ChestLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Popups/BalanceBar.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/MaskLayer.h"
#include "Popups/PopupLayout.h"
#include "Popups/PriceIcons.h"
#include "Popups/ShopLayer.h"
#include "Popups/ShortfallNotice.h"

#include "anim/Armature.h"
#include "base/Log.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kAllMaxedPicture = "Image/PropBox/mjan.png";
constexpr const char* kEffectArmature = "hechengchenggong";
constexpr int kEffectMaskZ = 1000;
constexpr int kChestGiftSlot = 6;
constexpr int kSquadPage = 0;
constexpr int kCornucopiaPage = 1;

// A cell of row `index`; empty, without a log line of its own, when the table is too short
// (the chest says so once when it opens).
std::string cellOf(const CsvTable& table, int index, const char* column) {
    return hasRow(table, index) ? cellText(rowAt(table, index), column) : std::string();
}

// A missing row or an empty cell counts as 0, since atoi finds no digits in it.
int numberOf(const CsvTable& table, int index, const char* column) {
    return std::atoi(cellOf(table, index, column).c_str());
}

// The look of an all-up button once everything on its page is at the top: it takes no touch.
void showAllMaxed(fw::Node* page, int tag) {
    // The cast also gives null for a child that is not a button, so a layout without this button
    // is left alone.
    auto* button = dynamic_cast<fw::ui::Button*>(popup::child(page, tag));
    if (!button) return;
    // The same picture serves every state, so the button looks no different once it is disabled.
    button->loadTextures(kAllMaxedPicture, kAllMaxedPicture, kAllMaxedPicture);
    button->setTouchEnabled(false);
}

// "+15" for 15. Appended: g++ 12 at -O3 warns falsely of overlapping copies for a literal put
// before a string.
std::string withPlus(int gain) {
    std::string text(1, '+');
    text += std::to_string(gain);
    return text;
}

// A single member below the top is enough to keep the all-up on sale: with a top of 9, one member
// at 8 makes this false.
bool squadAtTop(const SaveList<kSquadMembers>& levels, int top) {
    return std::all_of(levels.begin(), levels.end(), [top](int level) { return level >= top; });
}

}  // namespace

ChestLayer::~ChestLayer() = default;

// Null only when the base layer's init fails; short tables, a missing armature or a missing
// balance bar do not stop the popup from opening.
ChestLayer* ChestLayer::createChestLayer(int page) {
    auto* layer = new ChestLayer();
    return fw::autoreleasedOrNull(layer, layer->initChestLayer(page));
}

bool ChestLayer::initChestLayer(int page) {
    if (!fw::Layer::init()) return false;
    allUpKind = kSquadAllUp;
    root = popup::addModalLayout(this, "PropNode.csb");
    ouEnDanPage = fw::ui::LayoutLoader::createNode("PropEndanUpNode.csb");
    addChild(ouEnDanPage);
    // The members are added here and not in initOuEnDanLayer, because that runs again after an
    // upgrade and would put a second armature on each spot. Each armature becomes a child of its
    // row, as the spot's position is in the row's coordinates.
    for (int i = 0; i < kSquadMembers; ++i) {
        fw::Node* row = popup::child(ouEnDanPage, tags::chestSquad::kRow + i);
        fw::Node* spot = popup::child(row, tags::chestSquad::kSpot + i);
        fw::Armature* member = fw::Armature::create(kSquadArmatures[i]);
        if (!spot || !member) continue;
        member->getAnimation()->playWithIndex(0);
        member->setPosition(spot->getPosition());
        row->addChild(member);
    }
    cornucopiaPage = fw::ui::LayoutLoader::createNode("PropCornucopiaUpNode.csb");
    addChild(cornucopiaPage);

    const GameManager* config = GameManager::getInstance();
    // A short table is only logged. The popup still opens, and the level-up controls vanish where
    // squadLevelUpPrice has no price to give.
    if (config->squadTopLevel() < kTopSquadLevel)
        fw::log("chest: the cheer-squad table reaches level %d of %d; nothing is sold past it",
                config->squadTopLevel(), kTopSquadLevel);
    if (config->cornucopiaScoreTable.empty())
        fw::log("chest: the cornucopia table has no rows; its page shows no values");
    // Both pages are filled at once, whichever one opens, so switching tabs later only changes
    // what is visible.
    initOuEnDanLayer();
    initCornucopiaLayer();

    popup::onClose(root, tags::chest::kClose, [this] { closePage(); });
    popup::onClick(root, tags::chest::kSquadTab, [this] { clickOuEnDanLayer(); });
    popup::onClick(root, tags::chest::kCornucopiaTab, [this] { clickCornucopiaLayer(); });
    popup::onClick(root, tags::chest::kGift, [this] { clickGiftButton(); });
    initShopLayerUIByType(page);
    // Builds a click handler bound to one shop tab; the tab is captured by value because the
    // handler outlives this call.
    auto shopOn = [this](int tab) {
        return [this, tab] {
            playButtonEffect();
            openShop(tab);
        };
    };
    balanceBar = BalanceBar::createBalanceBar({{}, shopOn(kDiamondsTab), shopOn(kGoldTab)});
    if (balanceBar) addChild(balanceBar);
    return true;
}

// Any page number other than kSquadPage shows the cornucopia. The open page's own tab is disabled,
// so only the other one can be clicked. Both pages must have been created before this runs.
void ChestLayer::initShopLayerUIByType(int page) {
    ouEnDanPage->setVisible(page == kSquadPage);
    cornucopiaPage->setVisible(page != kSquadPage);
    popup::setEnabled(root, tags::chest::kSquadTab, page != kSquadPage);
    popup::setEnabled(root, tags::chest::kCornucopiaTab, page == kSquadPage);
}

void ChestLayer::clickOuEnDanLayer() {
    playButtonEffect();
    allUpKind = kSquadAllUp;
    initShopLayerUIByType(kSquadPage);
}

void ChestLayer::clickCornucopiaLayer() {
    playButtonEffect();
    initShopLayerUIByType(kCornucopiaPage);
}

// Runs when the popup opens and after each squad upgrade, so everything it shows is read afresh
// from the save, and what it hides must follow from the current levels.
void ChestLayer::initOuEnDanLayer() {
    const GameManager* config = GameManager::getInstance();
    const CsvTable& table = config->ouendanScoreTable;
    const SaveList<kSquadMembers>& levels = LocalData::getInstance()->fields().ouendanLevels;
    for (int i = 0; i < kSquadMembers; ++i) {
        fw::Node* row = popup::child(ouEnDanPage, tags::chestSquad::kRow + i);
        if (!row) continue;
        const int level = levels[static_cast<size_t>(i)];
        // Levels are saved from 0 and shown from 1: a saved 0 reads "Lv:1". The saved number is
        // also the table row.
        popup::setText(row, tags::chestSquad::kLevel + i, "Lv:" + std::to_string(level + 1));
        popup::setText(row, tags::chestSquad::kScore + i, cellOf(table, level, "ouendanBaseScore"));
        showPriceIcon(popup::child(row, tags::chestSquad::kPriceIcon + i),
                      numberOf(table, level, "priceType"));
        popup::setText(row, tags::chestSquad::kPrice + i, cellOf(table, level, "priceValue"));
        popup::onClick(row, tags::chestSquad::kLevelUp + i,
                       [this, i] { clickEnouDanLevelUpButton(i); });
        // Nothing is sold at the top level, nor at a level the table does not price.
        const bool canLevelUp = config->squadLevelUpPrice(level).has_value();
        for (int tag :
             {tags::chestSquad::kLevelUp, tags::chestSquad::kPrice, tags::chestSquad::kPriceIcon})
            popup::setVisible(row, tag + i, canLevelUp);
    }

    popup::onClick(ouEnDanPage, tags::chestSquad::kAllUp, [this] { clickLevelMaxButton(); });
    // The all-up asks for a diamond balance, so its value shows the diamond icon.
    showPriceIcon(popup::child(ouEnDanPage, tags::chestSquad::kAllUpIcon), kDiamondsIcon);
    // The value comes from the row of member 0's level, the same member whose level
    // realClickLevelAllUpButton uses for the balance. The two must stay in step, or the page would
    // show a different value from the one asked.
    popup::setText(ouEnDanPage, tags::chestSquad::kAllUpValue,
                   cellOf(table, levels[0], "levelMaxValue"));
    if (squadAtTop(levels, config->squadTopLevel())) {
        showAllMaxed(ouEnDanPage, tags::chestSquad::kAllUp);
        popup::setVisible(ouEnDanPage, tags::chestSquad::kAllUpValue, false);
        popup::setVisible(ouEnDanPage, tags::chestSquad::kAllUpIcon, false);
    }
}

// The level and price are looked up at the click, so the handler stays right after earlier
// upgrades. A missing price is passed on as it is; the 0 put in its place serves only the
// shortfall notice.
void ChestLayer::clickEnouDanLevelUpButton(int member) {
    playButtonEffect();
    const int level = progress().memberLevel(member);
    const std::optional<int> price = GameManager::getInstance()->squadLevelUpPrice(level);
    const Outcome raised = progress().levelUpMember(member, price);
    finishUpgrade(raised, {Balance::Coins, price.value_or(0)}, kGoldTab,
                  &ChestLayer::initOuEnDanLayer);
}

// The cornucopia has one level for all its basins, so a single price stands beside a list of
// slots, one for each basin column.
void ChestLayer::initCornucopiaLayer() {
    const GameManager* config = GameManager::getInstance();
    const CsvTable& table = config->cornucopiaScoreTable;
    const int level = LocalData::getInstance()->fields().cornucopiaLevel;
    popup::setText(cornucopiaPage, tags::chestCornucopia::kLevel,
                   "Lv:" + std::to_string(level + 1));
    showPriceIcon(popup::child(cornucopiaPage, tags::chestCornucopia::kPriceIcon),
                  numberOf(table, level, "priceType"));
    popup::setText(cornucopiaPage, tags::chestCornucopia::kPrice,
                   cellOf(table, level, "priceValue"));

    const bool atTop = level >= config->cornucopiaTopLevel();
    for (int s = 0; s < kBasinCount; ++s) {
        fw::Node* slot = popup::child(cornucopiaPage, tags::chestCornucopia::kSlot + s);
        if (!slot) continue;
        const char* column = kBasinColumns[s];
        popup::setText(slot, tags::chestCornucopia::kSlotValue + s, cellOf(table, level, column));
        // The gain is the next row's value less this row's: 40 after 25 shows "+15". Past the last
        // row numberOf gives 0 and the difference would be negative, so at the top "MAX" is shown
        // instead.
        const int more = numberOf(table, level + 1, column) - numberOf(table, level, column);
        popup::setText(slot, tags::chestCornucopia::kSlotGain + s,
                       atTop ? std::string("MAX") : withPlus(more));
    }

    popup::onClick(cornucopiaPage, tags::chestCornucopia::kLevelUp,
                   [this, level] { clickCoruncopiaLevelUpButton(level); });
    // Here the button stays visible and is merely disabled when there is no price, whereas the
    // squad page hides its level-up buttons.
    popup::setEnabled(cornucopiaPage, tags::chestCornucopia::kLevelUp,
                      config->cornucopiaLevelUpPrice(level).has_value());
    popup::onClick(cornucopiaPage, tags::chestCornucopia::kAllUp,
                   [this] { clickCoruncopiLevelMaxButton(); });
    showPriceIcon(popup::child(cornucopiaPage, tags::chestCornucopia::kAllUpIcon),
                  numberOf(table, 0, "levelMax"));
    // Icon and value come from row 0 whatever the level, just as cornucopiaAllUpBalance is asked
    // without a level.
    popup::setText(cornucopiaPage, tags::chestCornucopia::kAllUpValue,
                   cellOf(table, 0, "levelMaxValue"));
    if (atTop) {
        showAllMaxed(cornucopiaPage, tags::chestCornucopia::kAllUp);
        for (int tag : {tags::chestCornucopia::kAllUpIcon, tags::chestCornucopia::kPriceIcon,
                        tags::chestCornucopia::kAllUpValue, tags::chestCornucopia::kPrice})
            popup::setVisible(cornucopiaPage, tag, false);
    }
}

// Works from the saved level at the moment of the click and not from the one bound into the
// handler, so the price always belongs to the level being raised.
void ChestLayer::clickCoruncopiaLevelUpButton(int) {
    playButtonEffect();
    const int level = LocalData::getInstance()->fields().cornucopiaLevel;
    const std::optional<int> price = GameManager::getInstance()->cornucopiaLevelUpPrice(level);
    const Outcome raised = progress().levelUpCornucopia(price);
    finishUpgrade(raised, {Balance::Coins, price.value_or(0)}, kGoldTab,
                  &ChestLayer::initCornucopiaLayer);
}

void ChestLayer::clickLevelMaxButton() {
    playButtonEffect();
    // Set at the click itself, so realClickLevelAllUpButton does not depend on which tab was used
    // last.
    allUpKind = kSquadAllUp;
    realClickLevelAllUpButton(this);
}

void ChestLayer::clickCoruncopiLevelMaxButton() {
    playButtonEffect();
    allUpKind = kCornucopiaAllUp;
    realClickLevelAllUpButton(this);
}

// The all-up needs a diamond balance of its value but spends nothing.
void ChestLayer::realClickLevelAllUpButton(fw::Ref*) {
    const GameManager* config = GameManager::getInstance();
    if (allUpKind == kSquadAllUp) {
        // Member 0's level alone decides the balance asked for, although the whole squad is
        // raised.
        const int memberZero = LocalData::getInstance()->fields().ouendanLevels[0];
        const std::optional<int> balance = config->squadAllUpBalance(memberZero);
        const Outcome raised = progress().raiseSquad(balance, config->squadTopLevel());
        finishUpgrade(raised, {Balance::Diamonds, balance.value_or(0)}, kDiamondsTab,
                      &ChestLayer::initOuEnDanLayer);
        return;
    }
    const std::optional<int> balance = config->cornucopiaAllUpBalance();
    const Outcome raised = progress().raiseCornucopia(balance, config->cornucopiaTopLevel());
    finishUpgrade(raised, {Balance::Diamonds, balance.value_or(0)}, kGoodsTab,
                  &ChestLayer::initCornucopiaLayer);
}

// The common end of all four upgrades. A shortfall opens the shop at shortTab and shows what was
// asked; success plays the effect and calls refreshPage, the init method of the page that changed.
void ChestLayer::finishUpgrade(Outcome outcome, const Price& asked, int shortTab,
                               void (ChestLayer::*refreshPage)()) {
    if (outcome == Outcome::ShortOfCoins || outcome == Outcome::ShortOfDiamonds) {
        // The shop opens as it always has; the notice over it says why first.
        openShop(shortTab);
        popup::showShortfall(this, asked);
        return;
    }
    // Any other outcome leaves the page as it stands, without an effect or a notice.
    if (outcome != Outcome::Done) return;
    // This only starts the animation, so the page below is refilled while the effect is still
    // playing.
    playEffect();
    (this->*refreshPage)();
}

void ChestLayer::openShop(int tab) {
    if (ShopLayer* shop = ShopLayer::createShopLayer(tab)) addChild(shop);
}

void ChestLayer::playEffect() {
    fw::Armature* effect = fw::Armature::create(kEffectArmature);
    // Without its animation nothing would ever lift the mask.
    if (!effect) return;
    // Overlapping effects share one mask. A second one would overwrite the pointer to the first,
    // which could then no longer be removed.
    if (!effectMask) {
        effectMask = MaskLayer::createMaskLayer();
        addChild(effectMask, kEffectMaskZ);
    }
    // Set before the animation starts, so that no event is missed; the Complete event is what
    // takes away the effect and its mask.
    effect->getAnimation()->setMovementEventCallFunc(
        [this](fw::Armature* armature, fw::MovementEventType type, const std::string& movement) {
            movementCallback(armature, type, movement);
        });
    effect->getAnimation()->playWithIndex(0, 0, 0);
    const fw::Size window = fw::Engine::getInstance()->getWinSize();
    effect->setPosition({window.width / 2, window.height / 2});
    addChild(effect);
}

// The mask lifts with the last animation still playing, should two ever overlap.
void ChestLayer::movementCallback(fw::Armature* armature, fw::MovementEventType eventType,
                                  const std::string&) {
    if (eventType != fw::MovementEventType::Complete ||
        armature->getArmatureName() != kEffectArmature)
        return;
    // The finished effect must go before the search below, or it would find itself and the mask
    // would stay. With two effects playing, the first to finish finds the other and returns; the
    // second finds none and lifts the mask.
    armature->removeFromParent();
    for (fw::Node* child : getChildren()) {
        auto* other = dynamic_cast<fw::Armature*>(child);
        if (other && other->getArmatureName() == kEffectArmature) return;
    }
    if (effectMask) effectMask->removeFromParent();
    // Cleared so that the next playEffect makes a new mask rather than using one already removed.
    effectMask = nullptr;
}

void ChestLayer::closePage() {
    // The sound comes first: removal can release the last hold on this layer, so nothing may use
    // its members afterwards.
    playButtonEffect();
    removeFromParent();
}

void ChestLayer::clickGiftButton() {
    playButtonEffect();
    if (GiftLayer* gift = GiftLayer::createGiftLayerByIndex(kChestGiftSlot)) addChild(gift);
}
