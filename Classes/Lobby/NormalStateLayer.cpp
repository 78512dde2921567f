/*
 * Shows the level list with its popups and passes presses on to progress(), Navigator and the
 * shop. A level button leads to clickRoundButton, which opens the pre-level popup; itemButtonClick
 * then chooses or buys items, and gotoGameScene hands the choice to GameManager, moves to the
 * level and only then spends the life. progress() keeps the chosen items, and GameManager is told
 * of them after each choice and again at the start. The popup pointers are null while their popup
 * is closed, and the starting flag stops further presses from changing a start under way.
 */
#include "Lobby/NormalStateLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Popups/BalanceBar.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/Navigator.h"
#include "Popups/PopupLayout.h"
#include "Popups/PriceIcons.h"
#include "Popups/ShopLayer.h"
#include "Popups/ShortfallNotice.h"

#include "actions/Action.h"
#include "base/Log.h"
#include "scene/Sprite.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

#include <string>

namespace {

// The level list's gift pack, above the list.
constexpr int kGiftSlot = 10;
constexpr int kGiftZ = 2000;

// A level button's stars: the level's own star picture, shown at the level's art scale
// (GameScene/FieldGeometry.h, which the lobby does not include).
constexpr float kStarScale = 0.88f;

// The pre-level popup.
constexpr const char* kBestScoreName = "Text_RecordNum";
// Both the tip's fade and the caption's wait use this time, which keeps the two in step.
constexpr float kTipSeconds = 10;
constexpr float kCaptionReturnSeconds = 0.3f;

// The popup's 0-based item slot is used directly as the table row, so the first kLevelItemCount
// rows must be the level items in the popup's order.
const CsvRow& itemRow(int index) {
    return rowAt(GameManager::getInstance()->shopItemTable, index);
}

}  // namespace

NormalStateLayer::NormalStateLayer() = default;

NormalStateLayer::~NormalStateLayer() = default;

NormalStateLayer* NormalStateLayer::createNormalStateLayer() {
    auto* layer = new NormalStateLayer();
    return fw::autoreleasedOrNull(layer, layer->initNormalStateLayer());
}

bool NormalStateLayer::initNormalStateLayer() {
    if (!fw::Layer::init()) return false;
    fw::Node* root = popup::addModalLayout(this, "NormalStateRoundNode.csb");
    initTopNode();

    // Level 1 sits at the bottom of the list, so the list opens there.
    auto* list = dynamic_cast<fw::ui::ScrollView*>(popup::child(root, tags::levelList::kList));
    if (list) {
        list->setScrollBarEnabled(false);
        list->jumpToPercentVertical(100);
    }
    for (int i = 0; i < kLevelCount; ++i) {
        auto* button =
            dynamic_cast<fw::ui::Widget*>(popup::child(list, tags::levelList::kLevelButton + i));
        if (!button) continue;
        button->addClickEventListener([this, i](fw::Ref*) { clickRoundButton(i); });
        // The lock is a special value of the star count, so it has to be tested before the number
        // is used as stars.
        const int levelStars = progress().starsOf(i);
        const bool locked = levelStars == kLockedLevel;
        button->setEnabled(!locked);
        popup::setVisible(button, tags::levelList::kLockedMark + i, locked);
        popup::setVisible(button, tags::levelList::kOpenMark + i, !locked);
        if (!locked) initStarNode(button, levelStars);
    }

    popup::onClick(root, tags::levelList::kShop, [this] { storeButtonClick(); });
    popup::onClose(root, tags::levelList::kBack, [this] { back(); });
    popup::onClick(root, tags::levelList::kGift, [this] { clickGiftButton(); });
    return true;
}

void NormalStateLayer::initStarNode(fw::Node* button, int stars) {
    // Each call adds a new row and leaves any earlier one in place, so it should run once per
    // button.
    fw::Node* row = fw::Node::create();
    row->setPosition(52, 0);
    button->addChild(row);
    for (int k = 0; k < kMaxStars; ++k) {
        fw::Sprite* star = fw::Sprite::create("GameScene/xx-1.png");
        star->setScale(kStarScale);
        // Centres the row on its middle star: k = 0, 1 and 2 give x = -40, 0 and 40. The offset of
        // 1 fits a row of three only.
        star->setPosition(40.0f * (k - 1), 0);
        star->setVisible(k < stars);
        row->addChild(star);
    }
}

void NormalStateLayer::initTopNode() {
    balanceBar = BalanceBar::createBalanceBar(
        {[this] { addLife(); }, [this] { addDiamond(); }, [this] { addCoin(); }});
    // Without a bar the list still opens; balanceBar stays null and initTopData then does nothing.
    if (!balanceBar) return;
    addChild(balanceBar);
    topBar = balanceBar->layout();
}

void NormalStateLayer::initTopData(fw::Ref*) {
    if (balanceBar) balanceBar->refresh();
}

void NormalStateLayer::clickRoundButton(int level) {
    playButtonEffect();
    fw::Node* root = nullptr;
    selectItemHolder = popup::createModalPage("NormalStateSelectItemNode.csb", &root);
    addChild(selectItemHolder);
    // Must be set before initSelectButton runs below, because that method finds the popup through
    // this member.
    selectItemLayout = root;

    // Levels count from 0 in the code and from 1 on screen, so level 0 reads "1".
    popup::setText(root, tags::preLevel::kLevelNumber, std::to_string(level + 1));
    popup::onClose(root, tags::preLevel::kClose, [this] { myBack(); });
    popup::onClick(root, tags::preLevel::kStart, [this, level] { gotoGameScene(level); });
    const int stars = progress().starsOf(level);
    for (int k = 0; k < kMaxStars; ++k)
        popup::setVisible(root, tags::preLevel::kStar + k, k < stars);
    // Prices are written once per popup. Stock numbers and chosen marks change while it is open,
    // so initSelectButton handles them separately.
    for (int k = 0; k < kLevelItemCount; ++k) {
        popup::setText(root, tags::preLevel::kPrice + k,
                       std::to_string(cellInt(itemRow(k), "Requirement")));
        showPriceIcon(popup::child(root, tags::preLevel::kPriceIcon + k),
                      cellInt(itemRow(k), "QuestType"));
    }
    if (auto* best =
            dynamic_cast<fw::ui::Text*>(root ? root->getChildByName(kBestScoreName) : nullptr))
        best->setString(std::to_string(progress().bestScoreOf(level)));
    else
        fw::log("NormalStateSelectItemNode: no text named %s", kBestScoreName);
    if (fw::Node* tip = popup::child(root, tags::preLevel::kTip)) {
        // The tip is hidden by opacity because showItemTip later fades it from 255. An invisible
        // node can still take touches, so its touch is turned off too.
        tip->setOpacity(0);
        if (auto* widget = dynamic_cast<fw::ui::Widget*>(tip)) widget->setTouchEnabled(false);
    }
    // Clears the choice GameManager was last given. The marks drawn next come from progress(),
    // which keeps its own record.
    GameManager::getInstance()->chooseForNextLevel({});
    initSelectButton();
}

void NormalStateLayer::initSelectButton() {
    fw::Node* root = selectItemLayout;
    const SaveFields& save = LocalData::getInstance()->fields();
    const LevelItemChoice chosen = progress().chosenLevelItems();
    // Runs again after each choice or purchase. A chosen item's button is disabled, so pressing it
    // again cannot choose it twice; closing the popup is what gives the chosen items back, all
    // together.
    for (int k = 0; k < kLevelItemCount; ++k) {
        const bool isChosen = chosen[static_cast<size_t>(k)];
        popup::setText(root, tags::preLevel::kStock + k,
                       std::to_string(save.levelItemCounts[static_cast<size_t>(k)]));
        popup::setVisible(root, tags::preLevel::kChosenMark + k, isChosen);
        popup::setEnabled(root, tags::preLevel::kItemButton + k, !isChosen);
        popup::onClick(root, tags::preLevel::kItemButton + k, [this, k] { itemButtonClick(k); });
    }
}

void NormalStateLayer::itemButtonClick(int index) {
    playButtonEffect();
    // Once a start is under way the items have been handed over, so a late press must not choose
    // or buy another.
    if (starting) return;
    const Outcome chosen = progress().chooseLevelItem(index);
    if (chosen == Outcome::Done) {
        // The whole set is passed each time, not just the item added, so earlier choices are kept.
        GameManager::getInstance()->chooseForNextLevel(progress().chosenLevelItems());
        showItemTip(index);
        initSelectButton();
        return;
    }
    // Out of stock, the press buys instead; a purchase does not choose the item.
    if (chosen != Outcome::OutOfStock) return;
    // Only a lack of coins opens the shop. Other outcomes fall through to the refresh, which shows
    // the new stock after a purchase.
    if (succseeByItem(index) == Outcome::ShortOfCoins) {
        // The shop opens as it always has; the notice over it says why first.
        openShop(kGoldTabForLevelItems);
        // The price comes from the same offer that succseeByItem just tried to buy, so the notice
        // names the amount that was asked.
        popup::showShortfall(this, GameManager::getInstance()->levelItemOffer(index)->price);
        return;
    }
    initSelectButton();
}

// The tip speaks in the caption's place: the caption steps out until the tip has faded, and the
// tip's arrow points at the item chosen.
void NormalStateLayer::showItemTip(int index) {
    fw::Node* tip = popup::child(selectItemLayout, tags::preLevel::kTip);
    if (!tip) return;
    // Stops the fade of an earlier tip, which would go on dimming the new one. Choosing a second
    // item after 4 seconds therefore gives it the full 10 seconds.
    tip->stopAllActions();
    tip->setOpacity(255);
    popup::setText(tip, tags::preLevel::kTipText, cellText(itemRow(index), "ContentText"));
    if (fw::Node* text = popup::child(tip, tags::preLevel::kTipText)) text->setOpacity(255);
    tip->runAction(fw::FadeOut::create(kTipSeconds));

    fw::Node* arrow = popup::child(tip, tags::preLevel::kTipArrow);
    fw::Node* item = popup::child(selectItemLayout, tags::preLevel::kItemButton + index);
    // The item's position is in the layout's coordinates and the arrow's in the tip's, so it is
    // converted through world space. Only x is used, and the arrow keeps its height.
    if (arrow && item)
        arrow->setPositionX(
            tip->convertToNodeSpace(selectItemLayout->convertToWorldSpace(item->getPosition())).x);
    if (fw::Node* caption = popup::child(selectItemLayout, tags::preLevel::kCaption)) {
        // An earlier wait is cancelled first, or the caption would return while the new tip is
        // still showing. It starts to fade in at 10 seconds, when the tip is gone, and is back at
        // 10.3.
        caption->stopAllActions();
        caption->setOpacity(0);
        caption->runAction(fw::Sequence::create(
            {fw::DelayTime::create(kTipSeconds), fw::FadeIn::create(kCaptionReturnSeconds)}));
    }
}

Outcome NormalStateLayer::succseeByItem(int index) {
    return progress().buy(GameManager::getInstance()->levelItemOffer(index));
}

void NormalStateLayer::myBack() {
    playButtonEffect();
    // Returning the items during a start would put them back in stock while the level also uses
    // them.
    if (starting) return;
    progress().returnLevelItems();
    // The layout lies inside the holder and goes with it, so both pointers are cleared together.
    if (selectItemHolder) selectItemHolder->removeFromParent();
    selectItemHolder = nullptr;
    selectItemLayout = nullptr;
}

void NormalStateLayer::gotoGameScene(int level) {
    playButtonEffect();
    // One start per popup: more taps in the same frame would spend more lives.
    if (starting) return;
    // The life is checked before the move but spent after it. With none left, the pre-level popup
    // and its choices stay open under the add-life popup.
    if (!progress().canStartLevel()) {
        openAddLifePopup();
        return;
    }
    // The level reads its items as it is built.
    GameManager::getInstance()->chooseForNextLevel(progress().chosenLevelItems());
    // The items must be handed over before this call, and startLevel must wait for its success. On
    // failure starting is still false, so the player can press again.
    if (!Navigator::goTo(Destination::Level, level)) {
        fw::log("level %d does not start; no life is spent", level + 1);
        return;
    }
    // The level's scene takes over at the end of the frame.
    progress().startLevel();
    // Nothing in this class sets it back to false, because the layer is expected to go with its
    // scene.
    starting = true;
}

void NormalStateLayer::back() {
    playButtonEffect();
    removeFromParent();
}

void NormalStateLayer::addLife() {
    playButtonEffect();
    openAddLifePopup();
}

void NormalStateLayer::openAddLifePopup() {
    fw::Node* root = nullptr;
    fw::Node* holder = popup::createModalPage("ConfirmBuyPowerNode.csb", &root);
    addChild(holder);
    // This names only the popup opened last, so the close handler below captures its own holder
    // instead.
    addHpHolder = holder;
    popup::onClick(root, tags::addLife::kBuy, [this] { buyHpButton(); });
    popup::onClose(root, tags::addLife::kNo, [this, holder] { removeAddHpNode(holder); });
}

void NormalStateLayer::buyHpButton() {
    playButtonEffect();
    realBuyHp(this);
}

void NormalStateLayer::realBuyHp(fw::Ref*) {
    progress().addLives(kLivesPerPurchase);
    if (addHpHolder) addHpHolder->removeFromParent();
    addHpHolder = nullptr;
}

void NormalStateLayer::removeAddHpNode(fw::Node* holder) {
    playButtonEffect();
    if (holder) holder->removeFromParent();
    // If an older popup is closed while a newer one is open, the pointer must go on naming the
    // newer one.
    if (holder == addHpHolder) addHpHolder = nullptr;
}

void NormalStateLayer::addDiamond() {
    playButtonEffect();
    openShop(kDiamondsTab);
}

void NormalStateLayer::addCoin() {
    playButtonEffect();
    openShop(kGoldTab);
}

void NormalStateLayer::storeButtonClick() {
    playButtonEffect();
    openShop(kDiamondsTab);
}

void NormalStateLayer::openShop(int tab) {
    // Plays no sound itself, since the handlers that call it have already done so. When no shop
    // can be made, nothing opens.
    if (ShopLayer* shop = ShopLayer::createShopLayer(tab)) addChild(shop);
}

void NormalStateLayer::clickGiftButton() {
    playButtonEffect();
    // The high z order keeps the pack above the popups and shop that this layer adds without one,
    // whichever came first.
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kGiftSlot)) addChild(pack, kGiftZ);
}
