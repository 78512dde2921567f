/*
 * Checks when scheduled work runs: per-frame updates, timed calls with interval, repeat and delay,
 * replacement under a key, changes made during a call, and nodes off stage or destroyed. The
 * fixture runs an empty scene to schedule on, and advance steps whole frames of 1/60 s, so delays
 * turn into exact frame numbers.
 */
#include "HeadlessTest.h"
#include "ProbeNodes.h"

#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

#include <gtest/gtest.h>

namespace {

class SchedulerTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = fw::Scene::create();
        runScene(scene_);
    }
    // Records, for each call, the frame it came in, counting from the next frame as 1.
    std::function<void(float)> recorder() {
        // The frame total still reads start while the next frame runs, so the + 1 makes that frame
        // number 1.
        int start = static_cast<int>(fw::Engine::getInstance()->getTotalFrames());
        return [this, start](float) {
            frames_.push_back(static_cast<int>(fw::Engine::getInstance()->getTotalFrames()) -
                              start + 1);
        };
    }
    fw::Scene* scene_ = nullptr;
    std::vector<int> frames_;
};

TEST_F(SchedulerTest, UpdateRunsOnceAFrameWithTheFrameInterval) {
    struct Counter : fw::Node {
        int calls = 0;
        float lastDt = 0;
        void update(float dt) override {
            ++calls;
            lastDt = dt;
        }
    };
    auto* counter = new Counter();
    counter->autorelease();
    scene_->addChild(counter);
    counter->scheduleUpdate();
    counter->scheduleUpdate();  // twice is still once a frame
    advance(3);
    EXPECT_EQ(counter->calls, 3);
    EXPECT_FLOAT_EQ(counter->lastDt, 1.0f / 60);
    counter->unscheduleUpdate();
    advance();
    EXPECT_EQ(counter->calls, 3);
}

TEST_F(SchedulerTest, TimedCallsFireOnTheFrameTheirDelayIsReached) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    // A delay of 0.5 s is 30 frames, and an interval of 0.25 s adds 15 each time. Repeat counts
    // the calls after the first, so 2 gives three. Delays shorter than a frame fire on the next
    // one, and interval 0 means once per frame.
    const Case cases[] = {
        {0, 0, 0.5f, {30}},      {0, 0, 0, {1}},
        {0, 0, 1.0f / 120, {1}}, {0.25f, 2, 0.5f, {30, 45, 60}},
        {0, 3, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        frames_.clear();
        scene_->schedule(recorder(), c.interval, c.repeat, c.delay, "timer");
        // 70 frames reach past the last call at 60, so the key is free again for the next row.
        advance(70);
        EXPECT_EQ(frames_, c.frames)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        EXPECT_FALSE(fw::Engine::getInstance()->getScheduler()->isScheduled("timer", scene_));
    }
}

// The calls would be due at about frames 6 and 12, so 20 frames would show the first one if it had
// survived.
TEST_F(SchedulerTest, ScheduleUnderTheSameKeyReplacesTheFirst) {
    int first = 0, second = 0;
    scene_->scheduleOnce([&](float) { ++first; }, 0.1f, "key");
    scene_->scheduleOnce([&](float) { ++second; }, 0.2f, "key");
    advance(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// first was scheduled before victim, so it runs earlier in the same frame and can still cancel it.
// A call added with delay 0 waits for the next frame.
TEST_F(SchedulerTest, CallsMayUnscheduleOthersAtOnceAndAddOnesThatWaitAFrame) {
    int removedCalls = 0, addedCalls = 0;
    fw::Node* other = fw::Node::create();
    scene_->addChild(other);
    scene_->scheduleOnce(
        [&](float) {
            other->unschedule("victim");
            scene_->scheduleOnce([&](float) { ++addedCalls; }, 0, "added");
            EXPECT_EQ(addedCalls, 0);
        },
        0, "first");
    other->scheduleOnce([&](float) { ++removedCalls; }, 0, "victim");
    advance();
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(addedCalls, 0);
    advance();
    EXPECT_EQ(addedCalls, 1);
}

// 0.1 s is 6 frames on stage: five are not enough, the sixth fires. The retain keeps the node
// alive through the frames without a parent.
TEST_F(SchedulerTest, CallsOfNodesThatAreNotRunningWait) {
    fw::Node* offstage = fw::Node::create();
    offstage->retain();
    int calls = 0;
    offstage->scheduleOnce([&](float) { ++calls; }, 0.1f, "wait");
    advance(20);
    EXPECT_EQ(calls, 0);
    scene_->addChild(offstage);
    advance(5);
    EXPECT_EQ(calls, 0) << "time spent off stage does not count";
    advance(1);
    EXPECT_EQ(calls, 1);
    offstage->release();
}

// The timer is registered before the update and still comes second, so the order goes by kind, not
// by registration.
TEST_F(SchedulerTest, UpdatesRunBeforeTimedCalls) {
    std::vector<std::string> journal;
    fwtest::JournalNode* node = fwtest::JournalNode::create("node", &journal);
    scene_->addChild(node);
    node->scheduleOnce([&](float) { journal.push_back("timer"); }, 0, "t");
    node->scheduleUpdate();
    advance();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "update node");
    EXPECT_EQ(journal[1], "timer");
}

// Without cleanup the removal leaves the calls registered; the node then dies with nothing holding
// it, before the timer is due at frame 30, and its entries must go with it.
TEST_F(SchedulerTest, ANodeDestroyedWithoutCleanupLeavesNoCallBehind) {
    int calls = 0;
    fw::Node* node = fw::Node::create();
    scene_->addChild(node);
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "late");
    node->scheduleUpdate();
    scene_->removeChild(node, false);
    advance(40);
    EXPECT_EQ(calls, 0);
}

}  // namespace
