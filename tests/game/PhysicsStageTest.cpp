/*
 * Plays the falling half of a level in its Box2D world: bubbles drop into five basins, score
 * there, and the level ends once the last of them has settled. A test calls start(), then puts
 * bubbles in with drop() or clears the board with boardGone(), and runs frames until the layer
 * reports a landing or a result. The layer's list of landings only grows during a level, so
 * helpers compare its length before and after. The end of a level runs in two phases, first
 * waiting for bubbles to settle and sending the leftover shots, then waiting again before the
 * result.
 */
#include "GameScene/GameOverLayer.h"
#include "RecordingRenderer.h"
#include "StageFixture.h"

#include "anim/Particles.h"
#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using stagetest::kBubbleTag;
using Landing = std::pair<int, int>;

constexpr int kFramesPerSecond = 60;

// The helpers work on the layer that start() builds, so a test calls start() before any of them.
class PhysicsStageTest : public stagetest::StageFixture {
protected:
    // Drops a bubble just above the floor and runs until it has landed.
    Landing land(float x, BubbleType type = Color1) {
        // The length is noted first so that an earlier landing is not taken for this one.
        const size_t before = layer->getBasinLandings().size();
        drop(type, fw::Vec2(x, 120));
        EXPECT_TRUE(advanceUntil([&] { return layer->getBasinLandings().size() > before; }, 120));
        // Calling back() on an empty list is undefined, hence the pair of -1. After a time-out the
        // list may still end with an older landing, but the expectation above has then already
        // failed.
        return layer->getBasinLandings().empty() ? Landing{-1, -1}
                                                 : layer->getBasinLandings().back();
    }

    // The board has dropped: the end of the level begins.
    void boardGone(int shotsLeft) {
        // Empties the cells before the board is dropped, so no board bubble falls and scores: only
        // the leftover shots can still land.
        for (int r = 0; r < GameLayer::kRows; ++r)
            for (int c = 0; c < GameLayer::kCols; ++c) layer->removeBubble(r, c);
        layer->setShotsLeft(shotsLeft);
        layer->dropWholeBoard();
    }

    // Frames until the level shows a result (-1 if none within `limit`).
    int framesToResult(int limit) {
        // A frame runs before the first look, so the smallest answer is 1, even for a result that
        // was already there.
        for (int frame = 1; frame <= limit; ++frame) {
            advance();
            if (!result().empty()) return frame;
        }
        return -1;
    }
};

TEST_F(PhysicsStageTest, WorldIsBoundByTheScreenWithFourDividersOnTheFloor) {
    start();
    std::set<std::pair<float, float>> edgeEnds, dividers;
    int boundaries = 0;
    for (b2Body* body = layer->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        // Bodies with a node are bubbles; those without one make up the fixed world.
        if (nodeOf(body)) continue;
        EXPECT_EQ(body->GetType(), b2_staticBody);
        const b2Fixture* fixture = body->GetFixtureList();
        // The first fixture is enough to tell the two kinds apart: the boundary is one body made
        // of edges, and anything else is a divider.
        if (fixture->GetType() == b2Shape::e_edge) {
            ++boundaries;
            for (; fixture; fixture = fixture->GetNext()) {
                const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
                EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f);
                EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0);
                // The world measures in units of 32 pixels, so the ends are multiplied back into
                // pixels. The set merges corners shared by two edges.
                for (const b2Vec2& end : {edge->m_vertex1, edge->m_vertex2})
                    edgeEnds.insert({end.x * 32, end.y * 32});
            }
        } else {
            const b2Vec2 at = body->GetPosition();
            dividers.insert({at.x * 32, at.y * 32});
        }
    }
    EXPECT_EQ(boundaries, 1);
    // Only the end points are compared, not which of them are joined. Whole pixel numbers divided
    // by 32 are exact in a float, so comparing them without a tolerance works.
    const std::set<std::pair<float, float>> corners = {
        {0, 0}, {640, 0}, {0, 1136}, {640, 1136}, {20, 1136}, {20, 0}, {620, 1136}, {620, 0}};
    EXPECT_EQ(edgeEnds, corners);
    EXPECT_EQ(dividers,
              (std::set<std::pair<float, float>>{{145, 45}, {265, 45}, {375, 45}, {495, 45}}));
}

TEST_F(PhysicsStageTest, LandingScoresItsBasinAndPlaysTheBasinsEffects) {
    start();
    // The x values fall between the dividers at 145, 265, 375 and 495: 80 lies left of all four
    // and lands in basin 0, 320 lies between 265 and 375 and lands in basin 2.
    const struct {
        float x;
        int basin, score;
        fw::Vec2 effectAt;
    } cases[] = {{80, 0, 10, {59, 137}},
                 {200, 1, 20, {182, 114}},
                 {320, 2, 40, {318, 137}},
                 {440, 3, 20, {456, 119}},
                 {560, 4, 10, {585, 99}}};
    int expectedScore = 0;
    for (const auto& c : cases) {
        const size_t effects = layer->getBasinParticles().size();
        const size_t children = layer->getChildrenCount();
        EXPECT_EQ(land(c.x), Landing(c.basin, c.score)) << c.x;
        expectedScore += c.score;
        EXPECT_EQ(score(), expectedScore);
        EXPECT_TRUE(layer->getBasinArmatures()[static_cast<size_t>(c.basin)]->isVisible());
        EXPECT_TRUE(
            layer->getBasinArmatures()[static_cast<size_t>(c.basin)]->getAnimation()->isPlaying());
        // Has to hold before the lines below take the last element of the lists.
        ASSERT_EQ(layer->getBasinParticles().size(), effects + 1);
        fw::ParticleBatch* batch = layer->getBasinParticleBatches().back();
        EXPECT_EQ(batch->getPosition(), c.effectAt);
        EXPECT_EQ(batch->getLocalZOrder(), 50);
        EXPECT_EQ(layer->getBasinParticles().back()->getParent(), batch);
        EXPECT_TRUE(layer->getBasinParticles().back()->isActive());
        // The bubble and its body are gone; the effect and the floating figure came instead.
        EXPECT_TRUE(fallingBubbles().empty());
        // The count was taken before the drop, and the bubble has come and gone since, so the two
        // extra children are the particle batch and the figure.
        EXPECT_EQ(layer->getChildrenCount(), children + 2);
        int figures = 0;
        for (fw::Node* child : layer->getChildren())
            if (auto* label = dynamic_cast<fw::LabelAtlas*>(child))
                figures += label->getString() == std::to_string(c.score) &&
                           label->getLocalZOrder() == 1001;
        EXPECT_EQ(figures, 1);
        // Without this wait the old figure would still be among the children counted for the next
        // case and would spoil its sum.
        advance(40);  // the figure floats away
    }
}

TEST_F(PhysicsStageTest, ABasinsAnimationEndingLetsGoOfTheOldestEffectWhichStaysOnTheLayer) {
    start();
    land(320);
    land(320);
    // A copy, because the callback below changes the layer's own list.
    const std::vector<fw::ParticleBatch*> batches = layer->getBasinParticleBatches();
    ASSERT_EQ(batches.size(), 2u);
    // Called directly in place of waiting for the animation. Both effects belong to basin 2, so
    // the order in the list decides which one is let go: the first.
    layer->movementCallback(layer->getBasinArmatures()[2], fw::MovementEventType::Complete, "");
    EXPECT_EQ(layer->getBasinParticleBatches(), (std::vector<fw::ParticleBatch*>{batches[1]}));
    EXPECT_EQ(batches[0]->getParent(), layer) << "the effect stays until the level ends";
}

TEST_F(PhysicsStageTest, OnlyLandingEffectsThatHavePlayedOutAreTakenOff) {
    start();
    land(320);
    fw::ParticleSystem* spent = layer->getBasinParticles().back();
    fw::Node* spentBatch = spent->getParent();
    // Both conditions are needed: a system stops emitting while its last particles are still in
    // flight, and only when those are gone has the effect played out.
    ASSERT_TRUE(advanceUntil(
        [spent] { return !spent->isActive() && spent->getParticleCount() == 0; }, 600));
    // A fresh effect beside the spent one, so the clean-up has something it must leave alone.
    land(200);
    fw::ParticleSystem* live = layer->getBasinParticles().back();
    layer->removeSpentLandingEffects();
    EXPECT_EQ(layer->getBasinParticles(), (std::vector<fw::ParticleSystem*>{live}));
    EXPECT_EQ(spentBatch->getParent(), nullptr);
    EXPECT_EQ(live->getParent()->getParent(), layer);
    // The batch has to leave this list along with the particle list, or the layer would go on
    // holding an effect it has taken off.
    for (fw::ParticleBatch* batch : layer->getBasinParticleBatches()) EXPECT_NE(batch, spentBatch);
}

TEST_F(PhysicsStageTest, BasinScoreFollowsTheSavedCornucopiaLevelAndTheDoubleItem) {
    start();
    // Basin 2 is worth 40 at level 0, and level 2 makes that 60. A level of -3 counts as 0, and 99
    // stops at 200. The double item comes after the bonus: 60 becomes 120.
    const struct {
        int cornucopiaLevel;
        bool doubled;
        int score;
    } cases[] = {{0, false, 40},   {2, false, 60}, {-3, false, 40},
                 {99, false, 200}, {2, true, 120}, {0, true, 80}};
    for (const auto& c : cases) {
        // Changed between landings without a new start(), so the level and the flag must be read
        // when a bubble lands and not when the stage is built.
        playertest::setFields([&c](SaveFields& f) { f.cornucopiaLevel = c.cornucopiaLevel; });
        config->levelItemChosen[1] = c.doubled;
        const int before = score();
        EXPECT_EQ(land(320).second, c.score) << c.cornucopiaLevel << " " << c.doubled;
        EXPECT_EQ(score() - before, c.score);
    }
}

TEST_F(PhysicsStageTest, LuckyBubbleOpensTheGiftPackOnceItsScoreIsCounted) {
    start();
    int scoreAtGift = -1;
    // Declared ahead of the sink because the lambda calls it; it is filled with the sink that was
    // in place before.
    fw::LogSink previous;
    previous = fw::setLogSink([&](const std::string& line) {
        // The score is read at the moment the request is logged. 80 is 40 for the plain bubble and
        // 40 for the lucky one; a request made too early would see 40.
        if (line.find("gift pack 11 requested") != std::string::npos) scoreAtGift = score();
        previous(line);
    });
    land(320, Color4);
    EXPECT_EQ(scoreAtGift, -1);
    land(320, Lucky);
    // The lambda refers to local variables, so it must be taken out before the test returns.
    fw::setLogSink(previous);
    EXPECT_EQ(scoreAtGift, 80);
    EXPECT_EQ(countLogLines("sprite:11"), 1);
    EXPECT_EQ(countLogLines("sprite:4"), 1);
    EXPECT_EQ(countLogLines("removeBalltag:100"), 2);
}

TEST_F(PhysicsStageTest, LooseBoardBubblesBecomeFallingBodiesWhereTheyAre) {
    start();
    std::vector<Bubble*> loose, held;
    for (auto& row : layer->getBubbles()) {
        for (Bubble* bubble : row) {
            if (!bubble) continue;
            const bool keep = bubble->getPositionX() > 320;
            // The pass mark decides who stays: bubbles right of x 320 are marked and held, the
            // rest count as loose.
            bubble->setIsPass(keep);
            (keep ? held : loose).push_back(bubble);
        }
    }
    // Both groups must have members, or the loops below would pass without checking anything.
    ASSERT_FALSE(loose.empty());
    ASSERT_FALSE(held.empty());
    std::vector<fw::Vec2> from;
    // Noted before the bodies are made, so that a bubble shifted while it gets its body would be
    // noticed.
    for (Bubble* bubble : loose) from.push_back(bubble->getPosition());
    layer->addBox2dBody();
    for (Bubble* bubble : loose) {
        ASSERT_NE(bodyOf(bubble), nullptr);
        EXPECT_EQ(bodyOf(bubble)->GetType(), b2_dynamicBody);
        EXPECT_EQ(bubble->getParent(), layer);
    }
    for (Bubble* bubble : held) EXPECT_EQ(bodyOf(bubble), nullptr);
    int onBoard = 0;
    for (auto& row : layer->getBubbles())
        for (Bubble* bubble : row) onBoard += bubble != nullptr;
    // The loose bubbles must also have left their cells, or the board would still count them as
    // its own.
    EXPECT_EQ(onBoard, static_cast<int>(held.size()));
    advance(10);
    for (size_t i = 0; i < loose.size(); ++i) {
        EXPECT_LT(loose[i]->getPositionY(), from[i].y);
        // Loose bubbles get no sideways push, so after ten frames x may differ by no more than
        // half a pixel.
        EXPECT_NEAR(loose[i]->getPositionX(), from[i].x, 0.5f);
    }
}

TEST_F(PhysicsStageTest, WithNoShotsLeftTheResultComesJustOverTwoAndAHalfSecondsAfterSettling) {
    start();
    boardGone(0);
    const size_t children = layer->getChildrenCount();
    advance();
    // With no shots and no falling bubbles there is nothing to wait for, so the first phase ends
    // within one frame.
    EXPECT_TRUE(layer->getIsResidueSent());
    const int frames = framesToResult(400);
    // 150 frames are two and a half seconds at 60 a second; two more are allowed for the frames on
    // which the phases change.
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 152);
    EXPECT_EQ(result(), "lost");
    EXPECT_LE(layer->getChildrenCount(), children);
    // The level has stopped: nothing in the stage moves any more.
    Bubble* late = drop(Color1, fw::Vec2(320, 600));
    advance(30);
    EXPECT_FLOAT_EQ(late->getPositionY(), 600);
}

TEST_F(PhysicsStageTest, LeftoverShotsCycleThroughNineColoursAndForceRows) {
    start();
    // Twelve shots are more than the nine colours, so the last three must begin the cycle again.
    boardGone(12);
    // A shot's first step carries its push: the velocity then tells which force row it had.
    std::vector<int> types;
    std::vector<float> pushX;
    std::set<Bubble*> seen;
    std::vector<Bubble*> fresh;
    for (int frame = 0; frame < 120 && types.size() < 12; ++frame) {
        advance();
        // These were first seen one frame ago and have had exactly one step. They are read before
        // the new ones are collected, since a bubble seen in this frame has not been pushed yet.
        for (Bubble* bubble : fresh) {
            const b2Body* body = bodyOf(bubble);
            // Force is mass times the speed gained, divided by the time, so mass times velocity
            // over 0.03 gives back the push that was set.
            pushX.push_back(body->GetLinearVelocity().x * body->GetMass() / 0.03f);
        }
        fresh.clear();
        for (Bubble* bubble : fallingBubbles()) {
            if (!seen.insert(bubble).second) continue;
            EXPECT_EQ(bubble->getPosition(), fw::Vec2(320, 180));
            types.push_back(bubble->getType());
            fresh.push_back(bubble);
        }
    }
    // The loop stops as soon as the twelfth shot is seen, so that one still needs a frame before
    // its push can be read.
    advance();
    for (Bubble* bubble : fresh) {
        const b2Body* body = bodyOf(bubble);
        pushX.push_back(body->GetLinearVelocity().x * body->GetMass() / 0.03f);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}));
    const CsvTable& forces = config->box2dSendBubbleConfigTable;
    ASSERT_EQ(pushX.size(), 12u);
    // Shot 9, the tenth, must use row 0 again, as 9 % 9 is 0.
    for (size_t i = 0; i < pushX.size(); ++i)
        EXPECT_NEAR(pushX[i], std::atof(forces.at(i % 9).at("sendForceX").c_str()), 1) << i;
    EXPECT_EQ(layer->getShotsLeft(), 0);
    EXPECT_EQ(layer->getShotsLabel()->getString(), "0");
}

TEST_F(PhysicsStageTest, OnlyBubblesRestingBetweenTheBasinsAndTheBoardHoldUpTheEnd) {
    // The limit lies at 1000 and does not belong to the range: a bubble at 999 holds up the end,
    // and one at 1000 does not.
    const struct {
        float y;
        bool holds;
    } cases[] = {{1050, false}, {1000, false}, {999, true}, {600, true}};
    for (const auto& c : cases) {
        start();
        boardGone(0);
        // A static body stays where it is put, so the height under test does not change during the
        // frame.
        drop(Color2, fw::Vec2(320, c.y), b2_staticBody);
        advance();
        EXPECT_EQ(layer->getIsResidueSent(), !c.holds) << c.y;
    }
}

TEST_F(PhysicsStageTest, BubbleThatNeverSettlesHoldsEachPhaseOfTheEndForTwentySecondsAtMost) {
    start();
    boardGone(0);
    drop(Color2, fw::Vec2(320, 600), b2_staticBody);
    // Twenty seconds are 1200 frames. At 1198 the phase must still be waiting, and at 1201 it must
    // have given up and said so once.
    advance(20 * kFramesPerSecond - 2);
    EXPECT_FALSE(layer->getIsResidueSent());
    EXPECT_EQ(countLogLines("still moving"), 0);
    advance(3);
    EXPECT_TRUE(layer->getIsResidueSent());
    EXPECT_EQ(countLogLines("still moving"), 1);
    // The bubble is still there, so the second phase also runs its full twenty seconds. The limit
    // of 21 leaves room for the result to come a little late.
    const int frames = framesToResult(21 * kFramesPerSecond);
    EXPECT_NEAR(frames, 20 * kFramesPerSecond, 3);
    EXPECT_EQ(countLogLines("still moving"), 2);
}

TEST_F(PhysicsStageTest, ScoreEqualToTheFirstThresholdLosesAndOneMoreWins) {
    // Taken from the level's row, so the test stays at the edge of the threshold when the table
    // changes.
    const int first =
        std::atoi(config->modeSetSingleTable.at(stagetest::kLevel).at("ScorePct1").c_str());
    const struct {
        int score;
        const char* result;
    } cases[] = {{0, "lost"}, {first, "lost"}, {first + 1, "won"}};
    for (const auto& c : cases) {
        start();
        // No shots are left and the board is empty, so nothing lands afterwards and this score is
        // the one judged.
        scene->itemLayer->score = c.score;
        boardGone(0);
        EXPECT_GT(framesToResult(200), 0);
        EXPECT_EQ(result(), c.result) << c.score;
        // There is no such layer after a win, so the loop then has nothing to check; the result
        // above has already covered that case.
        for (const GameOverLayer* lost : fwtest::childrenOf<GameOverLayer>(scene))
            EXPECT_EQ(lost->reason, LostReason::FirstStarNotPassed) << c.score;
    }
}

TEST_F(PhysicsStageTest, DumpShowsTheFallingBubblesAndEveryLandingSoFar) {
    start();
    Bubble* bubble = drop(Color3, fw::Vec2(330, 400));
    bubble->setTouchCount(2);
    nlohmann::json level = layer->describeLevel();
    ASSERT_EQ(level["fallingBubbles"].size(), 1u);
    EXPECT_EQ(level["fallingBubbles"][0]["type"], 3);
    EXPECT_EQ(level["fallingBubbles"][0]["x"], 330);
    EXPECT_EQ(level["fallingBubbles"][0]["y"], 400);
    EXPECT_EQ(level["fallingBubbles"][0]["touchCount"], 2);
    EXPECT_EQ(level["landings"], nlohmann::json::array());
    // The bubble at x 330 falls into basin 2 for 40. It must land before the next is dropped,
    // because the dump lists landings in the order they happened.
    ASSERT_TRUE(advanceUntil([&] { return !layer->getBasinLandings().empty(); }, 200));
    land(80);
    level = layer->describeLevel();
    EXPECT_EQ(level["fallingBubbles"], nlohmann::json::array());
    EXPECT_EQ(level["landings"],
              nlohmann::json::parse(R"([{"basin":2,"score":40},{"basin":0,"score":10}])"));
}

TEST_F(PhysicsStageTest, DebugViewDrawsTheWorldOnlyWhenTheEngineAsksForIt) {
    start();
    drop(Color1, fw::Vec2(320, 600));
    for (bool on : {false, true}) {
        fw::Engine::getInstance()->setDebugDraw(on);
        fwtest::RecordingRenderer renderer;
        layer->draw(&renderer, fw::Transform::identity(), 0);
        // One command is queued whether the debug view is on or off; what it draws is decided when
        // it runs.
        EXPECT_EQ(renderer.pendingCustomCommands(), 1u);
        // Lines the layer has drawn by itself are counted before the flush, so the difference is
        // what the debug view adds.
        const int layerLines = renderer.lines;
        renderer.flushCustomCommands();
        // Four edges, four dividers and a bubble with its axes, at the least.
        if (on)
            EXPECT_GE(renderer.lines - layerLines, 12);
        else
            EXPECT_EQ(renderer.lines, layerLines);
    }
    // The engine is shared by all tests in the program, so the setting must not stay on for those
    // that follow.
    fw::Engine::getInstance()->setDebugDraw(false);
}

// One clearing shot, the four held bubbles drop, the leftover shots fly in, the result shows.
TEST_F(PhysicsStageTest, ScriptedLevelPlayedToItsEndRepeatsExactly) {
    config->ballListTable.push_back({{"ColorList", "1#1"}});
    // The new list has to be added first: its id is 10000 plus the size of the table, so if it
    // becomes the fifth row the level names 10005.
    config->modeSetSingleTable.at(stagetest::kLevel)["BallList"] =
        std::to_string(10000 + config->ballListTable.size());
    struct Run {
        std::vector<Landing> landings;
        int score;
        std::string result;
        size_t droppedAndLeftOver;
        // Compares every member, so one landing in another order or basin is enough to make two
        // runs differ.
        bool operator==(const Run&) const = default;
    };
    auto play = [this] {
        // Each run builds the level anew, so the second one begins from the same state as the
        // first.
        start();
        touchDown(320, 700);
        touchMove(320, 700);
        touchUp(320, 700);
        EXPECT_TRUE(advanceUntil([this] { return layer->getIsAllFalling(); }, 600));
        // Taken at the moment the whole board begins to fall: bubbles in the air plus shots still
        // to be sent. Each of them must land exactly once, so this number has to equal the
        // landings at the end.
        const size_t dropped = fallingBubbles().size() + static_cast<size_t>(layer->getShotsLeft());
        EXPECT_GT(framesToResult(60 * kFramesPerSecond), 0);
        return Run{layer->getBasinLandings(), score(), result(), dropped};
    };
    const Run first = play();
    const Run second = play();
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.landings.size(), first.droppedAndLeftOver);
    // Two runs that both ended without a result would also be equal, so the result itself is
    // checked as well.
    EXPECT_NE(first.result, "");
}

}  // namespace
