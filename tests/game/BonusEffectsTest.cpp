/*
 * Runs a real level and checks the extras around a shot: the combo label, the lucky points with
 * their bubble or gift, the tidying of finished animations and the floating score figures. The
 * fixture skips aiming and flight and calls the layer's handlers for a clearing or a failed shot
 * directly. Labels, icons and buttons are then found by walking the node tree, and advance() runs
 * the animations on between checks.
 */
#include "GameScene/GameLayer.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"

#include "anim/Armature.h"
#include "anim/Particles.h"
#include "scene/LabelAtlas.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

// Glyph sheet of the combo label; comboShown tells that label from others by this file name.
constexpr const char* kComboGlyphs = "Font/ljljlj-zzzzzz.png";

// The board: two full rows under the ceiling bar, far from the end of the level, and a trio of
// one colour hanging below them for every clearing shot.
class BonusEffectsTest : public leveltest::LevelFixture {
protected:
    // Starts a level afresh, so a test can call it again in a loop. The row count can only be read
    // once the level has started, and the rows are filled after the board is cleared.
    void startWithBoard() {
        start();
        clearBoard();
        top = layer->getRowCount() - 1;
        fillRows(top - 1, top, Color1);
    }

    // Row top - 2 lies just under the filled rows, which are Color1, so the group found is exactly
    // the three Color3 bubbles. The shot's own type is set too, because the success handler treats
    // shots differently by type, as the rocket test shows.
    void clearingShot() {
        for (int c = 0; c < 3; ++c) put(top - 2, c, Color3);
        layer->getShootBubble()->setType(Color3);
        layer->findTheSameBubble(top - 2, 0, Color3);
        layer->afterCleanSuccessBubble();
    }

    // Goes straight to the handler for a miss; the board is not touched beforehand.
    void failedShot() { layer->afterCleanFailBubble(); }

    // The count on the combo label now shown, or "" when none is.
    std::string comboShown() const {
        // The label is not a child of the layer itself but of a node on it, so the search goes two
        // levels down and stops at the first match.
        for (fw::Node* node : layer->getChildren())
            for (fw::Node* part : node->getChildren())
                if (auto* label = dynamic_cast<fw::LabelAtlas*>(part))
                    if (label->getCharMapFile() == kComboGlyphs) return label->getString();
        return "";
    }

    std::vector<std::pair<int, int>> luckyCells() const {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < GameLayer::kRows; ++r)
            for (int c = 0; c < GameLayer::kCols; ++c)
                if (type(r, c) == Lucky) cells.push_back({r, c});
        return cells;
    }

    // A reward takes one of two forms, a bubble turned lucky or a gift waiting to be opened, so
    // tests that do not force one accept either.
    bool rewardGiven() const { return !luckyCells().empty() || layer->getLuckyGiftPending(); }

    // Index of the ceiling row. Only startWithBoard sets it, so tests that call start() themselves
    // work out their own.
    int top = 0;
};

TEST_F(BonusEffectsTest, ComboLabelShowsFromTheSecondClearingShotInARow) {
    startWithBoard();
    // C is a clearing shot and M a miss. The count goes 1, 2, 3, back to 0 on the miss, then 1, 2;
    // a count of 1 shows no label, hence the blanks.
    const char* shots = "CCCMCC";
    const char* const shown[] = {"", "2", "3", "", "", "2"};
    for (int i = 0; shots[i]; ++i) {
        shots[i] == 'C' ? clearingShot() : failedShot();
        EXPECT_EQ(comboShown(), shown[i]) << "shot " << i;
        // Runs past the label's half second, so the next round cannot pick up an old label.
        advance(31);
        EXPECT_EQ(comboShown(), "") << "the label is gone after half a second";
    }
}

TEST_F(BonusEffectsTest, ComboLabelRisesFromTheMiddleAndFades) {
    startWithBoard();
    clearingShot();
    clearingShot();
    fw::Node* combo = nullptr;
    // The combo node has no name to look up, so it is recognised by its z order of 50.
    for (fw::Node* node : layer->getChildren())
        if (node->getLocalZOrder() == 50) combo = node;
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getPosition(), fw::Vec2(320, 490));
    EXPECT_FLOAT_EQ(combo->getScale(), 0.88f);
    // About halfway through its life the label has risen some 50 px from 490. The fade is read
    // from the parts, not from the node that holds them.
    advance(15);
    EXPECT_NEAR(combo->getPositionY(), 540, 5);
    for (fw::Node* part : combo->getChildren()) EXPECT_LT(part->getOpacity(), 200);
}

TEST_F(BonusEffectsTest, LuckyRewardComesExactlyAtOneHundredPoints) {
    // The miss itself adds one point: 98 becomes 99 and gives nothing, 99 becomes 100, gives the
    // reward and leaves the meter at 0.
    for (int before : {98, 99}) {
        startWithBoard();
        layer->addLuckyPoints(before);
        failedShot();
        EXPECT_EQ(rewardGiven(), before + 1 >= 100) << before;
        EXPECT_EQ(layer->getLuckyPoints(), before + 1 >= 100 ? 0 : before + 1);
    }
}

TEST_F(BonusEffectsTest, LuckyBubbleIsChosenOnlyAmongTheFirstSixteenInScanOrder) {
    startWithBoard();
    // Built from row 0 upwards and from left to right, so the lower of the two filled rows comes
    // first in it.
    std::vector<std::pair<int, int>> scanOrder;
    for (int r = 0; r < GameLayer::kRows; ++r)
        for (int c = 0; c < GameLayer::kCols; ++c)
            if (type(r, c)) scanOrder.push_back({r, c});
    ASSERT_GT(scanOrder.size(), 16u);
    const std::set<std::pair<int, int>> firstSixteen(scanOrder.begin(), scanOrder.begin() + 16);

    std::set<std::pair<int, int>> chosen;
    for (int draw = 0; draw < 60; ++draw) {
        layer->addLuckyPoints(100);  // the meter is empty after every reward
        layer->makeLucyBubble();
        EXPECT_EQ(layer->getLuckyPoints(), 0);
        const auto lucky = luckyCells();
        ASSERT_EQ(lucky.size(), 1u);
        EXPECT_TRUE(firstSixteen.count(lucky[0])) << lucky[0].first << "," << lucky[0].second;
        chosen.insert(lucky[0]);
        // Turns the bubble back to a plain one, so the next draw starts from the same board and
        // luckyCells finds just the new one.
        put(lucky[0].first, lucky[0].second, Color1);
    }
    // A draw that took the same cell every time would leave a single entry after 60 rounds.
    EXPECT_GT(chosen.size(), 4u) << "the draw spreads over the candidates";
}

TEST_F(BonusEffectsTest, LuckyBubbleIsNeverTakenFromTheTopRowWhereItCouldNeverFall) {
    start();
    clearBoard();
    const int topRow = layer->getRowCount() - 1;
    fillRows(topRow, topRow, Color1);
    // These two are the only bubbles below the top row, so each draw has to pick one of them.
    put(topRow - 1, 3, Color2);
    put(topRow - 2, 3, Color2);
    for (int draw = 0; draw < 20; ++draw) {
        layer->addLuckyPoints(100);
        layer->makeLucyBubble();
        const auto lucky = luckyCells();
        ASSERT_EQ(lucky.size(), 1u);
        EXPECT_LT(lucky[0].first, topRow);
        put(lucky[0].first, lucky[0].second, Color2);
    }
    // With only the top row left there is nothing to turn: the meter is emptied all the same.
    clearBoard();
    fillRows(topRow, topRow, Color1);
    layer->addLuckyPoints(100);
    layer->makeLucyBubble();
    EXPECT_EQ(layer->getLuckyPoints(), 0);
    EXPECT_TRUE(luckyCells().empty());
}

TEST_F(BonusEffectsTest, LuckyRewardOnAnEmptyBoardOnlyEmptiesTheMeter) {
    start();
    clearBoard();
    // Well over 100, to show that the meter goes to 0 and does not carry 40 over.
    layer->addLuckyPoints(140);
    layer->makeLucyBubble();
    EXPECT_EQ(layer->getLuckyPoints(), 0);
    EXPECT_TRUE(luckyCells().empty());
}

TEST_F(BonusEffectsTest, RocketShotAddsToTheComboButNeitherToTheMeterNorARewardOrLabel) {
    startWithBoard();
    clearingShot();
    ASSERT_EQ(layer->getComboCount(), 1);
    // Tops the meter up to 99 whatever the first shot added, so a single further point would bring
    // a reward and show up below.
    layer->addLuckyPoints(99 - layer->getLuckyPoints());
    layer->getShootBubble()->setType(Rocket);
    layer->afterCleanSuccessBubble();
    // The count goes from 1 to 2, where a coloured shot would have shown the label "2".
    EXPECT_EQ(layer->getComboCount(), 2);
    EXPECT_EQ(layer->getLuckyPoints(), 99);
    EXPECT_FALSE(rewardGiven());
    EXPECT_EQ(comboShown(), "");
}

TEST_F(BonusEffectsTest, WaitingGiftOpensTheLuckyPackEvenWhileTheBoardIsMasked) {
    startWithBoard();
    layer->addLuckyPoints(100);
    // Asks for the gift form directly, as an ordinary reward might turn a bubble lucky instead.
    layer->beforeMakeFixedLucyGift();
    EXPECT_TRUE(layer->getLuckyGiftPending());
    EXPECT_EQ(layer->getLuckyPoints(), 0);
    fw::Node* icon = layer->getChildByName(GameLayer::kLuckyGiftIconName);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), layer->getShootBubble()->getPosition());
    // By now the flying icon has gone and a button has taken its place. The icon was a child of
    // the layer, but the button belongs to the scene.
    advance(31);
    EXPECT_EQ(layer->getChildByName(GameLayer::kLuckyGiftIconName), nullptr);
    auto* button =
        dynamic_cast<fw::ui::Button*>(scene->getChildByName(GameLayer::kLuckyGiftButtonName));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), fw::Vec2(516, 188));
    EXPECT_EQ(button->getLocalZOrder(), 1000000);

    // While the gift waits, every reward turns a bubble lucky: no second icon flies.
    layer->addLuckyPoints(99);
    failedShot();
    EXPECT_EQ(luckyCells().size(), 1u);
    EXPECT_EQ(layer->getChildByName(GameLayer::kLuckyGiftIconName), nullptr);

    // Both masks are up before the tap, which must still reach the button at its place, 516, 188.
    scene->createBubbleMaskLayer();
    scene->createItemMaskLayer();
    tap(516, 188);
    EXPECT_FALSE(layer->getLuckyGiftPending());
    EXPECT_EQ(scene->getChildByName(GameLayer::kLuckyGiftButtonName), nullptr);
    auto packs = childrenOf<GiftLayer>(scene);
    ASSERT_EQ(packs.size(), 1u);
    // Slot 11 of the gift table, whose packs use the GiftLuckyNode layout.
    EXPECT_EQ(packs[0]->slot, 11);
    EXPECT_EQ(packs[0]->getLocalZOrder(), 10001);
}

TEST_F(BonusEffectsTest, FinishedAnimationsAreTidiedByName) {
    start();
    fw::Armature* basin = layer->getBasinArmatures()[2];
    ASSERT_NE(basin, nullptr);
    // Shown by hand first, so that staying visible on Start and hiding on Complete can be told
    // apart.
    basin->setVisible(true);

    layer->movementCallback(basin, fw::MovementEventType::Start, "");
    EXPECT_TRUE(basin->isVisible());
    layer->movementCallback(basin, fw::MovementEventType::Complete, "");
    EXPECT_FALSE(basin->isVisible());
    // A finished basin is hidden but kept on the layer, unlike the one-off effects below.
    EXPECT_EQ(basin->getParent(), layer);

    // The first two are taken off the layer when they complete; "go" has to stay on it.
    for (const char* name : {"xiaochu1", "zhadan", "go"}) {
        fw::Armature* effect = fw::Armature::create(name);
        ASSERT_NE(effect, nullptr) << name;
        layer->addChild(effect);
        layer->movementCallback(effect, fw::MovementEventType::Complete, "");
        EXPECT_EQ(effect->getParent() == nullptr, std::string(name) != "go") << name;
    }
}

TEST_F(BonusEffectsTest, LevelDumpShowsTheLoadedItemAndWhereTheLuckyGiftIs) {
    // Gives one piece of item 3 and none of the others. It is set before the level starts, and the
    // click on item 3 below then loads the bomb.
    setFields([&](SaveFields& f) { f.itemCounts = {0, 0, 0, 1}; });
    startWithBoard();
    // Takes a new dump on each call, so the same line can be checked before, during and after the
    // flight.
    auto luckyGift = [this] { return layer->describeLevel()["luckyGift"]; };
    EXPECT_TRUE(layer->describeLevel()["itemBubble"].is_null());
    EXPECT_EQ(luckyGift(),
              (nlohmann::json{{"pending", false}, {"flying", false}, {"waiting", false}}));

    layer->itemClickButton(3);
    EXPECT_EQ(layer->describeLevel()["itemBubble"], Bomb);
    layer->addLuckyPoints(100);
    layer->beforeMakeFixedLucyGift();
    EXPECT_EQ(luckyGift(),
              (nlohmann::json{{"pending", true}, {"flying", true}, {"waiting", false}}));
    // When the icon lands, flying turns false and waiting true; pending stays true throughout, as
    // the gift has not been opened.
    advance(31);
    EXPECT_EQ(luckyGift(),
              (nlohmann::json{{"pending", true}, {"flying", false}, {"waiting", true}}));
}

TEST_F(BonusEffectsTest, FloatingFiguresStayBetweenTheRailsAndAddUpOrStackNeverRunningTogether) {
    start();
    // Three bounces off a member at the right wall add up in one figure; one at the left wall
    // has its own; a basin's figure (another kind) on the first spot goes above, not over it.
    const fw::Vec2 bounces[] = {{630, 400}, {626, 404}, {632, 398}, {5, 400}};
    for (fw::Vec2 point : bounces)
        layer->makeScoreUpFadeIn(point, 40, "Font/yxjm-zzzzzzz.png", 30, 43);
    layer->makeScoreUpFadeIn({630, 400}, 30, "Font/yxjm-zzzzzzz2.png", 26, 36);
    std::vector<fw::Rect> boxes;
    // A multiset, so a second figure with the same number would not go unnoticed.
    std::multiset<std::string> figures;
    for (fw::Node* child : layer->getChildren())
        if (auto* label = dynamic_cast<fw::LabelAtlas*>(child);
            label && label->getLocalZOrder() == 1001) {
            boxes.push_back(label->getBoundingBox());
            figures.insert(label->getString());
        }
    // The three bounces near x 630 add up to 3 * 40 = 120, the one at the left wall keeps its 40,
    // and the basin's 30 stays apart.
    EXPECT_EQ(figures, (std::multiset<std::string>{"120", "40", "30"}));
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Within a rounding of the rails.
        EXPECT_GE(boxes[i].getMinX(), 19.99f) << i;
        EXPECT_LE(boxes[i].getMaxX(), 620.01f) << i;
        // Comparing with earlier boxes only covers each pair once and never a box with itself.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << j;
    }
}

}  // namespace
