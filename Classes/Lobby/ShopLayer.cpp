/*
 * Builds the shop's three pages from their tables, switches between them and carries out
 * purchases. Each buy button passes its row and kind to shopping, which reads the offer again from
 * GameManager, hands it to progress() and opens a reward popup when the outcome is Done. A
 * shortage of diamonds leads to the diamonds tab, at once from goods and through a notice from
 * gold. The pages must be built before initShopLayerUIByType runs, since it shows and hides them
 * through the stored pointers.
 */
#include "Lobby/ShopLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/Rewards.h"
#include "Lobby/PriceIcons.h"
#include "Lobby/RewardItemLayer.h"
#include "Popups/PopupLayout.h"

#include "base/Log.h"
#include "ui/LayoutLoader.h"

#include <cstdlib>
#include <string>

namespace {

// The frame.
constexpr int kCloseTag = 488;
constexpr int kDiamondsTabTag = 592;
constexpr int kGoodsTabTag = 593;
constexpr int kGoldTabTag = 594;
constexpr int kShopGiftTag = 624;
constexpr int kMoreGiftsTag = 625;
// The three slots are row numbers, counted from 0, in the gift bag table from which GiftLayer
// draws a pack.
constexpr int kShopGiftSlot = 7;
constexpr int kMoreGiftsSlot = 14;
constexpr int kOpeningGiftSlot = 8;
constexpr int kOpeningGiftChance = 30;  // in 100 openings

// Rows of the pages: the row is the page's child at its base + i, its widgets at theirs + i.
constexpr int kDiamondRows = 5;
constexpr int kGoodsRows = 4;
constexpr int kGoldRows = 5;
// Diamond and gold rows share the base 60000 without clashing, because each row is looked up in
// its own page.
constexpr int kDiamondRowTag = 60000;
constexpr int kGoodsRowTag = 10000;
constexpr int kGoldRowTag = 60000;

// The not-enough-diamonds notice.
constexpr int kNoticeTextTag = 202;
constexpr int kNoticeCloseTag = 203;

}  // namespace

ShopLayer::~ShopLayer() = default;

ShopLayer* ShopLayer::createShopLayer(int tab) {
    auto* layer = new ShopLayer();
    return fw::autoreleasedOrNull(layer, layer->initShopLayer(tab));
}

bool ShopLayer::initShopLayer(int tab) {
    if (!fw::Layer::init()) return false;
    root = popup::addModalLayout(this, "ShopNode.csb");
    initItemShopLayer();
    initNormalLayerShop();
    initGoldLayer();

    popup::onClick(root, kCloseTag, [this] { closePage(); });
    popup::onClick(root, kDiamondsTabTag, [this] { clickNormalButton(); });
    popup::onClick(root, kGoodsTabTag, [this] { clickItemButton(); });
    popup::onClick(root, kGoldTabTag, [this] { clickMoneyButton(); });
    // Needs the three pages made above: a page still null here would be skipped and keep its
    // initial visibility.
    initShopLayerUIByType(tab);

    popup::onClick(root, kShopGiftTag, [this] { clickGiftButton(); });
    // The record remembers a pack taken earlier, so the button is already gone when the shop opens
    // again.
    if (progress().state().shopGiftTaken) hideButton();
    popup::onClick(root, kMoreGiftsTag, [this] { clickGiftButton1(); });

    // The remainder is 0 to 99, so the sum is 1 to 100 and the values 1 to 30 open a pack. A null
    // pack, such as for a slot without a row, does not stop the shop from opening.
    if (static_cast<int>(lrand48() % 100) + 1 <= kOpeningGiftChance) {
        if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kOpeningGiftSlot)) addChild(pack);
    }
    return true;
}

fw::Node* ShopLayer::addPage(const std::string& layout) {
    fw::Node* page = fw::ui::LayoutLoader::createNode(layout);
    // A layout that gives no node is returned as null, which is why the tab switch tests each
    // page.
    if (page) addChild(page);
    return page;
}

// Every tag is a base plus the row index: row 2 is child 10002 of the page, with its picture at
// 20002 and its buy button at 70002. The layout file and these bases have to agree.
void ShopLayer::initItemShopLayer() {
    goodsPage = addPage("ShopGoodsNode.csb");
    const CsvTable& table = GameManager::getInstance()->shopGoodsTable;
    for (int i = 0; i < kGoodsRows; ++i) {
        const CsvRow& offer = rowAt(table, i);
        fw::Node* row = popup::child(goodsPage, kGoodsRowTag + i);
        popup::setPicture(row, 20000 + i, "Icon/" + cellText(offer, "Icon"));
        popup::setText(row, 30000 + i, cellText(offer, "RewardNum"));
        popup::setText(row, 40000 + i, cellText(offer, "Name"));
        popup::setText(row, 60000 + i, cellText(offer, "Requirement"));
        showPriceIcon(popup::child(row, 50000 + i), cellInt(offer, "QuestType"));
        // The index is captured by value, so each button keeps its own row after the loop has
        // moved on.
        popup::onClick(row, 70000 + i, [this, i] { shopping(i, kGoodsKind); });
        // Uses the same goodsOffer call as shopping, so a row that yields no offer cannot be
        // pressed.
        popup::setEnabled(row, 70000 + i, GameManager::getInstance()->goodsOffer(i).has_value());
    }
}

// Works like the goods page but with other bases: here 30000 is the price icon, 40000 the price
// and 50000 the button, so the numbers cannot be carried over from one page to another.
void ShopLayer::initNormalLayerShop() {
    diamondsPage = addPage("ShopDiamondsNode.csb");
    const CsvTable& table = GameManager::getInstance()->shopDiamondsTable;
    for (int i = 0; i < kDiamondRows; ++i) {
        const CsvRow& offer = rowAt(table, i);
        fw::Node* row = popup::child(diamondsPage, kDiamondRowTag + i);
        popup::setPicture(row, 10000 + i, "Icon/" + cellText(offer, "Icon"));
        popup::setText(row, 20000 + i, "/" + cellText(offer, "RewardNum"));
        popup::setText(row, 40000 + i, "/" + cellText(offer, "Requirement"));
        showPriceIcon(popup::child(row, 30000 + i), cellInt(offer, "QuestType"));
        popup::onClick(row, 50000 + i, [this, i] { shopping(i, kDiamondsKind); });
        popup::setEnabled(row, 50000 + i, GameManager::getInstance()->diamondsOffer(i).has_value());
    }
}

// Sets no pictures, so those stay as the layout has them. Amount and price pass through int before
// being shown, unlike the other pages, which show the cell text itself.
void ShopLayer::initGoldLayer() {
    goldPage = addPage("ShopGoldNode.csb");
    const CsvTable& table = GameManager::getInstance()->shopGoldTable;
    for (int i = 0; i < kGoldRows; ++i) {
        const CsvRow& offer = rowAt(table, i);
        fw::Node* row = popup::child(goldPage, kGoldRowTag + i);
        popup::setText(row, 20000 + i, "/" + std::to_string(cellInt(offer, "RewardNum")));
        popup::setText(row, 40000 + i, std::to_string(cellInt(offer, "Requirement")));
        popup::onClick(row, 50000 + i, [this, i] { shopping(i, kGoldKind); });
        popup::setEnabled(row, 50000 + i, GameManager::getInstance()->goldOffer(i).has_value());
    }
}

void ShopLayer::initShopLayerUIByType(int tab) {
    // Keeps the number as asked for, not the tab it resolves to: 7 shows gold while currentTab
    // stays 7.
    currentTab = tab;
    struct Tab {
        int buttonTag;
        fw::Node* page;
    };
    // The order matters: an entry's position is compared with the tab constant, so diamonds, goods
    // and gold must stand at the positions their constants name.
    const Tab tabs[] = {
        {kDiamondsTabTag, diamondsPage}, {kGoodsTabTag, goodsPage}, {kGoldTabTag, goldPage}};
    // Any number but the first two shows gold.
    const int shown = tab == kDiamondsTab || tab == kGoodsTab ? tab : kGoldTab;
    for (int k = 0; k < 3; ++k) {
        // The tab shown is the one that cannot be pressed; its disabled look says so.
        popup::setEnabled(root, tabs[k].buttonTag, k != shown);
        if (tabs[k].page) tabs[k].page->setVisible(k == shown);
    }
}

void ShopLayer::clickNormalButton() {
    playButtonEffect();
    initShopLayerUIByType(kDiamondsTab);
}

void ShopLayer::clickItemButton() {
    playButtonEffect();
    initShopLayerUIByType(kGoodsTab);
}

void ShopLayer::clickMoneyButton() {
    playButtonEffect();
    initShopLayerUIByType(kGoldTab);
}

// Handles a press on any page's buy button. An unknown kind plays the sound and is remembered, but
// buys nothing.
void ShopLayer::shopping(int row, int kind) {
    playButtonEffect();
    // Must be set before realShopping is called, which takes its row from here and not from an
    // argument.
    lastRow = row;
    lastKind = kind;
    const GameManager* config = GameManager::getInstance();
    if (kind == kDiamondsKind) {
        realShopping(this);
    } else if (kind == kGoodsKind) {
        const std::optional<Offer> offer = config->goodsOffer(row);
        // Checked before buy, so a goods row with any other kind of reward is refused without a
        // purchase.
        if (offer && rewardIdOf(offer->reward.id).kind != RewardKind::ItemBubble) {
            fw::log("shop goods row %d sells %s, which is no item bubble", row,
                    offer->reward.id.c_str());
            announce(kBalancesChanged);
            return;
        }
        const Outcome bought = progress().buy(offer);
        // Goods switch tabs straight away, without the notice that gold shows first. Outcomes
        // other than these two end without a message.
        if (bought == Outcome::ShortOfDiamonds) initShopLayerUIByType(kDiamondsTab);
        if (bought == Outcome::Done) showReward(offer->reward);
    } else if (kind == kGoldKind) {
        const std::optional<Offer> offer = config->goldOffer(row);
        const Outcome bought = progress().buy(offer);
        if (bought == Outcome::ShortOfDiamonds) showNotEnoughDiamonds();
        if (bought == Outcome::Done) showReward(offer->reward);
    }
}

void ShopLayer::showNotEnoughDiamonds() {
    fw::log("no_coin!!!");
    fw::Node* notice = nullptr;
    // Two nodes come back: the holder, which is added and later removed as a whole, and the notice
    // inside it, which carries the text and the close button.
    fw::Node* holder = popup::createModalPage("OpenNewModeTimeState.csb", &notice);
    addChild(holder);
    popup::setText(notice, kNoticeTextTag, "钻石不足");
    popup::onClick(notice, kNoticeCloseTag, [this, holder] { noDiamond(holder); });
}

void ShopLayer::realShopping(fw::Ref*) {
    const std::optional<Reward> pack = GameManager::getInstance()->diamondsOffer(lastRow);
    // Grant takes a list, so the single pack is wrapped in one. The popup opens only if the grant
    // succeeded, so it never shows diamonds that were not added.
    if (pack && progress().grant({*pack}) == Outcome::Done) showReward(*pack);
}

void ShopLayer::showReward(const Reward& granted) {
    RewardItemLayer* reward = RewardItemLayer::createRewardItemLayer(
        granted.id, rewardIcon(granted.id), std::to_string(granted.amount));
    if (!reward) return;
    // On the shop's parent, so that it stays when the shop is closed.
    if (fw::Node* parent = getParent())
        parent->addChild(reward);
    else
        addChild(reward);
}

void ShopLayer::noDiamond(fw::Node* holder) {
    playButtonEffect();
    initShopLayerUIByType(kDiamondsTab);
    // Done last, because the call comes from a button inside the holder that is being removed.
    holder->removeFromParent();
}

void ShopLayer::closePage() {
    playButtonEffect();
    removeFromParent();
}

void ShopLayer::clickGiftButton() {
    playButtonEffect();
    // The pack becomes a child of the shop, so closing the shop takes an open pack with it, unlike
    // a reward popup placed on the shop's parent.
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kShopGiftSlot)) addChild(pack);
}

void ShopLayer::clickGiftButton1() {
    playButtonEffect();
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kMoreGiftsSlot)) addChild(pack);
}

// Hides the button without removing it. Runs on opening when the pack was already taken, and can
// also be called through GiftButtonHolder.
void ShopLayer::hideButton() {
    popup::setVisible(root, kShopGiftTag, false);
}
