/*
 * Builds the main menu and opens its popups as children of the scene. initMenuScene picks a gift
 * pack from GameManager's lastScene, then marks the menu as entered, wires the layout's buttons to
 * the handlers below and adds the balance bar. The handlers keep no pointer to what they open.
 * Draw order decides what the player meets first: packs lie over the level list, and the new-mode
 * notice lies over packs.
 */
#include "App/MenuScene.h"

#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "Lobby/ChestLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "Popups/BalanceBar.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/Navigator.h"
#include "Popups/PopupLayout.h"
#include "Popups/SaveNotice.h"
#include "Popups/ShopLayer.h"

#include "ui/LayoutLoader.h"

namespace {

// Both gift buttons open the same slot.
constexpr int kGiftButtons[] = {tags::menu::kGift, tags::menu::kBigGift};

// Gift slots: the pack that greets the player, by where they come from, and the gift button's.
constexpr int kFromTitleGiftSlot = 3;
// Used only when lastScene is kFromLevel; other values lead to the title's slot.
constexpr int kFromLevelGiftSlot = 12;
constexpr int kGiftButtonSlot = 5;
// Above the level list, so a pack opened with it is seen first.
constexpr int kGiftZ = 100;
// Higher than kGiftZ, so the notice covers an open pack too.
constexpr int kNoticeZ = 1000;

constexpr int kChestFirstPage = 0;

}  // namespace

MenuScene::~MenuScene() {
    // Pairs with the follow in initMenuScene.
    SaveNotice::unfollow(this);
}

MenuScene* MenuScene::createMenuScene(int openLevelList) {
    auto* scene = new MenuScene();
    return fw::autoreleasedOrNull(scene, scene->initMenuScene(openLevelList));
}

bool MenuScene::initMenuScene(int openLevelList) {
    if (!fw::Scene::init()) return false;
    SaveNotice::follow(this);
    MusicManager* music = MusicManager::getInstance();
    // From the title the track goes on; back from a level it starts again.
    if (!music->getIsPlayMenuSceneMusic()) music->playMusicByEnum(MenuMusic);

    GameManager* config = GameManager::getInstance();
    // Must be read before lastScene is overwritten below. A value of 2 (kFromLevel) gives slot 12,
    // while 0 and 1 give slot 3.
    const int slot = config->lastScene == kFromLevel ? kFromLevelGiftSlot : kFromTitleGiftSlot;
    // When no pack is created for the slot, the menu simply opens without one.
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(slot)) addChild(pack, kGiftZ);
    // Uses up the origin, so that a later menu does not take an old return from a level for its
    // own.
    config->lastScene = kInMenu;

    fw::Node* layout = fw::ui::LayoutLoader::createNode("MenuNode.csb");
    addChild(layout);
    popup::onClick(layout, tags::menu::kNormalMode, [this] { normalStateRoundStart(); });
    popup::onClick(layout, tags::menu::kTimedMode, [this] { timeStateRoundStart(); });
    popup::onClick(layout, tags::menu::kLimitMode, [this] { limitStateRoundStart(); });
    popup::onClick(layout, tags::menu::kShop, [this] { storeClick(); });
    for (int tag : kGiftButtons) popup::onClick(layout, tag, [this] { giftButtonClick(); });
    popup::onClick(layout, tags::menu::kChest, [this] { clickChest(); });
    popup::onClose(layout, tags::menu::kBack, [this] { myBack(); });
    if (fw::Node* hidden = popup::child(layout, tags::menu::kBadge)) hidden->setVisible(false);
    // Lives are got in the level list; the menu only shows them.
    auto shopOn = [this](int tab) {
        // The returned handler runs long after shopOn has ended, so it captures the tab by value.
        // One lambda thus makes both handlers, for diamonds and for gold.
        return [this, tab] {
            playButtonEffect();
            openShop(tab);
        };
    };
    // The first handler, the one for lives, is left empty.
    if (BalanceBar* bar =
            BalanceBar::createBalanceBar({{}, shopOn(kDiamondsTab), shopOn(kGoldTab)}))
        addChild(bar);

    // Runs the same handler as the normal mode button, its click sound included. The list is added
    // after the layout and so lies over it, but below the pack at kGiftZ.
    if (openLevelList == 1) normalStateRoundStart();
    return true;
}

void MenuScene::normalStateRoundStart() {
    playButtonEffect();
    if (NormalStateLayer* levels = NormalStateLayer::createNormalStateLayer()) addChild(levels);
}

void MenuScene::timeStateRoundStart() {
    openNewModeNotice();
}

void MenuScene::limitStateRoundStart() {
    openNewModeNotice();
}

void MenuScene::openNewModeNotice() {
    playButtonEffect();
    fw::Node* notice = nullptr;
    fw::Node* holder = popup::createModalPage("OpenNewModeTimeState.csb", &notice);
    addChild(holder, kNoticeZ);
    // The close handler captures the holder itself, because the scene keeps no member for it;
    // removing the holder removes the notice inside it.
    popup::onClose(notice, tags::notice::kClose, [this, holder] { closeNode(holder); });
}

void MenuScene::closeNode(fw::Node* holder) {
    playButtonEffect();
    holder->removeFromParent();
}

void MenuScene::storeClick() {
    playButtonEffect();
    openShop(kDiamondsTab);
}

// Plays no sound of its own: the shop button and the balance bar play it before they call, so it
// is heard once.
void MenuScene::openShop(int tab) {
    if (ShopLayer* shop = ShopLayer::createShopLayer(tab)) addChild(shop);
}

void MenuScene::giftButtonClick() {
    playButtonEffect();
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kGiftButtonSlot))
        addChild(pack, kGiftZ);
}

void MenuScene::clickChest() {
    playButtonEffect();
    if (ChestLayer* chest = ChestLayer::createChestLayer(kChestFirstPage)) addChild(chest);
}

void MenuScene::myBack() {
    playButtonEffect();
    // Builds a new title scene, which sets lastScene back to kFromTitle.
    Navigator::goTo(Destination::Title);
}
