#include "Lobby/NormalStateLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "GameScene/GameScene.h"
#include "Lobby/GiftLayer.h"
#include "Lobby/PriceIcons.h"
#include "Lobby/ShopLayer.h"
#include "Popups/PopupLayout.h"

#include "actions/Action.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "input/NotificationCenter.h"
#include "scene/Engine.h"
#include "scene/Sprite.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

#include <string>

namespace {

constexpr int kLevels = 39;
constexpr int kItems = 3;

// The level list.
constexpr int kListTag = 28;
constexpr int kLevelButtonTag = 1000;
constexpr int kLockedMarkTag = 2000;
constexpr int kOpenMarkTag = 3000;
constexpr int kShopTag = 39;
constexpr int kBackTag = 40;
constexpr int kGiftTag = 625;
constexpr int kGiftSlot = 10;
constexpr int kGiftZ = 2000;

// The top bar.
constexpr int kAddLifeTag = 270;
constexpr int kAddDiamondTag = 271;
constexpr int kAddCoinTag = 272;
constexpr int kLivesTag = 276;
constexpr int kDiamondsTag = 277;
constexpr int kCoinsTag = 278;

// The pre-level popup.
constexpr int kCloseTag = 212;
constexpr int kStartTag = 224;
constexpr int kLevelNumberTag = 242;
constexpr int kStarTag = 215;
constexpr int kPriceIconTag = 236;
constexpr int kPriceTag = 239;
constexpr int kItemButtonTag = 10000;
constexpr int kStockTag = 20000;
constexpr int kChosenMarkTag = 41;
constexpr const char* kBestScoreName = "Text_RecordNum";
constexpr int kTipTag = 328;
constexpr int kTipTextTag = 329;
constexpr float kTipSeconds = 10;

// The add-life popup.
constexpr int kNoLifeTag = 133;
constexpr int kBuyLifeTag = 134;
constexpr int kLivesPerPurchase = 10;

// Shop tabs.
constexpr int kDiamondsTab = 0;
constexpr int kGoldTab = 2;
constexpr int kGoldTabForItems = 3;

// Which flag of levelItemChosen each item sets.
constexpr int kChoiceFlag[kItems] = {0, 2, 1};

const CsvRow& itemRow(int index) {
    return rowAt(GameManager::getInstance()->shopItemTable, index);
}

bool& chosen(int index) {
    return GameManager::getInstance()->levelItemChosen[kChoiceFlag[index]];
}

// Entry `index` of a saved list, 0 when the list is short of it.
int entry(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : 0;
}

void saveAndRefresh() {
    LocalData::getInstance()->saveData();
    announce(kBalancesChanged);
}

}  // namespace

NormalStateLayer::NormalStateLayer() {
    fw::NotificationCenter::getInstance()->addObserver(
        this, [this](fw::Ref* sender) { initTopData(sender); }, kBalancesChanged);
}

NormalStateLayer::~NormalStateLayer() {
    fw::NotificationCenter::getInstance()->removeAllObservers(this);
}

NormalStateLayer* NormalStateLayer::createNormalStateLayer() {
    auto* layer = new NormalStateLayer();
    return fw::autoreleasedOrNull(layer, layer->initNormalStateLayer());
}

bool NormalStateLayer::initNormalStateLayer() {
    if (!fw::Layer::init()) return false;
    fw::Node* root = popup::addModalLayout(this, "NormalStateRoundNode.csb");
    initTopNode();

    // Level 1 sits at the bottom of the list, so the list opens there.
    auto* list = dynamic_cast<fw::ui::ScrollView*>(popup::child(root, kListTag));
    if (list) {
        list->setScrollBarEnabled(false);
        list->jumpToPercentVertical(100);
    }
    const std::vector<int>& stars = LocalData::getInstance()->levelStars;
    for (int i = 0; i < kLevels; ++i) {
        auto* button = dynamic_cast<fw::ui::Widget*>(popup::child(list, kLevelButtonTag + i));
        if (!button) continue;
        button->addClickEventListener([this, i](fw::Ref*) { clickRoundButton(i); });
        const int levelStars = i < static_cast<int>(stars.size()) ? stars[i] : -1;
        const bool locked = levelStars < 0;
        button->setEnabled(!locked);
        popup::setVisible(button, kLockedMarkTag + i, locked);
        popup::setVisible(button, kOpenMarkTag + i, !locked);
        if (!locked) initStarNode(button, levelStars);
    }

    popup::onClick(root, kShopTag, [this] { storeButtonClick(); });
    popup::onClick(root, kBackTag, [this] { back(); });
    popup::onClick(root, kGiftTag, [this] { clickGiftButton(); });
    return true;
}

void NormalStateLayer::initStarNode(fw::Node* button, int stars) {
    fw::Node* row = fw::Node::create();
    row->setPosition(52, 0);
    button->addChild(row);
    for (int k = 0; k < 3; ++k) {
        fw::Sprite* star = fw::Sprite::create("GameScene/xx-1.png");
        star->setScale(0.88f);
        star->setPosition(40.0f * (k - 1), 0);
        star->setVisible(k < stars);
        row->addChild(star);
    }
}

void NormalStateLayer::initTopNode() {
    topBar = fw::ui::LayoutLoader::createNode("StateTopInforNoe.csb");
    if (!topBar) return;
    addChild(topBar);
    initTopData(this);
    popup::onClick(topBar, kAddLifeTag, [this] { addLife(); });
    popup::onClick(topBar, kAddDiamondTag, [this] { addDiamond(); });
    popup::onClick(topBar, kAddCoinTag, [this] { addCoin(); });
}

void NormalStateLayer::initTopData(fw::Ref*) {
    if (!topBar) return;
    const LocalData* save = LocalData::getInstance();
    popup::setText(topBar, kLivesTag, std::to_string(save->lives));
    popup::setText(topBar, kDiamondsTag, std::to_string(save->diamonds));
    popup::setText(topBar, kCoinsTag, std::to_string(save->coins));
}

void NormalStateLayer::clickRoundButton(int level) {
    playButtonEffect();
    fw::Node* root = nullptr;
    selectItemHolder = popup::createModalPage("NormalStateSelectItemNode.csb", &root);
    addChild(selectItemHolder);
    selectItemLayout = root;
    const LocalData* save = LocalData::getInstance();

    popup::setText(root, kLevelNumberTag, std::to_string(level + 1));
    popup::onClick(root, kCloseTag, [this] { myBack(); });
    popup::onClick(root, kStartTag, [this, level] { gotoGameScene(level); });
    const int stars = entry(save->levelStars, level);
    for (int k = 0; k < 3; ++k) popup::setVisible(root, kStarTag + k, k < stars);
    for (int k = 0; k < kItems; ++k) {
        popup::setText(root, kPriceTag + k, std::to_string(cellInt(itemRow(k), "Requirement")));
        showPriceIcon(popup::child(root, kPriceIconTag + k), cellInt(itemRow(k), "QuestType"));
    }
    if (auto* best =
            dynamic_cast<fw::ui::Text*>(root ? root->getChildByName(kBestScoreName) : nullptr))
        best->setString(std::to_string(entry(save->levelScores, level)));
    else
        fw::log("NormalStateSelectItemNode: no text named %s", kBestScoreName);
    if (fw::Node* tip = popup::child(root, kTipTag)) {
        tip->setOpacity(0);
        if (auto* widget = dynamic_cast<fw::ui::Widget*>(tip)) widget->setTouchEnabled(false);
    }
    for (bool& flag : GameManager::getInstance()->levelItemChosen) flag = false;
    initSelectButton();
}

void NormalStateLayer::initSelectButton() {
    fw::Node* root = selectItemLayout;
    const std::vector<int>& stock = LocalData::getInstance()->levelItemCounts;
    for (int k = 0; k < kItems; ++k) {
        popup::setText(root, kStockTag + k, std::to_string(entry(stock, k)));
        popup::setVisible(root, kChosenMarkTag + k, chosen(k));
        popup::setEnabled(root, kItemButtonTag + k, !chosen(k));
        popup::onClick(root, kItemButtonTag + k, [this, k] { itemButtonClick(k); });
    }
}

void NormalStateLayer::itemButtonClick(int index) {
    playButtonEffect();
    LocalData* save = LocalData::getInstance();
    if (entry(save->levelItemCounts, index) > 0) {
        chosen(index) = true;
        save->levelItemCounts[static_cast<size_t>(index)] -= 1;
        save->saveData();
        if (fw::Node* tip = popup::child(selectItemLayout, kTipTag)) {
            tip->stopAllActions();
            tip->setOpacity(255);
            popup::setText(tip, kTipTextTag, cellText(itemRow(index), "ContentText"));
            if (fw::Node* text = popup::child(tip, kTipTextTag)) text->setOpacity(255);
            tip->runAction(fw::FadeOut::create(kTipSeconds));
        }
        initSelectButton();
        return;
    }
    if (save->coins < cellInt(itemRow(index), "Requirement")) {
        openShop(kGoldTabForItems);
        return;
    }
    succseeByItem(index);
    initSelectButton();
    announce(kBalancesChanged);
}

void NormalStateLayer::succseeByItem(int index) {
    LocalData* save = LocalData::getInstance();
    if (index < 0 || index >= static_cast<int>(save->levelItemCounts.size())) return;
    int& stock = save->levelItemCounts[static_cast<size_t>(index)];
    stock = fw::saturatingAdd(stock, cellInt(itemRow(index), "RewardNum"));
    save->coins = fw::saturatingSub(save->coins, cellInt(itemRow(index), "Requirement"));
    save->saveData();
}

void NormalStateLayer::myBack() {
    playButtonEffect();
    LocalData* save = LocalData::getInstance();
    for (int k = 0; k < kItems; ++k) {
        if (chosen(k) && k < static_cast<int>(save->levelItemCounts.size())) {
            int& stock = save->levelItemCounts[static_cast<size_t>(k)];
            stock = fw::saturatingAdd(stock, 1);
        }
    }
    saveAndRefresh();
    if (selectItemHolder) selectItemHolder->removeFromParent();
    selectItemHolder = nullptr;
    selectItemLayout = nullptr;
}

void NormalStateLayer::gotoGameScene(int level) {
    playButtonEffect();
    LocalData* save = LocalData::getInstance();
    if (save->lives < 1) {
        openAddLifePopup();
        return;
    }
    // The choice flags stay set: the level reads them.
    GameScene* scene = GameScene::createGameScene(level);
    if (!scene) {
        fw::log("level %d does not start; no life is spent", level + 1);
        return;
    }
    save->lives -= 1;
    save->saveData();
    fw::Engine::getInstance()->replaceScene(scene);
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
    addHpHolder = holder;
    popup::onClick(root, kBuyLifeTag, [this] { buyHpButton(); });
    popup::onClick(root, kNoLifeTag, [this, holder] { removeAddHpNode(holder); });
}

void NormalStateLayer::buyHpButton() {
    playButtonEffect();
    realBuyHp(this);
}

void NormalStateLayer::realBuyHp(fw::Ref*) {
    LocalData* save = LocalData::getInstance();
    save->lives = fw::saturatingAdd(save->lives, kLivesPerPurchase);
    saveAndRefresh();
    if (addHpHolder) addHpHolder->removeFromParent();
    addHpHolder = nullptr;
}

void NormalStateLayer::removeAddHpNode(fw::Node* holder) {
    playButtonEffect();
    if (holder) holder->removeFromParent();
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
    if (ShopLayer* shop = ShopLayer::createShopLayer(tab)) addChild(shop);
}

void NormalStateLayer::clickGiftButton() {
    playButtonEffect();
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kGiftSlot)) addChild(pack, kGiftZ);
}
