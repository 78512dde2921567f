/*
 * Checks the notification center, a singleton that keys observers by name and target: who hears a
 * post, in which order, and what happens when observers come or go during one. The fixture
 * supplies three nodes as targets and a heard list; observe registers a callback that appends its
 * label, so the outcome of a post can be compared as text.
 */
#include "HeadlessTest.h"

#include "input/NotificationCenter.h"
#include "scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

fw::NotificationCenter* center() {
    return fw::NotificationCenter::getInstance();
}

class NotificationCenterTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        first = fw::Node::create();
        second = fw::Node::create();
        third = fw::Node::create();
    }

    // The center outlives the fixture while its callbacks capture this, so they have to go before
    // the fixture does, and before the base teardown, while the targets are still alive.
    void TearDown() override {
        for (fw::Node* target : {first, second, third}) center()->removeAllObservers(target);
        HeadlessTest::TearDown();
    }

    void observe(fw::Node* target, const std::string& label, const std::string& name) {
        center()->addObserver(
            target, [this, label](fw::Ref*) { heard.push_back(label); }, name);
    }

    fw::Node* first = nullptr;  // targets only; the pool keeps them for the test
    fw::Node* second = nullptr;
    fw::Node* third = nullptr;
    std::vector<std::string> heard;
};

// third is registered under both names, so its label stays silent while its second callback brings
// the count to 3.
TEST_F(NotificationCenterTest, ObserversHearOnThePostingCallInRegistrationOrder) {
    observe(second, "second", "refrushUI");
    observe(first, "first", "refrushUI");
    observe(third, "other name", "refrushItemUI");
    fw::Ref* sender = nullptr;
    center()->addObserver(
        third, [&](fw::Ref* from) { sender = from; }, "refrushUI");
    center()->postNotification("refrushUI", first);
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(sender, first);
    EXPECT_EQ(center()->observerCount("refrushUI"), 3u);
}

// The first callback takes out itself and second in mid-post; third still hears that post and,
// alone, the next one.
TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalled) {
    center()->addObserver(
        first,
        [&](fw::Ref*) {
            heard.push_back("first");
            center()->removeAllObservers(first);  // itself
            center()->removeObserver(second, "refrushUI");
        },
        "refrushUI");
    observe(second, "second", "refrushUI");
    observe(third, "third", "refrushUI");
    center()->postNotification("refrushUI");
    center()->postNotification("refrushUI");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(center()->observerCount("refrushUI"), 1u);
}

// The second post registers second again, which changes nothing, as a target holds one place per
// name.
TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsTheNextOne) {
    center()->addObserver(
        first,
        [&](fw::Ref*) {
            heard.push_back("first");
            observe(second, "second", "refrushUI");
        },
        "refrushUI");
    center()->postNotification("refrushUI");
    center()->postNotification("refrushUI");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "second"}));
}

// The later registration is dropped, not swapped in: the label heard is first, not again.
TEST_F(NotificationCenterTest, ATargetObservesANameOnceAndCanLeaveEveryName) {
    observe(first, "first", "refrushUI");
    observe(first, "again", "refrushUI");
    observe(first, "items", "refrushItemUI");
    center()->postNotification("refrushUI");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    center()->removeAllObservers(first);
    center()->postNotification("refrushUI");
    center()->postNotification("refrushItemUI");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(center()->observerCount("refrushItemUI"), 0u);
}

}  // namespace
