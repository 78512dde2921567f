/*
 * Pins down what the engine does in a frame and in which order, and how scene switches, stopping,
 * reset and node bindings behave. Nodes and callbacks write into journals and counters owned by
 * the test, which are then compared with the expected sequence. Flags handed to DeathProbe nodes
 * show when objects are really destroyed, which for autoreleased ones happens as the pool drains
 * at the end of a frame. Each advance on the headless backend is one frame and one logic step, so
 * expected counts can be exact.
 */
#include "HeadlessTest.h"
#include "ProbeNodes.h"

#include "actions/Action.h"
#include "base/Ref.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "scene/NodeBinding.h"
#include "scene/Renderer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fwtest::DeathProbe;
using fwtest::JournalNode;

class EngineTest : public fwtest::HeadlessTest {
protected:
    fw::Engine* engine() { return fw::Engine::getInstance(); }
    fw::HeadlessBackend* headless() {
        // The cast is unchecked, so the engine must have been set up with the headless backend.
        return static_cast<fw::HeadlessBackend*>(engine()->getBackend());
    }
    void TearDown() override {
        // Tests that expect no drawing, such as HeadlessFramesVisitWithoutDrawing, would fail if
        // this setting carried over to them.
        headless()->setDrawEveryFrame(false);
        HeadlessTest::TearDown();
    }
};

TEST_F(EngineTest, AFrameRunsUpdatesTimedCallsActionsDrawingThenDrainsThePool) {
    headless()->setDrawEveryFrame(true);
    std::vector<std::string> journal;
    fw::Scene* scene = fw::Scene::create();
    JournalNode* node = JournalNode::create("node", &journal);
    scene->addChild(node);
    runScene(scene);
    // runScene already draws a frame; its entries are dropped so that the journal holds one frame
    // alone.
    journal.clear();

    bool temporaryDead = false;
    node->scheduleUpdate();
    // A delay of 0 fires in the next frame, the same one that runs the update and the action.
    node->scheduleOnce(
        [&](float) {
            journal.push_back("timer");
            // Nothing but the pool holds this probe. Were the pool drained between timers and
            // actions, the action below would write "action after drain" instead of "action".
            DeathProbe::create(&temporaryDead);
        },
        0, "once");
    node->runAction(fw::CallFunc::create(
        [&] { journal.push_back(temporaryDead ? "action after drain" : "action"); }));
    advance();
    EXPECT_EQ(journal, (std::vector<std::string>{"update node", "timer", "action", "draw node"}));
    EXPECT_TRUE(temporaryDead);
}

TEST_F(EngineTest, SceneReplacementTakesEffectOnTheNextFrameAndReleasesTheOldScene) {
    bool oldDead = false;
    fw::Scene* oldScene = fw::Scene::create();
    DeathProbe* probe = DeathProbe::create(&oldDead);
    oldScene->addChild(probe);
    runScene(oldScene);
    int oldCalls = 0;
    // An interval of 0 is due in every frame, so a single further frame of the old scene would
    // already make oldCalls 1.
    probe->schedule([&](float) { ++oldCalls; }, 0, 100, 0, "tick");

    fw::Scene* newScene = fw::Scene::create();
    // This only queues the switch: the old scene stays running until the next frame begins.
    engine()->replaceScene(newScene);
    EXPECT_EQ(engine()->getRunningScene(), oldScene);
    EXPECT_TRUE(probe->isRunning());
    advance();
    EXPECT_EQ(engine()->getRunningScene(), newScene);
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_EQ(oldCalls, 0) << "the old scene's calls stop with the switch";
    EXPECT_TRUE(oldDead);
}

TEST_F(EngineTest, StoppedAnimationRunsNoFramesButStillDrainsThePool) {
    fw::Scene* scene = fw::Scene::create();
    runScene(scene);
    int calls = 0;
    // The 1000 repeats outlast the seven frames advanced below, so the count depends on animation
    // alone.
    scene->schedule([&](float) { ++calls; }, 0, 1000, 0, "tick");
    engine()->stopAnimation();
    uint64_t frames = engine()->getTotalFrames();
    uint64_t steps = engine()->getLogicSteps();
    bool dead = false;
    DeathProbe::create(&dead);
    advance(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine()->getTotalFrames(), frames);
    EXPECT_EQ(engine()->getLogicSteps(), steps);
    EXPECT_TRUE(dead);
    engine()->startAnimation();
    advance(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(engine()->getLogicSteps(), steps + 2) << "a headless frame is one logic step";
}

TEST_F(EngineTest, CustomCommandsRunAfterTheSceneInDepthOrder) {
    headless()->setDrawEveryFrame(true);
    std::vector<std::string> journal;

    // Queues commands while it draws, deepest first.
    class Queuer : public fw::Node {
    public:
        std::vector<std::string>* journal = nullptr;
        void draw(fw::Renderer* renderer, const fw::Transform&, uint32_t) override {
            journal->push_back("draw");
            // Queued as 5, -1, 2 but expected as -1, 2, 5, so the order can come only from the
            // depth.
            for (double depth : {5.0, -1.0, 2.0}) {
                // depth is captured by value because the loop has ended by the time the command
                // runs.
                renderer->addCustomCommand(depth, [this, depth](fw::Renderer*) {
                    journal->push_back("command " + std::to_string(static_cast<int>(depth)));
                });
            }
        }
    };
    auto* queuer = new Queuer();
    queuer->journal = &journal;
    // This gives up the test's own reference; after the pool drains, the scene's hold on its child
    // keeps the node alive.
    queuer->autorelease();
    fw::Scene* scene = fw::Scene::create();
    scene->addChild(queuer);
    runScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "command -1", "command 2", "command 5"}));
}

TEST_F(EngineTest, HeadlessFramesVisitWithoutDrawing) {
    std::vector<std::string> journal;
    fw::Scene* scene = fw::Scene::create();
    JournalNode* node = JournalNode::create("node", &journal);
    node->setOpacity(100);
    scene->addChild(node);
    // The child's displayed opacity becomes 100 * 128 / 255 = 50.2, kept as 50.
    scene->setOpacity(128);
    runScene(scene);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->getDisplayedOpacity(), 50) << "the visit still ran";
}

TEST_F(EngineTest, ResetDropsScenesActionsSchedulesAndListeners) {
    bool dead = false;
    fw::Scene* scene = fw::Scene::create();
    DeathProbe* probe = DeathProbe::create(&dead);
    scene->addChild(probe);
    runScene(scene);
    // The action and the timer are both still pending at the reset. If either kept the probe alive
    // past it, dead would stay false.
    probe->runAction(fw::MoveBy::create(5, {1, 1}));
    probe->scheduleOnce([](float) {}, 5, "later");
    // Stopped first, so that isAnimating() below shows that reset starts the animation again.
    engine()->stopAnimation();
    engine()->reset();
    EXPECT_TRUE(dead);
    EXPECT_EQ(engine()->getRunningScene(), nullptr);
    EXPECT_EQ(engine()->getLogicSteps(), 0u);
    EXPECT_TRUE(engine()->isAnimating());
    EXPECT_EQ(fw::AutoreleasePool::current().size(), 0u);
}

// Writes down what the engine tells it.
class BindingJournal : public fw::NodeBinding {
public:
    // The name is copied at once, as the node may be on its way to destruction and the pointer
    // must not be kept.
    void unbindNode(fw::Node* node) override { heard.push_back("node " + node->getName()); }
    void unbindAll() override { heard.push_back("all"); }
    std::vector<std::string> heard;
};

TEST_F(EngineTest, BindingsHearOfNodesCleanedUpOrDestroyedAndOfResetsUntilRemoved) {
    BindingJournal binding;
    engine()->addBinding(&binding);
    fw::Scene* scene = fw::Scene::create();
    scene->setName("scene");
    fw::Node* cleaned = fw::Node::create();
    cleaned->setName("cleaned");
    fw::Node* dropped = fw::Node::create();
    dropped->setName("dropped");
    scene->addChild(cleaned);
    scene->addChild(dropped);
    runScene(scene);
    cleaned->removeFromParent();
    // Without cleanup the binding hears nothing yet; "dropped" is reported once, when it dies,
    // while "cleaned" is reported both now and at its death.
    dropped->removeFromParentAndCleanup(false);
    // Both die as the pool drains; the cleaned node is heard of again then.
    advance();
    // The reset cleans the scene up, unbinds everything, then the scene dies.
    engine()->reset();
    // The engine was given a pointer to a local, so it must be removed before the test returns.
    // The node created next dies unheard, which proves the removal.
    engine()->removeBinding(&binding);
    fw::Node::create()->setName("unheard");
    advance();
    EXPECT_EQ(binding.heard,
              (std::vector<std::string>{"node cleaned", "node cleaned", "node dropped",
                                        "node scene", "all", "node scene"}));
}

}  // namespace
