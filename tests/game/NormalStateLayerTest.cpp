/*
 * Opens the level list screen as a player would find it and checks that its widgets, the live save
 * fields and the stored record agree after presses and direct calls. A test first shapes the
 * fields, then calls openList(), then presses buttons by tag or calls the screen's methods, and
 * reads the result back through the helpers. The popup takes chosen items out of the stock at the
 * press, so closing, starting and quitting must each settle that choice once. A started level
 * becomes the running scene only after a frame has passed, so tests advance before they look for
 * it.
 */
#include "GameScene/GameWinLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "LobbyFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/ShopLayer.h"

#include "scene/Engine.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

namespace {

using leveltest::kButtonSound;
using leveltest::kLevel;

namespace listTag = tags::levelList;
namespace topTag = tags::topBar;
namespace popupTag = tags::preLevel;

// The helpers popup() and topBar() go through list, which is null until openList() has run, so
// that call comes first in a test.
class NormalStateLayerTest : public lobbytest::LobbyFixture {
protected:
    // Each call overwrites list, so a test that opens the screen again reads the newest one, built
    // from the fields as they stand at that moment.
    NormalStateLayer* openList() {
        list = openOnScene(NormalStateLayer::createNormalStateLayer);
        return list;
    }

    // Levels count from zero here, so levelButton(0) is the button of level 1. The result is null
    // when the list is not on screen or holds no widget with that tag; a caller that has not
    // checked this relies on the level being there.
    fw::ui::Widget* levelButton(int level) const {
        auto* view = dynamic_cast<fw::ui::ScrollView*>(findByTag(listTag::kList));
        return view ? dynamic_cast<fw::ui::Widget*>(
                          view->getChildByTag(listTag::kLevelButton + level))
                    : nullptr;
    }

    // The stars drawn on a level button: the sprites of the node at (52, 0) that are shown.
    int starsOn(fw::Node* button) const {
        // Starting at -1 keeps two cases apart: a button with no star node at all gives -1, while
        // a star node whose sprites are all hidden gives 0. Locked levels are told from open ones
        // without stars in this way.
        int shown = -1;
        for (fw::Node* child : button->getChildren()) {
            // Only place and tag mark the star node, so moving it in the layout means changing
            // (52, 0) here too. A child with a tag of zero or more is passed over even if it lies
            // at the same point.
            if (child->getPosition() != fw::Vec2(52, 0) || child->getTag() >= 0) continue;
            shown = 0;
            for (fw::Node* star : child->getChildren()) shown += star->isVisible() ? 1 : 0;
        }
        return shown;
    }

    // Null while no popup is open, which the tests use to see that it has closed.
    fw::Node* popup() const { return list->selectItemLayout; }
    // Only direct children of root are searched, and a missing widget also gives false. An
    // expected false therefore does not prove that the button exists.
    bool isEnabled(fw::Node* root, int tag) const {
        auto* widget = dynamic_cast<fw::ui::Widget*>(root->getChildByTag(tag));
        return widget && widget->isEnabled();
    }
    using Stock = SaveList<kLevelItemCount>;
    // A copy of the counts in memory; stored() has to be asked as well to know that a change was
    // written.
    Stock stock() const { return fields().levelItemCounts; }
    // The flags do not follow the order of the items in the popup: item 0 sets flag 0, item 1
    // (more shots) sets flag 2, and item 2 (double score) sets flag 1.
    const bool* flags() const { return config->levelItemChosen; }
    std::string topBar(int tag) const { return textOf(list->topBar, tag); }

    NormalStateLayer* list = nullptr;
};

TEST_F(NormalStateLayerTest, ANewPlayerSeesLevelOneOpenAtTheBottomAndTheRestLocked) {
    openList();
    EXPECT_EQ(topBar(topTag::kLives), "10000");
    EXPECT_EQ(topBar(topTag::kDiamonds), "0");
    EXPECT_EQ(topBar(topTag::kCoins), "0");
    auto* view = dynamic_cast<fw::ui::ScrollView*>(findByTag(listTag::kList));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isScrollBarEnabled());
    // Level 1 lies at the lower end of the list, so the list has to open scrolled all the way
    // down, at 100 percent.
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100);
    // level 1 is on screen, between the bottom buttons, as the list opens
    fw::Vec2 first = levelButton(0)->convertToWorldSpace({52, 52});
    EXPECT_GT(first.y, 0);
    EXPECT_LT(first.y, 400);

    for (int i = 0; i < 39; ++i) {
        SCOPED_TRACE(i);
        fw::ui::Widget* button = levelButton(i);
        // Stops here on a missing button, since the lines below go through the pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), i == 0);
        EXPECT_EQ(button->getChildByTag(listTag::kLockedMark + i)->isVisible(), i != 0);
        EXPECT_EQ(button->getChildByTag(listTag::kOpenMark + i)->isVisible(), i == 0);
        // Level 1 is open with no star earned and gives 0; the others have no star node and give
        // -1.
        EXPECT_EQ(starsOn(button), i == 0 ? 0 : -1);
    }
}

TEST_F(NormalStateLayerTest, OpenLevelsShowTheirStarsOnTheButtonAndInThePopup) {
    setFields([](SaveFields& f) {
        f.levelStars.fill(kLockedLevel);
        // Levels 0 to 3 get 3, 2, 1 and 0 stars, which covers each possible count once. Level 4
        // keeps kLockedLevel from the fill and must stay closed at the end.
        for (int level = 0; level < 4; ++level) f.levelStars[level] = 3 - level;
    });
    // Only one level has a record, so a popup that read the score of another level would show up
    // as a wrong number.
    setFields([&](SaveFields& f) { f.levelScores[1] = 4321; });
    openList();
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(starsOn(levelButton(level)), 3 - level);
        list->clickRoundButton(level);
        EXPECT_EQ(textOf(popup(), popupTag::kLevelNumber), std::to_string(level + 1));
        // For level 1 with two stars, k < 2 holds for stars 0 and 1, so the third must be hidden.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(popup()->getChildByTag(popupTag::kStar + k)->isVisible(), k < 3 - level) << k;
        auto* best = dynamic_cast<fw::ui::Text*>(popup()->getChildByName("Text_RecordNum"));
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->getString(), level == 1 ? "4321" : "0");
        // Closes this popup so that popup() speaks of the next level's in the following round.
        list->myBack();
    }
    EXPECT_FALSE(levelButton(4)->isEnabled());
}

TEST_F(NormalStateLayerTest, PopupShowsEachItemsPriceIconAndStock) {
    openList();
    click(listTag::kLevelButton);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(countSounds(kButtonSound), 1);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CsvRow& item = config->shopItemTable.at(k);
        // Compared with the table row rather than with a fixed number, so a new price in the table
        // does not break the test.
        EXPECT_EQ(textOf(popup(), popupTag::kPrice + k), item.at("Requirement"));
        EXPECT_EQ(pictureOf(popup(), popupTag::kPriceIcon + k),
                  "Image/Common/gq-6.png");  // price kind 3: coins
        EXPECT_EQ(textOf(popup(), popupTag::kStock + k), "2");
        EXPECT_TRUE(isEnabled(popup(), popupTag::kItemButton + k));
        EXPECT_FALSE(popup()->getChildByTag(popupTag::kChosenMark + k)->isVisible());
    }
    fw::Node* tip = popup()->getChildByTag(popupTag::kTip);
    EXPECT_EQ(tip->getOpacity(), 0);
    // The tip is there from the start at opacity 0, so it must not take touches while it cannot be
    // seen.
    EXPECT_FALSE(dynamic_cast<fw::ui::Widget*>(tip)->isTouchEnabled());
}

TEST_F(NormalStateLayerTest, ChosenItemsShowTheirTipAndComeBackWhenThePopupCloses) {
    openList();
    click(listTag::kLevelButton);
    click(popupTag::kItemButton);
    click(popupTag::kItemButton + 2);
    // One piece each of items 0 and 2 leaves the stock at the press, before any level starts, and
    // the write to the store happens then too.
    EXPECT_EQ(stock(), (Stock{1, 2, 1}));
    EXPECT_EQ(stored().levelItemCounts, stock());
    EXPECT_TRUE(flags()[0]);  // the long aiming line
    EXPECT_TRUE(flags()[1]);  // double score
    EXPECT_FALSE(flags()[2]);
    for (int k : {0, 2}) {
        EXPECT_FALSE(isEnabled(popup(), popupTag::kItemButton + k));
        EXPECT_TRUE(popup()->getChildByTag(popupTag::kChosenMark + k)->isVisible());
        EXPECT_EQ(textOf(popup(), popupTag::kStock + k), "1");
    }
    fw::Node* tip = popup()->getChildByTag(popupTag::kTip);
    EXPECT_EQ(tip->getOpacity(), 255);
    // Two items were pressed, and the tip speaks of the last one, item 2.
    EXPECT_EQ(textOf(tip, popupTag::kTipText), config->shopItemTable.at(2).at("ContentText"));
    // At 60 frames a second the tip lasts about 600 frames. After 300 it must be half faded, and
    // after 630 in all it must be gone.
    advance(300);
    EXPECT_GT(tip->getOpacity(), 0);
    EXPECT_LT(tip->getOpacity(), 255);
    advance(330);
    EXPECT_EQ(tip->getOpacity(), 0);

    click(popupTag::kClose);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(stock(), (Stock{2, 2, 2}));
    EXPECT_EQ(stored().levelItemCounts, stock());
    // another popup starts with nothing chosen
    list->clickRoundButton(0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(flags()[k]);
        EXPECT_TRUE(isEnabled(popup(), popupTag::kItemButton + k));
    }
}

// The tip speaks in the caption's place, so the two never lie over one another, and its arrow
// points at the item it speaks of.
TEST_F(NormalStateLayerTest, TheTipTakesTheCaptionsPlaceAndPointsAtItsItem) {
    openList();
    click(listTag::kLevelButton);
    fw::Node* tip = popup()->getChildByTag(popupTag::kTip);
    fw::Node* caption = popup()->getChildByTag(popupTag::kCaption);
    ASSERT_EQ(caption->getOpacity(), 255);
    // The arrow hangs under the tip and the button under the popup, so their own x values have
    // different origins. Both are turned into world coordinates before they are compared.
    auto worldX = [](const fw::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition()).x;
    };
    // Item 0 is pressed only 300 frames after item 2, while the first tip is still fading. The tip
    // must start afresh and its arrow must move to the new item.
    for (int k : {2, 0}) {
        SCOPED_TRACE(k);
        click(popupTag::kItemButton + k);
        EXPECT_FLOAT_EQ(worldX(tip->getChildByTag(popupTag::kTipArrow)),
                        worldX(popup()->getChildByTag(popupTag::kItemButton + k)));
        EXPECT_EQ(caption->getOpacity(), 0);
        advance(300);
        EXPECT_GT(tip->getOpacity(), 0);
        EXPECT_EQ(caption->getOpacity(), 0);
    }
    // the second tip's ten seconds, and the caption back as it ends
    advance(330);
    EXPECT_EQ(tip->getOpacity(), 0);
    EXPECT_EQ(caption->getOpacity(), 255);
}

TEST_F(NormalStateLayerTest, AnItemOutOfStockIsBoughtWhenTheCoinsCoverItOrTheGoldTabOpens) {
    struct Case {
        int item, coins;
        bool bought;
    };
    // The prices are 300, 400 and 500 coins. The first three cases have exactly enough and must
    // end with 0 coins; 499 is one short of 500 and must change nothing.
    for (const Case& c : {Case{0, 300, true}, Case{1, 400, true}, Case{2, 500, true},
                          Case{2, 499, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.item);
        SCOPED_TRACE(c.coins);
        // Starts each case from a new player, so that a purchase in one case does not reach the
        // next.
        setFields([&](SaveFields& f) { f = newPlayerFields(); });
        setFields([&](SaveFields& f) { f.levelItemCounts[c.item] = 0; });
        setFields([&](SaveFields& f) { f.coins = c.coins; });
        // Where nothing is bought there may be no write at all, so the stored record can only
        // equal the fields below if they were saved here first.
        save->saveData();
        openList();
        list->clickRoundButton(0);
        list->itemButtonClick(c.item);
        Stock expected = {2, 2, 2};
        expected[c.item] = c.bought ? 1 : 0;  // one per purchase; not chosen
        EXPECT_EQ(stock(), expected);
        EXPECT_EQ(fields().coins, c.bought ? 0 : c.coins);
        EXPECT_EQ(encodeSaveRecord(stored()), encodeSaveRecord(fields()));
        EXPECT_FALSE(flags()[0] || flags()[1] || flags()[2]);
        EXPECT_EQ(textOf(popup(), popupTag::kStock + c.item), std::to_string(expected[c.item]));
        auto shops = childrenOf<ShopLayer>(list);
        // A purchase must not open the shop, and a refusal must open it exactly once.
        ASSERT_EQ(shops.size(), c.bought ? 0u : 1u);
        if (!c.bought) {
            EXPECT_EQ(shops[0]->currentTab, 3);
            EXPECT_TRUE(shops[0]->goldPage->isVisible());
        }
        EXPECT_EQ(topBar(topTag::kCoins), std::to_string(fields().coins));
    }
}

TEST_F(NormalStateLayerTest, TheLastLifeStartsTheLevelWithTheChosenItemAndThenLivesMustBeAdded) {
    setFields([&](SaveFields& f) { f.lives = 1; });
    save->saveData();
    openList();
    click(listTag::kLevelButton);
    click(popupTag::kItemButton + 1);  // ten more shots
    click(popupTag::kStart);
    // The life is gone at the press itself, in memory and in the store, before the frame that
    // brings in the level.
    EXPECT_EQ(fields().lives, 0);
    EXPECT_EQ(stored().lives, 0);
    EXPECT_EQ(stored().levelItemCounts, (Stock{2, 1, 2}));
    advance();
    auto* level = dynamic_cast<GameScene*>(runningScene());
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(flags()[2]);
    // The level's own number of shots comes from its table row, so the check holds for whatever
    // the row says; the item must add ten to it.
    const int balls = std::atoi(config->modeSetSingleTable.at(0).at("Balls").c_str());
    EXPECT_EQ(level->gameLayer->getShotsLeft(), balls + 10);

    // Back on the list with 0 lives: the start is now refused, the scene stays, and the add-life
    // popup opens over the level popup.
    openList();
    list->clickRoundButton(0);
    click(popupTag::kStart);
    advance();
    EXPECT_EQ(runningScene(), holder);
    ASSERT_NE(list->addHpHolder, nullptr);
    EXPECT_NE(list->selectItemHolder, nullptr);  // beneath the add-life popup
    EXPECT_EQ(fields().lives, 0);
    click(tags::addLife::kBuy);
    EXPECT_EQ(list->addHpHolder, nullptr);
    EXPECT_EQ(stored().lives, 10);
    EXPECT_EQ(topBar(topTag::kLives), "10");

    // The level popup is still open beneath the one that just closed, so it is shut before the
    // button in the top bar is pressed.
    click(popupTag::kClose);
    click(topTag::kAddLife);
    ASSERT_NE(list->addHpHolder, nullptr);
    click(tags::addLife::kNo);
    EXPECT_EQ(list->addHpHolder, nullptr);
    EXPECT_EQ(fields().lives, 10);
}

TEST_F(NormalStateLayerTest, TwentyTapsOnStartInOneFrameSpendOneLife) {
    openList();
    click(listTag::kLevelButton);
    // No frame runs between the presses, so the scene has not changed yet and the start button may
    // be hit again. Only the first press may cost a life: 10000 becomes 9999, not 9980.
    for (int i = 0; i < 20; ++i) pressWithoutFrame(popupTag::kStart);
    EXPECT_EQ(fields().lives, 9999);
    EXPECT_EQ(stored().lives, 9999);
    advance();
    EXPECT_NE(dynamic_cast<GameScene*>(runningScene()), nullptr);
}

// The chosen item (ten more shots) is either given back to the stock or taken into the level,
// whichever of the two presses comes first; never both.
TEST_F(NormalStateLayerTest, StartAndCloseInOneFrameGiveTheItemBackOrUseIt) {
    const int balls = std::atoi(config->modeSetSingleTable.at(0).at("Balls").c_str());
    for (bool startFirst : {true, false}) {
        SCOPED_TRACE(startFirst ? "start, then close" : "close, then start");
        // The first round spends an item and a life, so the second needs a new player to start
        // from 2 and 10000 again.
        setFields([](SaveFields& f) { f = newPlayerFields(); });
        openList();
        click(listTag::kLevelButton);
        click(popupTag::kItemButton + 1);
        // Where the two buttons are, before the first press takes either away.
        const fw::Vec2 start = centreOf(popupTag::kStart).value();
        const fw::Vec2 close = centreOf(popupTag::kClose).value();
        for (const fw::Vec2& at :
             startFirst ? std::vector{start, close} : std::vector{close, start}) {
            // The touches go to fixed points and not to widgets, so the second one is sent even
            // when the first press has already removed its button.
            touchDown(at.x, at.y);
            touchUp(at.x, at.y);
        }
        advance();
        auto* level = dynamic_cast<GameScene*>(runningScene());
        EXPECT_EQ(level != nullptr, startFirst);
        // One item was taken when it was chosen, leaving 1 of 2. A start keeps it so, and a close
        // brings it back to 2.
        EXPECT_EQ(stored().levelItemCounts[1], startFirst ? 1 : 2);
        EXPECT_EQ(stored().lives, startFirst ? 9999 : 10000);
        if (level) {
            EXPECT_EQ(level->gameLayer->getShotsLeft(), balls + 10);
        }
        // Whatever was left in the store is what the next start finds.
        save->initData();
        EXPECT_EQ(fields().levelItemCounts[1], startFirst ? 1 : 2);
    }
}

// The game left (or killed) with the popup open: the item chosen left the stock at once, and the
// next start gives it back in the same write that forgets the choice.
TEST_F(NormalStateLayerTest, AChoiceLeftByAQuitGoesBackToTheStockAtTheNextStart) {
    openList();
    click(listTag::kLevelButton);
    click(popupTag::kItemButton + 2);
    EXPECT_EQ(stored().levelItemCounts[2], 1);
    // The third place stands for item 2, so this string follows the order of the items and not
    // that of the flags in config.
    EXPECT_EQ(fw::KeyValueStore::getInstance()->getStringForKey("levelItemChosen"), "0+0+1");

    // Stands in for the next start of the game: what the store says is all that is left of the
    // open popup.
    save->initData();
    EXPECT_EQ(fields().levelItemCounts[2], 2);
    EXPECT_EQ(stored().levelItemCounts[2], 2);
    EXPECT_EQ(fw::KeyValueStore::getInstance()->getStringForKey("levelItemChosen"), "0+0+0");
    EXPECT_EQ(progress().chosenLevelItems(), LevelItemChoice{});
}

TEST_F(NormalStateLayerTest, ALevelThatCannotStartCostsNoLife) {
    config->modeSetSingleTable.at(0)["BallList"] = "0";  // names no colour list
    openList();
    list->clickRoundButton(0);
    click(popupTag::kStart);
    advance();
    EXPECT_EQ(runningScene(), holder);
    EXPECT_EQ(fields().lives, 10000);
    EXPECT_EQ(stored().lives, 10000);
    // Counted as well as the lives, so the refusal is known to come from the level itself and to
    // be reported once.
    EXPECT_EQ(countLogLines("level 1 does not start; no life is spent"), 1);
}

TEST_F(NormalStateLayerTest, TenMoreLivesThatWouldPassTheLimitAreRefused) {
    openList();
    // 2147483640 + 10 would pass 2147483647, the largest 32-bit int, so the purchase must leave
    // the lives as they are.
    setFields([&](SaveFields& f) { f.lives = 2147483640; });
    list->realBuyHp(nullptr);
    EXPECT_EQ(fields().lives, 2147483640);
    // 2147483637 + 10 is exactly 2147483647, so this purchase still goes through; a limit set one
    // too low would fail here.
    setFields([&](SaveFields& f) { f.lives = 2147483637; });
    list->realBuyHp(nullptr);
    EXPECT_EQ(stored().lives, 2147483647);
}

TEST_F(NormalStateLayerTest, ButtonsOpenTheShopOnTheirTabsTheGiftPackAndGoBack) {
    struct Case {
        int tag, tab;
    };
    for (const Case& c :
         {Case{listTag::kShop, kDiamondsTab}, Case{topTag::kAddDiamond, kDiamondsTab},
          Case{topTag::kAddCoin, kGoldTab}}) {
        SCOPED_TRACE(c.tag);
        // A new screen for each button, so that a shop opened in an earlier case is not counted
        // among this one's children.
        openList();
        click(c.tag);
        auto shops = childrenOf<ShopLayer>(list);
        ASSERT_EQ(shops.size(), 1u);
        EXPECT_EQ(shops[0]->currentTab, c.tab);
    }
    openList();
    click(listTag::kGift);
    auto packs = childrenOf<GiftLayer>(list);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->slot, 10);
    EXPECT_EQ(packs[0]->getLocalZOrder(), 2000);
    // Takes the gift pack off the list first, so the back button is pressed with nothing lying
    // over it.
    packs[0]->removeFromParent();
    click(listTag::kBack);
    EXPECT_TRUE(childrenOf<NormalStateLayer>(holder).empty());
}

// Purchases in the shop, choices, a start and a win one after the other: after every step the
// stored record holds exactly what the step changed, and the top bar says the same.
TEST_F(NormalStateLayerTest, EveryStepOfThePlayersEconomyIsSavedAtOnce) {
    // Opens the levels up to kLevel with no stars; the win below must then open the one after it.
    for (int i = 0; i <= kLevel; ++i) setFields([&](SaveFields& f) { f.levelStars[i] = 0; });
    save->saveData();
    // Changed by hand beside every step from here on, so it carries the whole history of the test.
    SaveFields expected = fields();
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        // Whole records are compared, so a step that also touches a field it should leave alone
        // fails too.
        EXPECT_EQ(encodeSaveRecord(stored()), encodeSaveRecord(expected));
        EXPECT_EQ(encodeSaveRecord(fields()), encodeSaveRecord(expected));
        // The top bar belongs to the list, so it is read only while the list's scene is the
        // running one and not during the level.
        if (runningScene() == holder) {
            EXPECT_EQ(topBar(topTag::kLives), std::to_string(expected.lives));
            EXPECT_EQ(topBar(topTag::kDiamonds), std::to_string(expected.diamonds));
            EXPECT_EQ(topBar(topTag::kCoins), std::to_string(expected.coins));
        }
    };
    openList();
    click(listTag::kShop);
    ShopLayer* shop = childrenOf<ShopLayer>(list).at(0);
    shop->shopping(1, 1);  // 60 diamonds
    expected.diamonds = 60;
    check("diamonds bought");
    shop->shopping(1, 3);  // 1200 coins for 10 diamonds
    expected.diamonds = 50;
    expected.coins = 1200;
    check("coins bought");
    shop->shopping(3, 2);  // 3 bombs for 10 diamonds
    expected.diamonds = 40;
    expected.itemCounts[3] = 3;
    check("bombs bought");
    shop->closePage();

    list->clickRoundButton(kLevel);
    click(popupTag::kItemButton);
    click(popupTag::kItemButton);  // chosen already: the button takes no press
    expected.levelItemCounts = {1, 2, 2};
    check("aiming line chosen");
    list->myBack();
    expected.levelItemCounts = {2, 2, 2};
    check("choice given back");

    // Empties the stock behind the game's back and saves it, so that the next press on item 2 has
    // to buy. The purchase brings it to 1, and the second press, which chooses it, back to 0.
    setFields([&](SaveFields& f) { f.levelItemCounts[2] = 0; });
    save->saveData();
    list->clickRoundButton(kLevel);
    list->itemButtonClick(2);  // bought for 500 coins
    expected.levelItemCounts = {2, 2, 1};
    expected.coins = 700;
    check("double score bought");
    list->itemButtonClick(2);
    expected.levelItemCounts = {2, 2, 0};
    check("double score chosen");
    list->gotoGameScene(kLevel);
    advance();
    expected.lives = 9999;
    check("level started");

    auto* level = dynamic_cast<GameScene*>(runningScene());
    ASSERT_NE(level, nullptr);
    // Waits until the level's mask layer has gone, for 600 frames at most, before the score is
    // touched.
    ASSERT_TRUE(advanceUntil([level] { return level->maskLayer == nullptr; }, 600));
    // 100 points counting as 200 proves that the item chosen in the popup has reached the level.
    EXPECT_EQ(level->gameLayer->addScore(100), 200);
    level->itemLayer->score = 6000;
    level->itemLayer->stars = 2;
    level->createWinLayer();
    const CsvRow& row = config->modeSetSingleTable.at(kLevel);
    // The reward is worked out with the game's own levelCoins, so this step shows that the coins
    // are added and saved, not that the formula is right.
    expected.coins += GameWinLayer::levelCoins(6000, std::stof(row.at("Gold3")),
                                               std::stof(row.at("ScorePercent")));
    expected.levelStars[kLevel] = 2;
    // Zero stars is an open level and not a locked one: winning opens the next level.
    expected.levelStars[kLevel + 1] = 0;
    expected.levelScores[kLevel] = 6000;
    check("level won");

    openList();
    EXPECT_TRUE(levelButton(kLevel + 1)->isEnabled());
    EXPECT_EQ(starsOn(levelButton(kLevel)), 2);
    list->addLife();
    list->buyHpButton();
    expected.lives = 10009;
    check("lives added");
}

}  // namespace
