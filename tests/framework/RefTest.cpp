/*
 * Checks reference counting: who holds an object, and at which moment it dies. A created object's
 * first reference belongs to the autorelease pool, parents and RefPtr add their own, and clear()
 * drains the pool. DeathProbe sets a bool when destroyed, which makes the moment visible.
 */
#include "ProbeNodes.h"

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

#include <gtest/gtest.h>

namespace {

using fwtest::DeathProbe;

class RefTest : public ::testing::Test {
protected:
    // Empties what a test left behind. Probes point at bools local to the test, so the tests drain
    // the pool themselves before those go out of scope.
    void TearDown() override { fw::AutoreleasePool::current().clear(); }
};

TEST_F(RefTest, CreatedObjectDiesWhenThePoolDrainsUnlessRetained) {
    bool kept = false, dropped = false;
    DeathProbe* keeper = DeathProbe::create(&kept);
    DeathProbe::create(&dropped);
    keeper->retain();
    fw::AutoreleasePool::current().clear();
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_EQ(keeper->getReferenceCount(), 1u);
    keeper->release();
    EXPECT_TRUE(kept);
}

TEST_F(RefTest, ParentKeepsChildAliveAndRemovedChildLivesUntilTheDrain) {
    bool childDead = false;
    fw::Node* parent = fw::Node::create();
    parent->retain();
    parent->addChild(DeathProbe::create(&childDead));
    fw::AutoreleasePool::current().clear();
    ASSERT_FALSE(childDead);

    // Only the parent holds the child here, so removal has to leave a reference with the pool, or
    // the child would die inside its own call.
    parent->getChildren().front()->removeFromParent();
    EXPECT_FALSE(childDead) << "a removed node must survive the call that removed it";
    fw::AutoreleasePool::current().clear();
    EXPECT_TRUE(childDead);
    parent->release();
}

TEST_F(RefTest, DyingParentReleasesItsChildren) {
    bool childDead = false;
    fw::Node* parent = fw::Node::create();
    parent->addChild(DeathProbe::create(&childDead));
    fw::AutoreleasePool::current().clear();
    EXPECT_TRUE(childDead);
}

TEST_F(RefTest, RefPtrHoldsOneReferenceForItsLifetime) {
    bool dead = false;
    {
        fw::RefPtr<DeathProbe> held = DeathProbe::create(&dead);
        fw::RefPtr<DeathProbe> copy = held;
        // The 3 are the pool, held and copy; the drain and the reset take two away, and leaving
        // the block drops the last.
        EXPECT_EQ(held->getReferenceCount(), 3u);
        fw::AutoreleasePool::current().clear();
        EXPECT_FALSE(dead);
        copy.reset();
        EXPECT_EQ(held->getReferenceCount(), 1u);
    }
    EXPECT_TRUE(dead);
}

// An object whose destructor hands another object to the pool.
class Chained : public fw::Ref {
public:
    Chained(bool* dead, Chained* next) : dead_(dead), next_(next) {}
    ~Chained() override {
        *dead_ = true;
        if (next_) next_->autorelease();
    }

private:
    bool* dead_;
    // Not retained: the object arrives with the reference new gave it, and the destructor passes
    // that one to the pool.
    Chained* next_;
};

// second enters the pool while first is being destroyed, so clear must go on until the pool is
// empty rather than walk a fixed list.
TEST_F(RefTest, ObjectsAutoreleasedDuringADrainDieInThatDrain) {
    bool firstDead = false, secondDead = false;
    auto* second = new Chained(&secondDead, nullptr);
    (new Chained(&firstDead, second))->autorelease();
    fw::AutoreleasePool::current().clear();
    EXPECT_TRUE(firstDead);
    EXPECT_TRUE(secondDead);
    EXPECT_EQ(fw::AutoreleasePool::current().size(), 0u);
}

}  // namespace
