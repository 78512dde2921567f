/*
 * Checks the scene graph's node: draw order, lookups, visibility, running state, removal,
 * transforms, opacity and class names. Trees are built from fw::Node, or from JournalNode, which
 * appends a line to a shared vector when drawn, so the order of a walk can be compared as text.
 * Drawing goes through visit and needs no running scene; the tests about running state and cleanup
 * put the tree on one.
 */
#include "HeadlessTest.h"
#include "ProbeNodes.h"
#include "RecordingRenderer.h"

#include "actions/Action.h"
#include "scene/Engine.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

// A game class outside the framework's namespace, for the class name.
class PlayingLayer : public fw::Node {};

namespace {

using fwtest::JournalNode;

class NodeTest : public fwtest::HeadlessTest {};

// Walks the tree once, untransformed and at full opacity. The recorder is dropped, since callers
// look only at the journal.
void drawTree(fw::Node* root) {
    fwtest::RecordingRenderer renderer;
    root->visit(&renderer, fw::Transform::identity(), 0, 255);
}

// Children with a negative z are drawn before the parent, the others after it. Equal z keeps
// insertion order, so b0 precedes d0 although c1 and below were added between them.
TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrderWithNegativeZBelowTheParent) {
    std::vector<std::string> journal;
    JournalNode* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("a1", &journal), 1);
    parent->addChild(JournalNode::create("b0", &journal), 0);
    parent->addChild(JournalNode::create("c1", &journal), 1);
    parent->addChild(JournalNode::create("below", &journal), -1);
    parent->addChild(JournalNode::create("d0", &journal), 0);
    drawTree(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw below", "draw parent", "draw b0", "draw d0",
                                                 "draw a1", "draw c1"}));
}

// A new z counts as a fresh arrival in that layer: first was added before second, yet after moving
// from 2 to 1 it draws later.
TEST_F(NodeTest, ChangingZMovesTheChildOnTopOfItsNewLayer) {
    std::vector<std::string> journal;
    JournalNode* parent = JournalNode::create("parent", &journal);
    JournalNode* first = JournalNode::create("first", &journal);
    parent->addChild(first, 2);
    parent->addChild(JournalNode::create("second", &journal), 1);
    first->setLocalZOrder(1);
    drawTree(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw parent", "draw second", "draw first"}));
}

TEST_F(NodeTest, LookupsByTagAndNameSeeOnlyDirectChildren) {
    fw::Node* parent = fw::Node::create();
    fw::Node* child = fw::Node::create();
    fw::Node* grandchild = fw::Node::create();
    parent->addChild(child, 0, 7);
    child->addChild(grandchild, 0, 8);
    grandchild->setName("deep");
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(child->getChildByName("deep"), grandchild);
}

// Runs once per switch. setVisible(false) and setCovered(true) both cut the walk at the hidden
// node, so inner stays out too, but they are separate flags.
TEST_F(NodeTest, HiddenOrCoveredNodeDrawsNeitherItselfNorItsChildren) {
    for (bool covered : {false, true}) {
        std::vector<std::string> journal;
        JournalNode* parent = JournalNode::create("parent", &journal);
        JournalNode* hidden = JournalNode::create("hidden", &journal);
        parent->addChild(hidden);
        hidden->addChild(JournalNode::create("inner", &journal));
        covered ? hidden->setCovered(true) : hidden->setVisible(false);
        drawTree(parent);
        EXPECT_EQ(journal, std::vector<std::string>{"draw parent"});
        // covering leaves the owner's flag alone
        EXPECT_EQ(hidden->isVisible(), covered);
        // Both switches are cleared, whichever was used, and the walk reaches parent, hidden and
        // inner again.
        hidden->setCovered(false);
        hidden->setVisible(true);
        journal.clear();
        drawTree(parent);
        EXPECT_EQ(journal.size(), 3u);
    }
}

// Running state reaches the whole subtree: grandchild starts when the scene runs, and stops when
// its parent leaves, losing its scene too.
TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    fw::Scene* scene = fw::Scene::create();
    fw::Node* child = fw::Node::create();
    fw::Node* grandchild = fw::Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    EXPECT_FALSE(grandchild->isRunning());
    runScene(scene);
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_EQ(grandchild->getScene(), scene);

    fw::Node* late = fw::Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning()) << "a child added to a running node enters at once";

    child->retain();
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(grandchild->getScene(), nullptr);
    child->release();
}

// The cleanup flag decides whether leaving the tree also drops the subtree's work. With true the
// grandchild, two levels down, has no action and no timer left; with false both stay registered.
TEST_F(NodeTest, RemovingWithCleanupStopsTheSubtreesActionsAndSchedules) {
    for (bool cleanup : {true, false}) {
        fw::Scene* scene = fw::Scene::create();
        runScene(scene);
        fw::Node* child = fw::Node::create();
        fw::Node* grandchild = fw::Node::create();
        child->addChild(grandchild);
        scene->addChild(child);
        // Both last one second and no frame runs before the removal, so neither can end by itself
        // and blur the result.
        grandchild->runAction(fw::MoveBy::create(1, {10, 0}));
        grandchild->scheduleOnce([](float) {}, 1, "later");
        child->retain();
        scene->removeChild(child, cleanup);
        EXPECT_EQ(grandchild->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(fw::Engine::getInstance()->getScheduler()->isScheduled("later", grandchild),
                  !cleanup);
        child->release();
        advance();
    }
}

// The walk must cope with its own child list shrinking. Both nodes have the same z, so remover is
// drawn first and takes victim out before its turn.
TEST_F(NodeTest, RemovingASiblingWhileChildrenAreVisitedIsSafe) {
    fw::Scene* scene = fw::Scene::create();
    std::vector<std::string> journal;

    // Removes the node after it while being drawn.
    class Remover : public fw::Node {
    public:
        fw::Node* victim = nullptr;
        void draw(fw::Renderer*, const fw::Transform&, uint32_t) override {
            // Clearing the pointer limits the removal to the first draw; a later one would reach
            // for a node that may be gone.
            if (victim) victim->removeFromParent();
            victim = nullptr;
        }
    };
    auto* remover = new Remover();
    remover->autorelease();
    JournalNode* victim = JournalNode::create("victim", &journal);
    remover->victim = victim;
    scene->addChild(remover);
    scene->addChild(victim);
    fwtest::RecordingRenderer renderer;
    scene->visit(&renderer, fw::Transform::identity(), 0, 255);
    EXPECT_TRUE(journal.empty()) << "a node removed earlier in the walk is not drawn";
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    advance();
}

// One row of the mapping test: the node's settings, a point in its own space, and where that point
// must land.
struct TransformCase {
    const char* name;
    fw::Vec2 position;
    fw::Vec2 anchor;
    fw::Size size;
    float scaleX, scaleY, rotation;
    bool mirrored;
    fw::Vec2 local;
    fw::Vec2 world;
};

TEST_F(NodeTest, LocalPointsMapToTheParentThroughAnchorScaleRotationAndMirror) {
    // The anchor lands on position, and scale, mirror and turn act around it. Scaled row: (100,
    // 50) less the anchor offset (50, 25) is (50, 25), times 2 and 3 gives (100, 75), plus (100,
    // 100) is (200, 175). Last row: mirroring comes before the turn, so (10, 0) becomes (-10, 0)
    // and then (0, 10); turning first would end at (0, -10).
    const TransformCase cases[] = {
        {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {5, 5}, {15, 25}},
        {"anchor centre",
         {100, 100},
         {0.5f, 0.5f},
         {100, 50},
         1,
         1,
         0,
         false,
         {50, 25},
         {100, 100}},
        {"scaled about the anchor",
         {100, 100},
         {0.5f, 0.5f},
         {100, 50},
         2,
         3,
         0,
         false,
         {100, 50},
         {200, 175}},
        {"quarter turn clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"mirrored around the anchor",
         {100, 0},
         {0.5f, 0},
         {40, 10},
         1,
         1,
         0,
         true,
         {40, 0},
         {80, 0}},
        {"mirrored and turned", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, true, {10, 0}, {0, 10}},
    };
    for (const TransformCase& c : cases) {
        fw::Node* node = fw::Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setMirroredX(c.mirrored);
        fw::Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.name;
        EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.name;
        fw::Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    }
}

// The child is 40 right of the parent's centre at x 300, so the mirror puts it 40 left, at 260; y
// is untouched.
TEST_F(NodeTest, MirroringTheParentMirrorsItsChildren) {
    fw::Node* parent = fw::Node::create();
    parent->setContentSize({100, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition({300, 300});
    fw::Node* child = fw::Node::create();
    child->setPosition({90, 50});  // right of the parent's centre
    parent->addChild(child);
    parent->setMirroredX(true);
    fw::Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 260, 1e-3);
    EXPECT_NEAR(world.y, 300, 1e-3);
}

// A quarter turn swaps the sides of the 20 by 10 content to 10 by 20. Centred on (100, 100), the
// box starts at (95, 90).
TEST_F(NodeTest, BoundingBoxEnclosesTheTurnedContent) {
    fw::Node* node = fw::Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({100, 100});
    node->setRotation(90);
    fw::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 95, 1e-3);
    EXPECT_NEAR(box.origin.y, 90, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
}

// Each level multiplies its own opacity with what it receives: 128 * 128 / 255 is 64.25, stored as
// 64. The grandchild sets none and shows the 64 it inherits.
TEST_F(NodeTest, OpacityCascadesToDescendants) {
    fw::Node* parent = fw::Node::create();
    fw::Node* child = fw::Node::create();
    fw::Node* grandchild = fw::Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Displayed opacity is read after a visit because the walk passes it down, starting from the
    // 255 given here. These plain nodes draw nothing, so the renderer can be null.
    parent->visit(nullptr, fw::Transform::identity(), 0, 255);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, ClassNameIsTheGameClassOrTheFrameworkClassWithoutNamespace) {
    auto* layer = new PlayingLayer();
    layer->autorelease();
    EXPECT_EQ(fw::Node::create()->getClassName(), "Node");
    EXPECT_EQ(fw::Sprite::create()->getClassName(), "Sprite");
    EXPECT_EQ(fw::ColorLayer::create({})->getClassName(), "ColorLayer");
    EXPECT_EQ(layer->getClassName(), "PlayingLayer");
}

}  // namespace
