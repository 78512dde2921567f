/*
 * Sends made-up touches and key presses through the process-wide dispatcher and compares what the
 * listeners wrote into a journal with the expected sequence. buildStage puts up a small tree with
 * a known draw order, listenOn hangs journal-writing listeners on its nodes, and the touch helpers
 * then supply the input. Where a test has to change the stage or the listeners in the middle of a
 * dispatch, it replaces a single callback. The nodes map holds plain pointers that an engine reset
 * leaves stale, so buildStage must run again after each reset.
 */
#include "HeadlessTest.h"

#include "input/EventDispatcher.h"
#include "input/KeyListener.h"
#include "input/Touch.h"
#include "input/TouchListener.h"
#include "scene/Engine.h"
#include "scene/Node.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What a listener does when a touch begins. Claim and Swallow both return true and so get the
// later phases of the touch, but Swallow also keeps it from the listeners below. Stop hides the
// touch from those below too, yet returns false, so the listener gets no later phase. Ignore
// returns false and lets the touch go on.
enum class Answer { Ignore, Claim, Swallow, Stop };

fw::EventDispatcher* dispatcher() {
    return fw::EventDispatcher::getInstance();
}

class EventDispatcherTest : public fwtest::HeadlessTest {
public:
    // A listener that writes "name phase" for every call and answers began as told.
    fw::TouchListener* makeListener(const std::string& name, Answer answer = Answer::Ignore) {
        fw::TouchListener* listener = fw::TouchListener::create();
        listener->setSwallowTouches(answer == Answer::Swallow);
        // name and answer are captured by value, since the arguments are gone when a touch
        // arrives. The fixture is captured by pointer, so it must outlive the listeners.
        listener->onTouchBegan = [this, name, answer](fw::Touch*, fw::Event* event) {
            journal.push_back(name + " began");
            if (answer == Answer::Stop) event->stopPropagation();
            return answer == Answer::Claim || answer == Answer::Swallow;
        };
        listener->onTouchMoved = [this, name](fw::Touch* touch, fw::Event*) {
            // The x is cut to an int so that the journal reads "moved 20" and not "moved
            // 20.000000".
            journal.push_back(name + " moved " + std::to_string(int(touch->getLocation().x)));
        };
        listener->onTouchEnded = [this, name](fw::Touch*, fw::Event*) {
            journal.push_back(name + " ended");
        };
        listener->onTouchCancelled = [this, name](fw::Touch*, fw::Event*) {
            journal.push_back(name + " cancelled");
        };
        return listener;
    }

    fw::TouchListener* listenOn(fw::Node* node, const std::string& name,
                                Answer answer = Answer::Ignore) {
        fw::TouchListener* listener = makeListener(name, answer);
        // From here on the listener depends on its node: the node's place in the running scene
        // decides when it is asked, and a node hidden or off stage silences it.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The scene's tree, in draw order: low (z -1), parent's child below (z -1), parent,
    // parent's child above (z 0), top (z 1).
    void buildStage() {
        fw::Scene* scene = fw::Scene::create();
        // The map does not own the nodes; the scene's tree keeps them alive. Assigning by name
        // replaces the pointers of an earlier stage.
        nodes["top"] = fw::Node::create();
        nodes["parent"] = fw::Node::create();
        nodes["low"] = fw::Node::create();
        nodes["above"] = fw::Node::create();
        nodes["below"] = fw::Node::create();
        scene->addChild(nodes["top"], 1);
        scene->addChild(nodes["parent"], 0);
        scene->addChild(nodes["low"], -1);
        nodes["parent"]->addChild(nodes["above"], 0);
        // A negative z puts this child under its own parent, so the parent is drawn between its
        // two children, and touches ask "above", "parent", "below".
        nodes["parent"]->addChild(nodes["below"], -1);
        runScene(scene);
    }

    std::vector<std::string> journal;
    std::map<std::string, fw::Node*> nodes;
};

TEST_F(EventDispatcherTest, TouchesAskTopMostFirstUntilSwallowedOrStopped) {
    struct Case {
        const char* what;
        // Holds just the listeners that do something other than Ignore.
        std::map<std::string, Answer> answers;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nobody claims: everyone asked, fixed priorities around the scene",
         {},
         {"first began", "top began", "above began", "parent began", "below began", "low began",
          "last began"}},
        {"a swallowing claim stops the rest",
         {{"above", Answer::Swallow}},
         {"first began", "top began", "above began", "above ended"}},
        {"claims without swallowing let the touch go on; every claimer ends",
         {{"top", Answer::Claim}, {"parent", Answer::Swallow}},
         {"first began", "top began", "above began", "parent began", "top ended", "parent ended"}},
        {"stop propagation without claiming hides the touch below",
         {{"parent", Answer::Stop}},
         {"first began", "top began", "above began", "parent began"}},
        {"a fixed listener before the scene can swallow it all",
         {{"first", Answer::Swallow}},
         {"first began", "first ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the listeners of the previous case, the fixed ones included, would
        // answer as well and write into the same journal.
        fw::Engine::getInstance()->reset();
        journal.clear();
        buildStage();
        auto answer = [&](const std::string& name) {
            auto it = c.answers.find(name);
            return it == c.answers.end() ? Answer::Ignore : it->second;
        };
        // Registered in an order unlike the draw order, so the order cannot come from it.
        for (const char* name : {"low", "parent", "top", "below", "above"}) {
            listenOn(nodes[name], name, answer(name));
        }
        // Negative fixed priorities are asked before the scene's listeners and positive ones after
        // them. "last" is added before "first" so that the order of adding cannot explain the
        // result.
        dispatcher()->addEventListenerWithFixedPriority(makeListener("last", answer("last")), 1);
        dispatcher()->addEventListenerWithFixedPriority(makeListener("first", answer("first")), -1);
        touchDown(10, 10);
        // Lifting the finger tells the claimers alone. With "top" claiming and "parent"
        // swallowing, the journal gets "top ended" and "parent ended", while "above" was asked but
        // not told, and "below", "low" and "last" were not even asked.
        touchUp(10, 10);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventDispatcherTest, RaisingANodesZRaisesItsListener) {
    buildStage();
    listenOn(nodes["top"], "top");
    listenOn(nodes["low"], "low");
    // "low" goes from z -1 to 2, past the 1 of "top", after both listeners were registered. The
    // order must therefore follow the tree as it stands at the touch, not as it stood at
    // registration.
    nodes["low"]->setLocalZOrder(2);
    touchDown(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"low began", "top began"}));
}

TEST_F(EventDispatcherTest, HiddenDisabledAndOffStageListenersGetNothing) {
    struct Case {
        const char* what;
        // Breaks one condition for hearing touches, given the fixture and the listener on "above".
        std::function<void(EventDispatcherTest&, fw::TouchListener*)> spoil;
    };
    const std::vector<Case> cases = {
        {"node hidden", [](auto& t, auto*) { t.nodes["above"]->setVisible(false); }},
        {"ancestor hidden", [](auto& t, auto*) { t.nodes["parent"]->setVisible(false); }},
        {"ancestor covered", [](auto& t, auto*) { t.nodes["parent"]->setCovered(true); }},
        {"listener disabled", [](auto&, auto* listener) { listener->setEnabled(false); }},
        {"node taken off stage",
         [](auto& t, auto*) { t.nodes["above"]->removeFromParentAndCleanup(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::Engine::getInstance()->reset();
        journal.clear();
        buildStage();
        // Swallow makes a failure plain: if "above" still heard the touch, "low" would not be
        // asked at all.
        fw::TouchListener* spoilt = listenOn(nodes["above"], "above", Answer::Swallow);
        listenOn(nodes["low"], "low");
        // The last case takes the node out without cleanup, so being off stage must be enough to
        // silence it.
        c.spoil(*this, spoilt);
        touchDown(0, 0);
        touchUp(0, 0);
        EXPECT_EQ(journal, (std::vector<std::string>{"low began"}));
    }
}

TEST_F(EventDispatcherTest, NodeOfAnotherSceneGetsNothing) {
    buildStage();
    fw::Scene* elsewhere = fw::Scene::create();
    fw::Node* node = fw::Node::create();
    elsewhere->addChild(node);
    // The node has a scene, but one that was never run. Had the listener been asked, it would have
    // written its "began" line.
    listenOn(node, "elsewhere", Answer::Claim);
    touchDown(0, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, ClaimedTouchFollowsTheFingerToTheEnd) {
    buildStage();
    fw::TouchListener* listener = listenOn(nodes["top"], "top", Answer::Claim);
    fw::Vec2 start, previous;
    // Replaces the journal-only callback to read positions too. At the lift the start is still the
    // first point, 10, 5, and the previous location is the last move, 30, 5, not the point of the
    // lift.
    listener->onTouchEnded = [&](fw::Touch* touch, fw::Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        journal.push_back("top ended " + std::to_string(int(touch->getLocation().x)));
    };
    touchDown(10, 5);
    touchMove(20, 5);
    touchMove(30, 5);
    touchUp(40, 5);
    touchMove(50, 5);  // after the end: nobody hears it
    EXPECT_EQ(journal, (std::vector<std::string>{"top began", "top moved 20", "top moved 30",
                                                 "top ended 40"}));
    EXPECT_EQ(start, fw::Vec2(10, 5));
    EXPECT_EQ(previous, fw::Vec2(30, 5));
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringADispatchAreNotCalledAgain) {
    buildStage();
    fw::TouchListener* lower = listenOn(nodes["low"], "low", Answer::Claim);
    fw::TouchListener* upper = listenOn(nodes["top"], "top", Answer::Claim);
    upper->onTouchBegan = [&](fw::Touch*, fw::Event*) {
        journal.push_back("top began");
        // "low" is next in line for this same touch, so the dispatcher must notice the removal
        // before asking it.
        dispatcher()->removeEventListener(lower);
        // The callback now running belongs to this listener, so the listener has to stay alive
        // until the callback returns. Although it returns true, it gets no "ended", because it is
        // no longer registered.
        dispatcher()->removeEventListener(upper);  // itself, while it runs
        return true;
    };
    touchDown(0, 0);
    touchUp(0, 0);
    touchDown(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"top began"}));
}

TEST_F(EventDispatcherTest, NodeRemovedByItsOwnTouchIsSafeAndHearsNoMore) {
    buildStage();
    fw::TouchListener* listener = listenOn(nodes["above"], "above", Answer::Claim);
    listenOn(nodes["parent"], "parent", Answer::Claim);
    listener->onTouchMoved = [&](fw::Touch*, fw::Event*) {
        journal.push_back("above moved");
        // Both nodes claimed the touch and "above" hears the move first. "parent" is gone before
        // its turn, so there is no "parent moved" line.
        nodes["parent"]->removeFromParent();  // takes "above" and both listeners with it
    };
    touchDown(0, 0);
    touchMove(1, 0);
    // The lift comes after the nodes are dead, so the dispatcher must have dropped their claims by
    // then.
    advance();  // the pool drains: the nodes die
    touchUp(1, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"above began", "parent began", "above moved"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchHearsTheNextTouch) {
    buildStage();
    fw::TouchListener* upper = listenOn(nodes["top"], "top");
    upper->onTouchBegan = [&](fw::Touch*, fw::Event*) {
        journal.push_back("top began");
        // Added during the first touch only, when the journal holds one line. "low" comes after
        // "top" in the order, yet the running dispatch does not ask it; the second touch does.
        if (journal.size() == 1) listenOn(nodes["low"], "low");
        return false;
    };
    touchDown(0, 0);
    touchUp(0, 0);
    touchDown(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"top began", "top began", "low began"}));
}

TEST_F(EventDispatcherTest, CancellingAllTouchesTellsEveryClaimer) {
    buildStage();
    listenOn(nodes["top"], "top", Answer::Claim);
    listenOn(nodes["low"], "low", Answer::Ignore);
    listenOn(nodes["above"], "above", Answer::Claim);
    touchDown(0, 0, 0);
    // A second finger with its own id, so two touches are open and each has "top" and "above" as
    // claimers.
    touchDown(5, 5, 1);
    journal.clear();
    // Ends both touches at once: two claimers for each of two touches give four lines, and "low",
    // which ignored them, is not told. The lift of finger 0 that follows finds no open touch and
    // adds nothing.
    touchCancel();
    touchUp(0, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"top cancelled", "above cancelled",
                                                 "top cancelled", "above cancelled"}));
}

// --- keys ------------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, AKeyPressGoesTopMostFirstToTheFirstListenerThatTakesIt) {
    buildStage();
    std::map<std::string, bool> takes{{"top", false}, {"above", true}, {"low", true}};
    std::map<std::string, fw::KeyListener*> listeners;
    for (const auto& [name, taken] : takes) {
        fw::KeyListener* listener = fw::KeyListener::create();
        // The bindings are copied under their own names, because structured bindings cannot be
        // captured directly before C++20.
        listener->onKeyPressed = [this, name = name, taken = taken](fw::Key key) {
            journal.push_back(name + " " + std::string(fw::keyName(key)));
            return taken;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, nodes[name]);
        listeners[name] = listener;
    }
    dispatcher()->dispatchKey(fw::Key::Left, true);
    dispatcher()->dispatchKey(fw::Key::Left, true);  // still held: no new press
    EXPECT_TRUE(dispatcher()->isKeyDown(fw::Key::Left));
    // "top" has the focus although it refuses every key: focus belongs to the listener asked
    // first, not to the one that takes the press.
    EXPECT_TRUE(dispatcher()->hasKeyFocus(listeners["top"]));
    dispatcher()->dispatchKey(fw::Key::Left, false);
    EXPECT_FALSE(dispatcher()->isKeyDown(fw::Key::Left));

    // Hiding the parent hides "above" with it, so the next press goes from "top" straight to
    // "low".
    nodes["parent"]->setVisible(false);
    // Not released on purpose: the key must still be held when the reset below clears it.
    dispatcher()->dispatchKey(fw::Key::PadA, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"top LEFT", "above LEFT", "top A", "low A"}));
    // With "top" disabled and "above" hidden, "low" is the first listener left that can hear keys.
    listeners["top"]->setEnabled(false);
    EXPECT_TRUE(dispatcher()->hasKeyFocus(listeners["low"]));

    // The engine's reset forgets what was held.
    dispatcher()->dispatchStick({0.5f, -1});
    fw::Engine::getInstance()->reset();
    EXPECT_FALSE(dispatcher()->isKeyDown(fw::Key::PadA));
    EXPECT_EQ(dispatcher()->getStick(), fw::Vec2());
}

}  // namespace
