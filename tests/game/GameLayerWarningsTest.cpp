// What the level warns of: the losing line lights up as the board comes within two rows of it,
// the aiming guide marks exactly the shots that would come to rest below it, and the counter and
// the loaded bubble say when the next shot is the last chance.
#include "GameScene/BoardGrid.h"
#include "GameScene/GameOverLayer.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"

#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kAimLineTag = 999;

class GameLayerWarningsTest : public leveltest::LevelFixture {
protected:
    bool lineWarns() const {
        return layer->getLosingLine()->getPictureName() == "GameScene/losing_line_warn.png";
    }

    // Whether the aiming guide now marks a losing shot.
    bool aimMarksALoss() const {
        fw::Node* line = layer->getChildByTag(kAimLineTag);
        if (!line) return false;
        for (fw::Node* part : line->getChildren()) {
            auto* sprite = dynamic_cast<fw::Sprite*>(part);
            if (sprite && sprite->getPictureName() == "GameScene/losing_aim.png") return true;
        }
        return false;
    }

    // Fires at a point and waits until the next bubble is in the shooter.
    void fire(fw::Vec2 at) {
        touchDown(at.x, at.y);
        touchMove(at.x, at.y);
        touchUp(at.x, at.y);
        ASSERT_TRUE(advanceUntil(
            [this] { return !layer->getIsShooting() && layer->getTouchState() == kTouchIdle; },
            600));
    }

    bool lastShotShown() const {
        return layer->getLastShotCaption()->isVisible() && layer->getLastShotGlow()->isVisible();
    }
};

TEST_F(GameLayerWarningsTest, TheLineWarnsWhileTheLowestBubbleIsWithinTwoRowsOfIt) {
    start();
    EXPECT_FLOAT_EQ(layer->getLosingLine()->getPositionY(), 340);
    EXPECT_FALSE(lineWarns()) << "the level's board starts far above it";
    // rows stand 30·√3 apart: row 5's centre is 76.8 above the line, row 6's 128.8
    for (int lowest : {3, 5, 6, 9, 4}) {
        clearBoard();
        fillRows(lowest, 10, Color1);
        layer->showLosingLine();
        EXPECT_EQ(lineWarns(), lowest <= 5) << lowest;
    }
    clearBoard();
    layer->showLosingLine();
    EXPECT_FALSE(lineWarns()) << "an empty board";
}

TEST_F(GameLayerWarningsTest, AClearingShotThatTakesTheLowRowAwayQuietsTheLine) {
    start();
    clearBoard();
    fillRows(6, 10, Color1);
    put(5, 4, Color2);
    put(5, 5, Color2);
    layer->showLosingLine();
    ASSERT_TRUE(lineWarns());
    layer->getShootBubble()->setType(Color2);
    fire(layer->getPostionByRowAndCol(5, 4));
    for (int c = 0; c < 10; ++c) EXPECT_EQ(type(4, c) + type(5, c), 0) << "cleared: " << c;
    EXPECT_FALSE(lineWarns());
}

TEST_F(GameLayerWarningsTest, TheGuideMarksExactlyTheAimsThatWouldComeToRestBelowTheLine) {
    // A board whose lowest row (4) lies just above the line, with a gap in column 4.
    auto lay = [this] {
        start();
        clearBoard();
        fillRows(4, 10, Color1);
        for (int r = 4; r <= 5; ++r) layer->removeBubble(r, 4);
        layer->getShootBubble()->setType(Color2);
    };
    int marked = 0, unmarked = 0;
    for (fw::Vec2 at :
         {fw::Vec2(320, 700), fw::Vec2(290, 700), fw::Vec2(260, 600), fw::Vec2(100, 300),
          fw::Vec2(600, 260), fw::Vec2(330, 1000), fw::Vec2(20, 400), fw::Vec2(500, 900)}) {
        SCOPED_TRACE(::testing::Message() << at.x << " " << at.y);
        lay();
        touchDown(at.x, at.y);
        touchMove(at.x, at.y);
        const bool warned = aimMarksALoss();
        (warned ? marked : unmarked)++;
        touchUp(at.x, at.y);
        ASSERT_TRUE(advanceUntil([this] { return !layer->getIsShooting(); }, 600));
        EXPECT_EQ(warned, !childrenOf<GameOverLayer>(scene).empty());
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(unmarked, 0);
}

TEST_F(GameLayerWarningsTest, TheLastShotIsMarkedUntilMoreShotsAreTaken) {
    start();
    layer->setShotsLeft(1);
    EXPECT_FALSE(lastShotShown());
    fire({320, 700});
    EXPECT_EQ(layer->getShotsLeft(), 0);
    EXPECT_TRUE(lastShotShown());
    EXPECT_NE(layer->getShotsLabel()->getColor(), (fw::Color3B{255, 255, 255}));

    // the last shot flies and brings the offer; the marks stay while it is open
    touchDown(320, 700);
    touchMove(320, 700);
    touchUp(320, 700);
    advance();
    ASSERT_EQ(childrenOf<GiftLayer>(scene).size(), 1u);
    EXPECT_TRUE(lastShotShown());
    EXPECT_EQ(layer->getShotsLabel()->getString(), "0");
    ASSERT_TRUE(advanceUntil([this] { return !layer->getIsShooting(); }, 600));
    click(tags::gift::kTake);
    EXPECT_EQ(layer->getShotsLeft(), 10);
    EXPECT_FALSE(lastShotShown());
    EXPECT_EQ(layer->getShotsLabel()->getColor(), (fw::Color3B{255, 255, 255}));
}

TEST_F(GameLayerWarningsTest, ShotsLeftOverAtTheEndAreNoLastShot) {
    start();
    layer->setShotsLeft(2);
    layer->dropWholeBoard();
    layer->setShotsLeft(0);
    EXPECT_FALSE(lastShotShown());
}

}  // namespace
