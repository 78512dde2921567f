/*
 * Builds three pages of offers from config tables, shows one at a time and carries out purchases.
 * Each buy button sends its row and page kind to shopping(), which looks the offer up again, has
 * the player's progress apply it and opens a reward popup only if that reports Done. A shortage of
 * diamonds leads to a notice and the diamonds tab. The pages must exist before a tab is chosen,
 * because choosing one works by changing their visibility. Gift packs take a separate path through
 * GiftLayer.
 */
#include "Popups/ShopLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/Rewards.h"
#include "Popups/BalanceBar.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"
#include "Popups/PriceIcons.h"
#include "Popups/RewardItemLayer.h"
#include "Popups/ShortfallNotice.h"

#include "base/Log.h"
#include "ui/LayoutLoader.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The gift packs: of the two buttons, and the one the shop may open by itself.
constexpr int kShopGiftSlot = 7;
constexpr int kMoreGiftsSlot = 14;
constexpr int kOpeningGiftSlot = 8;
constexpr int kOpeningGiftChance = 30;  // in 100 openings

// The rows each page shows: row i is the page's child at its row tag + i, its widgets at theirs
// + i.
constexpr int kDiamondRows = 5;
constexpr int kGoodsRows = 4;
constexpr int kGoldRows = 5;

// An amount as the pages' digit fonts show it, after a "/" glyph. Appended: g++ 12 at -O3 warns
// falsely of overlapping copies for a literal put before a string.
std::string slashed(const std::string& amount) {
    std::string text = "/";
    text += amount;
    return text;
}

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

    popup::onClose(root, tags::shop::kClose, [this] { closePage(); });
    popup::onClick(root, tags::shop::kDiamondsTab, [this] { clickNormalButton(); });
    popup::onClick(root, tags::shop::kGoodsTab, [this] { clickItemButton(); });
    popup::onClick(root, tags::shop::kGoldTab, [this] { clickMoneyButton(); });
    // Comes after the three page builders: a page still null here would be skipped, and would
    // later appear whatever the tab.
    initShopLayerUIByType(tab);
    // The three callbacks go by position: the first is left empty, the second turns to diamonds
    // and the third to gold.
    balanceBar = BalanceBar::createBalanceBar(
        {{}, [this] { clickNormalButton(); }, [this] { clickMoneyButton(); }});
    if (balanceBar) addChild(balanceBar);

    popup::onClick(root, tags::shop::kGift, [this] { clickGiftButton(); });
    // Covers a pack already taken before this shop was opened; one taken while it is open hides
    // the button through the outcome set in clickGiftButton().
    if (progress().state().shopGiftTaken) hideButton();
    popup::onClick(root, tags::shop::kMoreGifts, [this] { clickGiftButton1(); });

    // The remainder plus one runs from 1 to 100, so 30 still opens the pack and 31 does not.
    if (static_cast<int>(lrand48() % 100) + 1 <= kOpeningGiftChance) {
        if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kOpeningGiftSlot)) addChild(pack);
    }
    return true;
}

fw::Node* ShopLayer::addPage(const std::string& layout) {
    fw::Node* page = fw::ui::LayoutLoader::createNode(layout);
    // A layout that fails to load gives a null page, which is returned as it is;
    // initShopLayerUIByType() checks for that.
    if (page) addChild(page);
    return page;
}

void ShopLayer::initItemShopLayer() {
    goodsPage = addPage("ShopGoodsNode.csb");
    const CsvTable& table = GameManager::getInstance()->shopGoodsTable;
    // The count comes from the layout's rows, not from the table's length, so adding a line to the
    // table adds nothing to the page.
    for (int i = 0; i < kGoodsRows; ++i) {
        const CsvRow& offer = rowAt(table, i);
        fw::Node* row = popup::child(goodsPage, tags::shopGoods::kRow + i);
        namespace tag = tags::shopGoods;
        // The row number is added to each widget's tag too: in row 2 the icon is sought at kIcon +
        // 2, not at kIcon.
        popup::setPicture(row, tag::kIcon + i, "Icon/" + cellText(offer, "Icon"));
        popup::setText(row, tag::kAmount + i, cellText(offer, "RewardNum"));
        popup::setText(row, tag::kName + i, cellText(offer, "Name"));
        popup::setText(row, tag::kPrice + i, cellText(offer, "Requirement"));
        // QuestType serves as the price icon's number: 2 shows gems, 3 coins. A number without a
        // picture leaves the layout's own icon.
        showPriceIcon(popup::child(row, tag::kPriceIcon + i), cellInt(offer, "QuestType"));
        popup::onClick(row, tag::kBuy + i, [this, i] { shopping(i, kGoodsKind); });
        // A row that yields no offer stays visible, but its buy button is disabled. The same
        // lookup is made again in shopping().
        popup::setEnabled(row, tag::kBuy + i,
                          GameManager::getInstance()->goodsOffer(i).has_value());
    }
}

void ShopLayer::initNormalLayerShop() {
    diamondsPage = addPage("ShopDiamondsNode.csb");
    const CsvTable& table = GameManager::getInstance()->shopDiamondsTable;
    for (int i = 0; i < kDiamondRows; ++i) {
        const CsvRow& offer = rowAt(table, i);
        fw::Node* row = popup::child(diamondsPage, tags::shopDiamonds::kRow + i);
        namespace tag = tags::shopDiamonds;
        popup::setPicture(row, tag::kIcon + i, "Icon/" + cellText(offer, "Icon"));
        // These two texts carry the slash glyph, so "300" is shown as "/300"; the goods page shows
        // its cells unchanged.
        popup::setText(row, tag::kAmount + i, slashed(cellText(offer, "RewardNum")));
        popup::setText(row, tag::kPrice + i, slashed(cellText(offer, "Requirement")));
        showPriceIcon(popup::child(row, tag::kPriceIcon + i), cellInt(offer, "QuestType"));
        popup::onClick(row, tag::kBuy + i, [this, i] { shopping(i, kDiamondsKind); });
        popup::setEnabled(row, tag::kBuy + i,
                          GameManager::getInstance()->diamondsOffer(i).has_value());
    }
}

void ShopLayer::initGoldLayer() {
    goldPage = addPage("ShopGoldNode.csb");
    const CsvTable& table = GameManager::getInstance()->shopGoldTable;
    for (int i = 0; i < kGoldRows; ++i) {
        const CsvRow& offer = rowAt(table, i);
        fw::Node* row = popup::child(goldPage, tags::shopGold::kRow + i);
        namespace tag = tags::shopGold;
        // Read as a number and written back, so the label shows a plain integer whatever the
        // cell's formatting. Here only the amount takes the slash, and no picture or price icon is
        // set.
        popup::setText(row, tag::kAmount + i, slashed(std::to_string(cellInt(offer, "RewardNum"))));
        popup::setText(row, tag::kPrice + i, std::to_string(cellInt(offer, "Requirement")));
        popup::onClick(row, tag::kBuy + i, [this, i] { shopping(i, kGoldKind); });
        popup::setEnabled(row, tag::kBuy + i, GameManager::getInstance()->goldOffer(i).has_value());
    }
}

void ShopLayer::initShopLayerUIByType(int tab) {
    // Keeps the number as asked for, not the page it leads to: 3 is stored as 3 although the gold
    // page, 2, is shown.
    currentTab = tab;
    struct Tab {
        int buttonTag;
        fw::Node* page;
    };
    // The order must match the values of ShopTab, since the loop compares the array position with
    // the tab number.
    const Tab tabs[] = {{tags::shop::kDiamondsTab, diamondsPage},
                        {tags::shop::kGoodsTab, goodsPage},
                        {tags::shop::kGoldTab, goldPage}};
    // Any number but the first two shows gold.
    const int shown = tab == kDiamondsTab || tab == kGoodsTab ? tab : kGoldTab;
    // For tab 3, shown is 2: the gold button is disabled and its page visible, while the other two
    // buttons are enabled and their pages hidden.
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

void ShopLayer::shopping(int row, int kind) {
    playButtonEffect();
    // Must be set before realShopping() is called, which takes its row from lastRow and not from
    // an argument.
    lastRow = row;
    lastKind = kind;
    const GameManager* config = GameManager::getInstance();
    if (kind == kDiamondsKind) {
        realShopping(this);
    } else if (kind == kGoodsKind) {
        const std::optional<Offer> offer = config->goodsOffer(row);
        // Checked before buy(), so a row selling something other than an item bubble costs the
        // player nothing.
        if (offer && rewardIdOf(offer->reward.id).kind != RewardKind::ItemBubble) {
            fw::log("shop goods row %d sells %s, which is no item bubble", row,
                    offer->reward.id.c_str());
            announce(kBalancesChanged);
            return;
        }
        const Outcome bought = progress().buy(offer);
        if (bought == Outcome::ShortOfDiamonds) {
            // Goods turn to the diamonds tab at once, behind the notice. Gold, below, stays on its
            // own tab until the notice is closed and noDiamond() switches.
            initShopLayerUIByType(kDiamondsTab);
            showNotEnoughDiamonds(offer->price);
        }
        // Outcomes other than Done and ShortOfDiamonds end without a popup.
        if (bought == Outcome::Done) showReward(offer->reward);
    } else if (kind == kGoldKind) {
        const std::optional<Offer> offer = config->goldOffer(row);
        const Outcome bought = progress().buy(offer);
        if (bought == Outcome::ShortOfDiamonds) {
            fw::log("no_coin!!!");
            showNotEnoughDiamonds(offer->price);
        }
        if (bought == Outcome::Done) showReward(offer->reward);
    }
}

void ShopLayer::showNotEnoughDiamonds(const Price& asked) {
    // Passing a callback replaces the notice's default closing, so noDiamond() has to play the
    // sound and remove the holder itself.
    popup::showShortfall(this, asked, [this](fw::Node* holder) { noDiamond(holder); });
}

void ShopLayer::realShopping(fw::Ref*) {
    const std::optional<Reward> pack = GameManager::getInstance()->diamondsOffer(lastRow);
    // The reward popup depends on the grant reporting Done, so a row without an offer or a refused
    // grant shows nothing.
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
    holder->removeFromParent();
}

void ShopLayer::closePage() {
    playButtonEffect();
    // Gift packs and shortfall notices are children of the shop and leave the scene with it; a
    // reward popup on the shop's parent stays.
    removeFromParent();
}

void ShopLayer::clickGiftButton() {
    playButtonEffect();
    GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kShopGiftSlot);
    if (!pack) return;
    // The shop's own pack is taken once for good, and its button goes with it.
    pack->setGrant(
        [](const std::vector<Reward>& rewards) { return progress().takeShopGift(rewards); });
    pack->setOutcome([this] { hideButton(); }, nullptr);
    addChild(pack);
}

void ShopLayer::clickGiftButton1() {
    playButtonEffect();
    // No grant or outcome is set here, unlike for the shop's own pack, so this pack keeps
    // GiftLayer's defaults and its button stays.
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kMoreGiftsSlot)) addChild(pack);
}

void ShopLayer::hideButton() {
    // The button is hidden, not removed, so its tag can still be looked up.
    popup::setVisible(root, tags::shop::kGift, false);
}
