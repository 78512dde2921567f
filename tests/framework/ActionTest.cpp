/*
 * Runs actions on a node of a running scene, one headless frame at a time, and checks where the
 * node ends up and on which frame. Time is counted in frames of 1/60 second, so 0.1 seconds is 6
 * frames and 0.5 seconds is 30. Timed tests either wait until the node is idle or advance a fixed
 * number of frames, then read the node.
 */
#include "HeadlessTest.h"
#include "ProbeNodes.h"

#include "actions/Action.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

namespace {

class ActionTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = fw::Scene::create();
        runScene(scene_);
        node_ = fw::Node::create();
        scene_->addChild(node_);
    }
    // Frames until the node has no running action (at most `limit`).
    int framesUntilIdle(int limit = 600) {
        // The check follows the step, so the result counts the frames that ran, including the one
        // that ended the last action.
        for (int frame = 1; frame <= limit; ++frame) {
            advance();
            if (node_->getNumberOfRunningActions() == 0) return frame;
        }
        // An action that never ends, such as RepeatForever, gives -1 instead of hanging the test.
        return -1;
    }
    fw::Scene* scene_ = nullptr;
    fw::Node* node_ = nullptr;
};

TEST_F(ActionTest, TimedActionsEndExactlyOnTheirValuesAfterTheirDuration) {
    struct Case {
        const char* name;
        // A factory, so that the action is made on its case's turn; frames run by earlier cases
        // drain the autorelease pool.
        std::function<fw::Action*()> make;
        std::function<float(fw::Node*)> read;
        float expected;
    };
    const Case cases[] = {
        {"move to",
         [] {
             return fw::MoveTo::create(0.5f, {100, 40});
         },
         [](fw::Node* n) { return n->getPositionX(); }, 100},
        {"move by",
         [] {
             return fw::MoveBy::create(0.5f, {0, -30});
         },
         [](fw::Node* n) { return n->getPositionY(); }, 10},
        {"scale to", [] { return fw::ScaleTo::create(0.5f, 2.5f); },
         [](fw::Node* n) { return n->getScale(); }, 2.5f},
        {"rotate by", [] { return fw::RotateBy::create(0.5f, 270); },
         [](fw::Node* n) { return n->getRotation(); }, 300},
        {"fade out", [] { return fw::FadeOut::create(0.5f); },
         [](fw::Node* n) { return static_cast<float>(n->getOpacity()); }, 0},
        {"fade to", [] { return fw::FadeTo::create(0.5f, 100); },
         [](fw::Node* n) { return static_cast<float>(n->getOpacity()); }, 100},
    };
    for (const Case& c : cases) {
        // The relative cases build on these values: y 40 moved by -30 gives 10, and rotation 30
        // turned by 270 gives 300. Resetting them keeps the cases independent of their order.
        node_->setPosition({20, 40});
        node_->setScale(1);
        node_->setRotation(30);
        node_->setOpacity(255);
        node_->runAction(c.make());
        // Exactly 30 frames: rounding in the summed frame times may neither cut the last frame nor
        // add one.
        EXPECT_EQ(framesUntilIdle(), 30) << c.name;
        EXPECT_FLOAT_EQ(c.read(node_), c.expected) << c.name;
    }
}

// Thirty frames are half of the one-second move, so x is half of 60.
TEST_F(ActionTest, MoveHalfwayIsHalfTheWay) {
    node_->runAction(fw::MoveTo::create(1, {60, 0}));
    advance(30);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
}

// The fade in starts from opacity 0 and must reach 255, not return to the value it found when it
// started.
TEST_F(ActionTest, FadeInAfterFadeOutRestoresFullOpacity) {
    node_->runAction(fw::Sequence::create({fw::FadeOut::create(0.1f), fw::FadeIn::create(0.1f)}));
    advance(6);
    EXPECT_EQ(node_->getOpacity(), 0);
    advance(6);
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(ActionTest, SequenceHandsTheRestOfAFrameToTheNextAction) {
    int calledOnFrame = 0;
    int frame = 0;
    node_->runAction(fw::Sequence::create({fw::DelayTime::create(0.25f),
                                           fw::CallFunc::create([&] { calledOnFrame = frame; }),
                                           fw::MoveBy::create(0.25f, {30, 0})}));
    for (frame = 1; frame <= 16; ++frame) advance();
    EXPECT_EQ(calledOnFrame, 15) << "the call comes in the frame the delay ends";
    // Frame 16 is the first frame of the move: 30 units over 15 frames is 2 a frame. A call that
    // cost a frame of its own would leave x at 0.
    EXPECT_NEAR(node_->getPositionX(), 2, 1e-3);
    // One of the move's 15 frames has already run.
    EXPECT_EQ(framesUntilIdle(), 14);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
}

// The second move must read its start when its turn comes. Had it taken the start when the
// sequence began, x would fall back to 0 instead of staying at 50.
TEST_F(ActionTest, SequenceStartsEachMoveFromWherePreviousOneEnded) {
    node_->runAction(fw::Sequence::create(
        {fw::MoveTo::create(0.1f, {50, 0}), fw::MoveBy::create(0.1f, {0, 20})}));
    framesUntilIdle();
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 20);
}

TEST_F(ActionTest, SpawnIsDoneWhenItsLongestActionIs) {
    node_->runAction(
        fw::Spawn::create({fw::MoveBy::create(0.1f, {10, 0}), fw::FadeOut::create(0.5f)}));
    // The move ends after 6 frames, but the spawn counts as running until the fade ends at frame
    // 30, and the finished move must not go past 10 meanwhile.
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
    EXPECT_EQ(node_->getOpacity(), 0);
}

// Each move has to add its own share to the current position. Writing start plus progress would
// erase the others; together they give x 40 - 10 = 30 and y 20.
TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
    node_->runAction(fw::MoveBy::create(0.5f, {40, 0}));
    node_->runAction(fw::MoveBy::create(0.25f, {0, 20}));
    node_->runAction(fw::MoveBy::create(0.5f, {-10, 0}));
    framesUntilIdle();
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 20, 1e-3);
}

TEST_F(ActionTest, RepeatForeverRunsItsActionRoundAfterRound) {
    int calls = 0;
    node_->runAction(fw::RepeatForever::create(fw::Sequence::create(
        {fw::DelayTime::create(0.1f), fw::CallFunc::create([&] { ++calls; })})));
    advance(60);
    // A round lasts 6 frames, so 60 frames hold 10 rounds; any time lost between rounds would
    // lower the count.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    node_->stopAllActions();
    advance(12);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, CallBackThatRemovesItsNodeStopsTheSequenceSafely) {
    bool dead = false;
    fwtest::DeathProbe* probe = fwtest::DeathProbe::create(&dead);
    scene_->addChild(probe);
    bool ranAfter = false;
    // The first call detaches the node that owns the running sequence, so the second must not run,
    // although both would fit in the same frame.
    probe->runAction(
        fw::Sequence::create({fw::CallFunc::create([probe] { probe->removeFromParent(); }),
                              fw::CallFunc::create([&] { ranAfter = true; })}));
    advance();
    EXPECT_FALSE(ranAfter);
    EXPECT_TRUE(dead) << "the node dies with the frame's pool drain";
}

TEST_F(ActionTest, ActionsMayStopThemselvesAndStartOthersWhileStepping) {
    fw::Action* self = nullptr;
    bool laterStarted = false;
    // The lambda reads self by reference, since runAction returns the action before the first step
    // runs the call.
    self = node_->runAction(fw::Sequence::create({fw::CallFunc::create([&] {
                                                      node_->stopAction(self);
                                                      node_->runAction(fw::CallFunc::create(
                                                          [&] { laterStarted = true; }));
                                                  }),
                                                  fw::MoveBy::create(1, {100, 0})}));
    advance();
    EXPECT_FALSE(laterStarted) << "an action started while actions step runs from the next frame";
    // The one action left is the new call; the stopped sequence is gone, and its move never
    // changes x.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    advance();
    EXPECT_TRUE(laterStarted);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 0);
}

TEST_F(ActionTest, ActionsOfNodesThatAreNotRunningWait) {
    fw::Node* offstage = fw::Node::create();
    offstage->runAction(fw::MoveTo::create(0.1f, {10, 0}));
    advance(10);
    // Ten frames would have finished the 6-frame move, so x at 0 shows that no time was counted
    // off stage; the full 6 frames still follow once the node joins the scene.
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);
    scene_->addChild(offstage);
    advance(6);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 10);
}

TEST_F(ActionTest, StopByTagStopsOnlyThatAction) {
    fw::Action* tagged = fw::MoveBy::create(1, {10, 0});
    tagged->setTag(5);
    node_->runAction(tagged);
    node_->runAction(fw::FadeOut::create(1));
    node_->stopActionByTag(5);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CloneRunsTheSameChangeOnAnotherNode) {
    fw::Node* other = fw::Node::create();
    scene_->addChild(other);
    auto* original =
        fw::Sequence::create({fw::MoveBy::create(0.1f, {5, 0}), fw::ScaleTo::create(0.1f, 2)});
    node_->runAction(original);
    // The original is already running on the first node, so the clone must keep its own target and
    // progress for both nodes to arrive after 12 frames.
    other->runAction(original->clone());
    advance(12);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 5);
    EXPECT_FLOAT_EQ(other->getPositionX(), 5);
    EXPECT_FLOAT_EQ(other->getScale(), 2);
}

}  // namespace
