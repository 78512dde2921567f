/*
 * Ends levels by hand and checks what the won and lost popups show, save and lead to. A test
 * usually starts a level, sets score and stars on the HUD, asks the scene for a result and then
 * reads the popup's widgets, the save fields in memory and the record in the store. The last two
 * are separate, so a value can be right in memory and still be unsaved; many tests look at both. A
 * few build the won popup directly, to try levels or star counts that the running level would not
 * give.
 */
#include "App/MenuScene.h"
#include "GameScene/GameOverLayer.h"
#include "GameScene/GameWinLayer.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/RewardItemLayer.h"

#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <gtest/gtest.h>

namespace {

using leveltest::kButtonSound;
using leveltest::kLevel;

// Fixes the coin rule for the level under test and adds helpers that set the outcome and read the
// popups.
class GameResultTest : public leveltest::LevelFixture {
protected:
    // With 100 and 2 a score of 5000 pays 198 coins, the figure that several tests below rely on.
    // The base class goes first because the rule is written into the configuration it provides.
    void SetUp() override {
        LevelFixture::SetUp();
        setCoinRule("100", "2");
    }

    void setCoinRule(const std::string& gold3, const std::string& scorePercent) {
        config->modeSetSingleTable.at(kLevel)["Gold3"] = gold3;
        config->modeSetSingleTable.at(kLevel)["ScorePercent"] = scorePercent;
    }

    // The level ends with this HUD score and star count.
    void finish(int score, int stars) {
        scene->itemLayer->score = score;
        scene->itemLayer->stars = stars;
    }

    // Returns null for no popup and also for more than one, so a test that gets a pointer knows
    // that exactly one was opened.
    GameWinLayer* wonPopup() const {
        auto popups = childrenOf<GameWinLayer>(scene);
        return popups.size() == 1 ? popups[0] : nullptr;
    }

    // Numbers and words use different widget classes, so both are tried. A missing tag or another
    // kind of node gives "?", which fails a comparison with a readable message instead of
    // crashing, as dynamic_cast of a null pointer is null.
    static std::string textOf(fw::Node* root, int tag) {
        fw::Node* node = root->getChildByTag(tag);
        if (auto* text = dynamic_cast<fw::ui::Text*>(node)) return text->getString();
        if (auto* digits = dynamic_cast<fw::ui::TextAtlas*>(node)) return digits->getString();
        return "?";
    }

    // The first open levels have three stars and the rest are locked: lockedAfter(2) opens levels
    // 0 and 1, and level 2 is the first locked one.
    static SaveList<kLevelCount> lockedAfter(int open) {
        SaveList<kLevelCount> stars;
        stars.fill(kLockedLevel);
        for (int i = 0; i < open; ++i) stars[static_cast<size_t>(i)] = 3;
        return stars;
    }
};

// The popup shows the stars of this win, while the save keeps the larger count. In the first case
// two stars are won where three were saved: two light up and three stay in the record.
TEST_F(GameResultTest, WonPopupShowsTheStarsAndKeepsTheBestCount) {
    struct Case {
        int saved, won, kept;
    };
    for (const Case& c : {Case{3, 2, 3}, Case{2, 3, 3}, Case{2, 2, 2}, Case{0, 1, 1}}) {
        start();
        // The level after this one is already open, so the win unlocks nothing and the star count
        // is the only thing in this list that can change.
        setFields([&](SaveFields& f) { f.levelStars = lockedAfter(kLevel + 2); });
        setFields([&](SaveFields& f) { f.levelStars[kLevel] = c.saved; });
        // An equal count is written again: the store starts out without it.
        save->saveData();
        setFields([&](SaveFields& f) { f.levelStars[kLevel] = c.saved; });
        fw::KeyValueStore::getInstance()->removeKey("LocalData");

        finish(3000, c.won);
        scene->createWinLayer();
        GameWinLayer* popup = wonPopup();
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(popup->rootNode->getChildByTag(tags::won::kStar + i)->isVisible(), i < c.won);
            const fw::Node* crown =
                popup->victoryArmature->getChildByName(GameWinLayer::crownStarName(i));
            ASSERT_NE(crown, nullptr);
            EXPECT_EQ(crown->isVisible(), i < c.won) << "the crown's star " << i;
        }
        EXPECT_EQ(fields().levelStars[kLevel], c.kept) << c.saved << " then " << c.won;
        EXPECT_EQ(stored().levelStars[kLevel], c.kept) << c.saved << " then " << c.won;
    }
}

// The star count must come from changeStar's argument, not from counting visible widgets, so the
// widgets are removed before it is called. The save is read after changeData, which follows
// changeStar just as the result needs both.
TEST_F(GameResultTest, StarsSavedDoNotDependOnTheLayoutsStarWidgets) {
    start();
    setFields([&](SaveFields& f) { f.levelStars = lockedAfter(kLevel + 1); });
    setFields([&](SaveFields& f) { f.levelStars[kLevel] = 0; });
    GameWinLayer* popup = GameWinLayer::createGameWinLayer(kLevel);
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 3; ++i) popup->rootNode->removeChildByTag(tags::won::kStar + i);
    popup->changeStar(2);
    popup->changeData(3000);
    EXPECT_EQ(stored().levelStars[kLevel], 2);
    // Seven is more than a level can give and is cut to three before it is saved.
    popup->changeStar(7);
    popup->changeData(3000);
    EXPECT_EQ(stored().levelStars[kLevel], 3) << "three stars at most";
}

// The two waits catch the gift at different stages: as an icon, which is a child of the layer, or
// as a button, which is a child of the scene. A result has to remove it from either parent.
TEST_F(GameResultTest, AResultPutsAwayTheLuckyGiftStillFlyingOrWaiting) {
    for (bool won : {true, false}) {
        for (int framesFlown : {5, 31}) {
            start();
            layer->addLuckyPoints(100);
            layer->beforeMakeFixedLucyGift();
            advance(framesFlown);
            // Makes sure that there is something to put away; otherwise the null checks below
            // would pass without testing anything.
            ASSERT_TRUE(layer->getChildByName(GameLayer::kLuckyGiftIconName) ||
                        scene->getChildByName(GameLayer::kLuckyGiftButtonName));
            finish(3000, won ? 1 : 0);
            won ? scene->createWinLayer() : scene->createOverLayer(LostReason::FirstStarNotPassed);
            // Time goes on after the result so that a gift still on its way would have the chance
            // to turn up as a button.
            advance(40);
            EXPECT_EQ(layer->getChildByName(GameLayer::kLuckyGiftIconName), nullptr);
            EXPECT_EQ(scene->getChildByName(GameLayer::kLuckyGiftButtonName), nullptr)
                << "won " << won << " after " << framesFlown << " frames";
        }
    }
}

// An unlocked level holds 0 stars, which differs from the locked value. Winning level 0 with only
// that one open turns entry 1 from locked to 0; winning level 2 with five open finds level 3 open
// already and must leave its three stars alone.
TEST_F(GameResultTest, WinningUnlocksTheNextLevelOnlyWhenItIsTheFirstLockedOne) {
    struct Case {
        int level;
        SaveList<kLevelCount> before;
        int unlocked;  // -1: none
    };
    SaveList<kLevelCount> allOpen;
    allOpen.fill(2);
    const SaveList<kLevelCount> replay = lockedAfter(5);
    const Case cases[] = {
        {0, lockedAfter(1), 1},
        {kLevel, lockedAfter(kLevel + 1), kLevel + 1},
        {2, replay, -1},    // won again: level 5 stays locked
        {38, allOpen, -1},  // the last level has no next one
    };
    for (const Case& c : cases) {
        setFields([&](SaveFields& f) { f.levelStars = c.before; });
        GameWinLayer* popup = GameWinLayer::createGameWinLayer(c.level);
        ASSERT_NE(popup, nullptr);
        // No stars and no score: the level's own count is at least as high in each case, so only
        // an unlock can change the list.
        popup->changeStar(0);
        popup->changeData(0);
        SaveList<kLevelCount> expected = c.before;
        if (c.unlocked >= 0) expected[static_cast<size_t>(c.unlocked)] = 0;
        EXPECT_EQ(fields().levelStars, expected) << c.level;
        // The store is compared only where the win unlocks a level. In the other cases the list
        // was set in memory and need not have been written.
        if (c.unlocked >= 0) {
            EXPECT_EQ(stored().levelStars, expected) << c.level;
        }
    }
}

// With p as the percentage over 100, the coins come to score × p + Gold3 × (1 − p), with the
// fraction dropped. For 4600, 60 and 2 that is 92 + 58.8 = 150.8, so 150. A Gold3 of 0 leaves just
// the share: 1000 × 0.5 = 500.
TEST_F(GameResultTest, CoinsAreAShareOfTheScorePlusAFixedPart) {
    struct Case {
        int score;
        float gold3, scorePercent;
        int coins;
    };
    const Case cases[] = {
        {5000, 100, 2, 198},                      // 5000 / 100 × 0.02 + 0.98, times 100
        {4600, 60, 2, 150},                       // 150.8, truncated
        {0, 60, 2, 58},                           // only the fixed part
        {12345, 60, 0, 60},                       // no share: exactly Gold3
        {777, 85, 0, 85},    {1000, 0, 50, 500},  // no Gold3: only the share, no division by zero
        {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameWinLayer::levelCoins(c.score, c.gold3, c.scorePercent), c.coins)
            << c.score << " " << c.gold3 << " " << c.scorePercent;
}

TEST_F(GameResultTest, WonPopupShowsTheResultAndSavesTheBestScoreAndTheCoins) {
    // Best scores below, just below, equal to and above the new 5000. Only the last one survives;
    // the coins are paid in every case, 40 + 198 = 238.
    for (int best : {0, 4999, 5000, 9000}) {
        start();
        setFields([&](SaveFields& f) { f.coins = 40; });
        setFields([&](SaveFields& f) { f.levelScores[kLevel] = best; });
        finish(5000, 2);
        scene->createWinLayer();
        GameWinLayer* popup = wonPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 10000);
        EXPECT_EQ(textOf(popup->rootNode, tags::won::kLevel), "7");
        EXPECT_EQ(textOf(popup->rootNode, tags::won::kScore), "5000");
        EXPECT_EQ(textOf(popup->rootNode, tags::won::kCoins), "198");
        EXPECT_EQ(stored().coins, 238);
        EXPECT_EQ(stored().levelScores[kLevel], std::max(best, 5000)) << best;
        EXPECT_EQ(countSounds("playEffect music/effect/shengli.mp3"), 1) << "the win sound";
        // The sound record outlives a level, so without this the next round would count two win
        // sounds.
        fw::AudioPlayer::getInstance()->clearRecord();
    }
}

// The balance starts 100 below the largest int and the win pays 198, so a plain sum would overflow
// by 98. The balance must stop at the maximum.
TEST_F(GameResultTest, CoinsNearTheLimitSaturateInsteadOfWrapping) {
    start();
    setFields([&](SaveFields& f) { f.coins = 2147483647 - 100; });
    finish(5000, 2);
    scene->createWinLayer();
    EXPECT_EQ(stored().coins, 2147483647);
}

TEST_F(GameResultTest, LostPopupShowsTheLevelAndScoreAndSavesNothing) {
    start();
    setFields([&](SaveFields& f) { f.coins = 12; });
    // Puts a real record in the store first, so that the comparison below is not between two empty
    // strings. The whole text is compared, which would show a change in any field.
    save->saveData();
    const std::string before = fw::KeyValueStore::getInstance()->getStringForKey("LocalData");
    finish(321, 0);
    scene->createOverLayer(LostReason::FirstStarNotPassed);
    auto popups = childrenOf<GameOverLayer>(scene);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), 10000);
    EXPECT_EQ(textOf(popups[0]->rootNode, tags::lost::kLevel), "7");
    EXPECT_EQ(textOf(popups[0]->rootNode, tags::lost::kScore), "321");
    EXPECT_EQ(fw::KeyValueStore::getInstance()->getStringForKey("LocalData"), before);
    EXPECT_EQ(fields().coins, 12);
}

// The reason given to the scene picks the title and the text; for a star not passed, the score
// also decides the wording. The titles are matched by a part of the picture name, and
// "title_lose.png" keeps its ending so that it cannot match the low landing's "title_lose_low".
TEST_F(GameResultTest, LostPopupSaysWhyTheLevelWasLost) {
    // The threshold comes from the level table, so the expected text follows the table. It must be
    // above 1 to leave a positive score for the case just below it.
    const int first = std::atoi(config->modeSetSingleTable.at(kLevel).at("ScorePct1").c_str());
    ASSERT_GT(first, 1);
    struct Case {
        LostReason reason;
        int score;
        const char* title;
        std::string says;
    };
    const Case cases[] = {
        // a low landing or a declined offer loses whatever the score, the first star lit or not
        {LostReason::LowLanding, first + 50, "title_lose_low", "below the dashed line"},
        {LostReason::OfferDeclined, first + 50, "title_shots", "offer of more"},
        {LostReason::FirstStarNotPassed, first - 1, "title_lose.png",
         "needs more than " + std::to_string(first) + " points"},
        {LostReason::FirstStarNotPassed, first, "title_lose.png", "only ties the first star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        start();
        finish(c.score, 0);
        scene->createOverLayer(c.reason);
        auto popups = childrenOf<GameOverLayer>(scene);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->reason, c.reason);
        auto* title =
            dynamic_cast<fw::Sprite*>(popups[0]->rootNode->getChildByTag(tags::lost::kTitle));
        ASSERT_NE(title, nullptr);
        EXPECT_NE(title->getPictureName().find(c.title), std::string::npos);
        EXPECT_NE(textOf(popups[0]->rootNode, tags::lost::kReason).find(c.says), std::string::npos)
            << textOf(popups[0]->rootNode, tags::lost::kReason);
    }
}

TEST_F(GameResultTest, ResultButtonsLeadBackToTheLevelList) {
    struct Case {
        bool won;
        int tag;
    };
    // Both buttons of both popups must do the same, so closing a result is no way to stay in the
    // finished level.
    for (const Case& c : {Case{true, tags::won::kYes}, Case{true, tags::won::kClose},
                          Case{false, tags::lost::kYes}, Case{false, tags::lost::kClose}}) {
        start();
        finish(2000, 1);
        c.won ? scene->createWinLayer() : scene->createOverLayer(LostReason::FirstStarNotPassed);
        // Gives the new popup a frame before it is clicked, and the next advance lets the scene
        // change take effect.
        advance();
        click(c.tag);
        advance();
        EXPECT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr) << c.tag;
        // the result's button, then the menu opening the level list as its button would
        EXPECT_EQ(countSounds(kButtonSound), 2) << c.tag;
        fw::AudioPlayer::getInstance()->clearRecord();
    }
}

// The first result stands, whatever kind comes later. The win asked for second must neither open
// nor pay, so the coins stay at 0, and each of the two refused calls leaves a log line.
TEST_F(GameResultTest, OnlyTheFirstResultOfALevelIsShown) {
    start();
    finish(4000, 2);
    scene->createOverLayer(LostReason::FirstStarNotPassed);
    scene->createWinLayer();
    scene->createOverLayer(LostReason::FirstStarNotPassed);
    EXPECT_EQ(childrenOf<GameOverLayer>(scene).size(), 1u);
    EXPECT_EQ(wonPopup(), nullptr);
    EXPECT_EQ(fields().coins, 0);
    EXPECT_EQ(countLogLines("the result is already shown"), 2);
}

// Packs taken, an item spent and a level won, one after the other: every field of the record
// ends up exactly where the grants, the spending and the win put it, and nothing else moves.
TEST_F(GameResultTest, PacksAnItemAndAWinInARowKeepEveryField) {
    // Ids and amounts pair up by position: 2 gives 10, 2001 gives 1 and 1003 gives 3. The pack is
    // taken twice below, once before and once after an item is spent.
    config->giftTable.at(0) = {{"WinName", "GiftPackNode"},
                               {"ItemList", "2#2001#1003"},
                               {"ItemNumber", "10#1#3"},
                               {"TextContent", "test"}};
    // Pack ids count from one, so "1" means row 0, filled in just above.
    config->giftBagTable.at(15)["GiftID"] = "1";
    setFields([&](SaveFields& f) { f.coins = 500; });
    setFields([&](SaveFields& f) { f.diamonds = 7; });
    setFields([&](SaveFields& f) { f.levelStars = lockedAfter(kLevel + 1); });
    setFields([&](SaveFields& f) { f.levelStars[kLevel] = 0; });
    setFields([&](SaveFields& f) { f.ouendanLevels = {1, 2, 3, 4}; });
    // A value that nothing in this test should touch; together with the squad levels it shows
    // whether saving other fields disturbs them.
    setFields([&](SaveFields& f) { f.reserved1 = 9; });
    save->saveData();

    start();
    layer->itemClickButton(2);  // none in stock: the item offer opens
    auto packs = childrenOf<GiftLayer>(scene);
    ASSERT_EQ(packs.size(), 1u);
    packs[0]->buyItem();
    // Now there are three in stock, so this click spends one instead of opening an offer. The
    // second pack then brings the count to 3 - 1 + 3 = 5, the figure expected in itemCounts.
    layer->itemClickButton(2);
    scene->showItemGifeLayer();
    childrenOf<GiftLayer>(scene).at(0)->buyItem();
    finish(5000, 2);
    scene->createWinLayer();

    // Starting from a new player's fields means that those not named here are compared as well, at
    // their starting values.
    SaveFields expected = newPlayerFields();
    expected.coins = 500 + 198;
    // Two packs of 10 diamonds each on top of the 7 held before.
    expected.diamonds = 7 + 20;
    expected.levelStars = lockedAfter(kLevel + 1);
    expected.levelStars[kLevel] = 2;
    expected.levelStars[kLevel + 1] = 0;
    expected.ouendanLevels = {1, 2, 3, 4};
    expected.reserved1 = 9;
    expected.levelItemCounts = {4, 2, 2};
    expected.itemCounts = {0, 0, 5, 0};
    expected.levelScores[kLevel] = 5000;
    // Comparing encoded records covers every field the record holds in one go, first as stored and
    // then as held in memory.
    EXPECT_EQ(encodeSaveRecord(stored()), encodeSaveRecord(expected));
    EXPECT_EQ(encodeSaveRecord(fields()), encodeSaveRecord(expected));
    // Three rewards in each of the two packs, with one reward popup for each.
    EXPECT_EQ(childrenOf<RewardItemLayer>(scene).size(), 6u);
}

}  // namespace
