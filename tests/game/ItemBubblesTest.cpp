/*
 * Checks the four item bubbles of a level: how a button loads one and spends it from the stock,
 * and which bubbles a loaded one destroys. Loading is tested through taps and itemClickButton,
 * with the stock written by setFields before start(). For three of the items a test lays out a
 * board by hand, calls the layer's search for one cell and compares the cells it marks; the rocket
 * is fired for real, since its effect depends on the path it flies. Row numbers rise upward, and
 * odd rows sit half a bubble to the right of even ones.
 */
#include "GameScene/BoardGrid.h"
#include "GameScene/GameLayer.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/MaskLayer.h"

#include "scene/LabelAtlas.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using leveltest::kButtonSound;

// The index into these positions is also the index into itemCounts: 0 row clearer, 1 rocket, 2
// colour clearer, 3 bomb.
constexpr float kItemButtonX[4] = {125, 252, 379, 506};
constexpr float kItemButtonY = 59;

class ItemBubblesTest : public leveltest::LevelFixture {
protected:
    void pressItem(int index) { tap(kItemButtonX[index], kItemButtonY); }

    std::set<std::pair<int, int>> markedSet() const {
        auto cells = marked();
        return {cells.begin(), cells.end()};
    }
};

TEST_F(ItemBubblesTest, ItemButtonLoadsItsBubbleAndSpendsOneFromTheSavedStock) {
    const BubbleType loads[4] = {CleanRow, Rocket, SameColor, Bomb};
    for (int index = 0; index < 4; ++index) {
        setFields([&](SaveFields& f) { f.itemCounts = {2, 2, 2, 2}; });
        start();
        Bubble* replaced = layer->getShootBubble();
        // Without the extra reference the replaced bubble could be freed on leaving the layer, and
        // getParent below would read freed memory. The release after that check balances it.
        replaced->retain();  // to see where it went
        const fw::Vec2 shooter = replaced->getPosition();
        const int nextBefore = layer->getColorListIndex();
        pressItem(index);

        EXPECT_EQ(layer->getShootBubble()->getType(), loads[index]) << index;
        EXPECT_EQ(layer->getReadyBubble(), layer->getShootBubble());
        EXPECT_EQ(layer->getShootBubble()->getPosition(), shooter);
        EXPECT_EQ(layer->getShootBubble()->getTag(), -1) << "an item bubble carries no tag";
        EXPECT_EQ(replaced->getParent(), nullptr);
        replaced->release();
        EXPECT_EQ(layer->getColorListIndex(), nextBefore);
        EXPECT_EQ(fields().itemCounts[index], 1);
        EXPECT_EQ(stored().itemCounts[index], 1);
        EXPECT_EQ(layer->getItemCountLabels()[index]->getString(), "1");
        EXPECT_EQ(countSounds(kButtonSound), 1);

        // The board takes no touch for 0.8 s after loading.
        EXPECT_EQ(childrenOf<MaskLayer>(layer).size(), 1u);
        // At 60 frames a second 0.8 s is 48 frames: after 44 the mask must still be up, after 50
        // it must be gone.
        advance(44);
        EXPECT_EQ(childrenOf<MaskLayer>(layer).size(), 1u);
        advance(6);
        EXPECT_TRUE(childrenOf<MaskLayer>(layer).empty());
        // Empties the sound record so the next round counts its own click from zero.
        fw::AudioPlayer::getInstance()->clearRecord();
    }
}

TEST_F(ItemBubblesTest, ItemButtonsDoNothingWhileTheShooterIsBusyOrLoadedWithAnItem) {
    setFields([&](SaveFields& f) { f.itemCounts = {3, 3, 3, 3}; });
    start();
    // Busy: a finger aiming, then the shot it fired on its way.
    auto pressWhileBusy = [this](int busy) {
        ASSERT_EQ(layer->getTouchState(), busy);
        // Called directly rather than tapped, so the finger held on the board is not disturbed.
        layer->itemClickButton(3);
        EXPECT_EQ(layer->getShootBubble()->getType(), layer->getReadyBubble()->getType());
        EXPECT_LE(layer->getShootBubble()->getType(), Color10) << busy;
    };
    touchDown(320, 700);
    touchMove(320, 710);
    pressWhileBusy(kTouchAiming);
    touchUp(320, 710);
    pressWhileBusy(kTouchShooting);
    EXPECT_EQ(countSounds(kButtonSound), 0);
    EXPECT_EQ(fields().itemCounts, (SaveList<kItemBubbleCount>{3, 3, 3, 3}));

    ASSERT_TRUE(advanceUntil(
        [this] { return !layer->getIsShooting() && layer->getTouchState() == kTouchIdle; }, 600));
    layer->itemClickButton(3);
    // The bomb is already loaded, so this press is ignored: itemCounts[0] stays 3 and only the
    // press before it makes a sound.
    layer->itemClickButton(0);
    EXPECT_EQ(layer->getShootBubble()->getType(), Bomb);
    EXPECT_EQ(fields().itemCounts, (SaveList<kItemBubbleCount>{3, 3, 3, 2}));
    EXPECT_EQ(countSounds(kButtonSound), 1);
}

TEST_F(ItemBubblesTest, EmptyStockOffersTheItemPackAndSpendsNothing) {
    setFields([&](SaveFields& f) { f.itemCounts = {0, 1, 1, 1}; });
    start();
    const BubbleType loaded = layer->getShootBubble()->getType();
    pressItem(0);
    EXPECT_EQ(layer->getShootBubble()->getType(), loaded);
    EXPECT_EQ(fields().itemCounts, (SaveList<kItemBubbleCount>{0, 1, 1, 1}));
    auto packs = childrenOf<GiftLayer>(scene);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->slot, 15);
    EXPECT_EQ(packs[0]->getLocalZOrder(), 10000);
    EXPECT_EQ(countSounds(kButtonSound), 1);
}

TEST_F(ItemBubblesTest, IndexOutsideTheFourButtonsOnlyPlaysTheSound) {
    setFields([&](SaveFields& f) { f.itemCounts = {1, 1, 1, 1}; });
    start();
    const BubbleType loaded = layer->getShootBubble()->getType();
    // Just below, just above and far above the range 0 to 3; the sound still plays for them, hence
    // the count of 3.
    for (int index : {-1, 4, 1000}) layer->itemClickButton(index);
    EXPECT_EQ(layer->getShootBubble()->getType(), loaded);
    EXPECT_EQ(fields().itemCounts, (SaveList<kItemBubbleCount>{1, 1, 1, 1}));
    EXPECT_TRUE(childrenOf<GiftLayer>(scene).empty());
    EXPECT_EQ(countSounds(kButtonSound), 3);
}

TEST_F(ItemBubblesTest, BombReachesItsEighteenNeighboursAndNoFarther) {
    start();
    clearBoard();
    // Fills two rows more than the bomb reaches, above and below, so marking too far would show.
    fillRows(8, 16, Color1);
    put(12, 4, Bomb);
    layer->findBombSameBubble(12, 4);
    const auto cells = markedSet();
    // The bomb plus 18: five cells in row 12, four each in rows 11 and 13, three each in rows 10
    // and 14. (14, 5) is 60 px aside and about 103.9 px up, which makes 120 px, as far as (12, 6).
    EXPECT_EQ(cells.size(), 19u);
    // Row 12 reaches two cells either side (120 px), rows 11 and 13 two and a half, rows 10 and
    // 14 one and a half (about 103.9 px); rows 9 and 15 lie 155.9 px away.
    const std::set<std::pair<int, int>> expected = {
        {10, 3}, {10, 4}, {10, 5}, {11, 2}, {11, 3}, {11, 4}, {11, 5}, {12, 2}, {12, 3}, {12, 4},
        {12, 5}, {12, 6}, {13, 2}, {13, 3}, {13, 4}, {13, 5}, {14, 3}, {14, 4}, {14, 5}};
    EXPECT_EQ(cells, expected);
}

TEST_F(ItemBubblesTest, RowClearerClearsTheRowAboveItTouchesOrElseItsOwn) {
    struct Case {
        int row, col;
        std::vector<std::pair<int, int>> others;
        int clearedRow;
    };
    const Case cases[] = {
        {12, 0, {{12, 1}, {12, 5}}, 12},           // even row, column 0, only a bubble beside it
        {12, 3, {{13, 3}, {12, 7}, {13, 7}}, 13},  // even row: upper right is (13, 3)
        {12, 3, {{13, 2}, {13, 8}}, 13},           // even row: upper left is (13, 2)
        {13, 4, {{14, 5}, {14, 0}, {13, 8}}, 14},  // odd row: upper right is (14, 5)
        {13, 4, {{14, 3}, {13, 0}}, 13},           // (14, 3) is not above an odd row's (13, 4)
        {12, 9, {{12, 8}, {13, 8}}, 13},           // upper right (13, 9) lies off the board
    };
    start();
    for (const Case& c : cases) {
        clearBoard();
        for (auto [r, col] : c.others) put(r, col, Color2);
        put(c.row, c.col, CleanRow);
        // Marks the whole row, gaps included: in the first case (12, 5) goes although no bubble
        // links it to the others. The item's own cell is expected in all the cases.
        layer->findCleanRowBubble(c.row, c.col);
        std::set<std::pair<int, int>> expected = {{c.row, c.col}};
        for (auto [r, col] : c.others)
            if (r == c.clearedRow) expected.insert({r, col});
        EXPECT_EQ(markedSet(), expected) << c.row << "," << c.col;
    }
}

TEST_F(ItemBubblesTest, ColourClearerTakesTheGroupOfItsFirstUpperOrSideNeighbour) {
    struct Case {
        int row, col;
        std::vector<std::pair<std::pair<int, int>, BubbleType>> board;
        std::set<std::pair<int, int>> cleared;  // besides the item itself
    };
    // The search tries upper left, upper right, right, then left, and takes the first bubble it
    // finds. That bubble's group may still spread downward, as (12, 5) takes (11, 5) on the third
    // board.
    const Case cases[] = {
        // Upper left first: its lucky group goes, the colour group beside stays.
        {12,
         4,
         {{{13, 3}, Lucky}, {{14, 3}, Lucky}, {{13, 4}, Color2}, {{12, 5}, Color2}},
         {{13, 3}, {14, 3}}},
        // Odd row: upper left is (14, 4); without it, the upper right (14, 5).
        {13, 4, {{{14, 5}, Color3}, {{14, 6}, Color3}, {{13, 5}, Color1}}, {{14, 5}, {14, 6}}},
        // Nothing above: the right side, then the left.
        {12, 4, {{{12, 3}, Color1}, {{12, 5}, Color2}, {{11, 5}, Color2}}, {{12, 5}, {11, 5}}},
        {12, 0, {{{13, 0}, Color4}}, {{13, 0}}},  // upper left is off the board
        // Only lower neighbours: the item goes alone.
        {12, 4, {{{11, 3}, Color1}, {{11, 4}, Color1}}, {}},
    };
    start();
    for (const Case& c : cases) {
        clearBoard();
        for (auto [cell, kind] : c.board) put(cell.first, cell.second, kind);
        put(c.row, c.col, SameColor);
        layer->findColorSameBubble(c.row, c.col);
        std::set<std::pair<int, int>> expected = c.cleared;
        expected.insert({c.row, c.col});
        EXPECT_EQ(markedSet(), expected) << c.row << "," << c.col;
        layer->revertBubbleState();
    }
}

TEST_F(ItemBubblesTest, RocketFlyingUpDestroysWhatItsLowerLeftSquareTouchesWithoutScore) {
    setFields([&](SaveFields& f) { f.itemCounts = {0, 1, 0, 0}; });
    start();
    clearBoard();
    pressItem(1);
    // Waits out the mask that follows loading; a touch before that would not fire.
    advance(50);
    // Measured before the shot, while the rocket still sits at the shooter. It is fired straight
    // up, so its left edge stays the left edge of the path.
    const fw::Rect rocket = layer->getShootBubble()->getBoundingBox();
    const fw::Rect path(rocket.origin.x, 0, 20, 2000);
    auto inPath = [&](int r, int c) {
        const fw::Vec2 centre = layer->getPostionByRowAndCol(r, c);
        // A cell is hit when its 60 px square meets the 20 px strip, so its centre lies between 30
        // px left and 50 px right of the strip's left edge. Centres in a row are 60 px apart, so a
        // row can have two cells in the path.
        return path.intersectsRect(fw::Rect(centre.x - 30, centre.y - 30, 60, 60));
    };
    // A column of bubbles across the path hangs from the top row; one more hangs beside it.
    const int top = layer->getRowCount() - 1;
    fillRows(top, top, Color1);
    std::vector<std::pair<int, int>> column;
    for (int r = top - 1; r >= top - 2; --r)
        for (int c = 0; c < 10; ++c)
            if (board::isPlayable(r, c) && inPath(r, c))
                column.push_back({r, c}), put(r, c, Color2);
    // Ends as the leftmost column of that row the rocket does not touch, so the hit itself does
    // not destroy this bubble.
    int side = 0;
    while (inPath(top - 2, side)) ++side;
    put(top - 2, side, Color3);
    // With an empty column the loop below would check nothing and pass.
    ASSERT_FALSE(column.empty());

    touchDown(320, 900);
    touchMove(320, 900);
    touchUp(320, 900);
    ASSERT_TRUE(advanceUntil([this] { return !layer->getIsShooting(); }, 200));
    for (auto [r, c] : column) EXPECT_EQ(type(r, c), 0) << r << "," << c;
    for (int c = 0; c < 10; ++c) {
        if (!inPath(top, c)) {
            EXPECT_EQ(type(top, c), Color1) << "off the path, " << c << " stays";
        }
    }
    EXPECT_EQ(type(top - 2, side), 0) << "cut loose, it falls into the stage";
    // The destroyed bubbles bring no points, yet the shot still counts as one combo.
    EXPECT_EQ(scene->itemLayer->score, 0);
    EXPECT_EQ(layer->getComboCount(), 1);
    EXPECT_EQ(layer->getLuckyPoints(), 0);
}

}  // namespace
