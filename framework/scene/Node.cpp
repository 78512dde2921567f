/*
 * The tree that scenes are built from: each node owns its children by reference, places them
 * relative to itself and passes on entering, leaving, cleaning up and visiting. Children are kept
 * in a list that is sorted only when someone asks for it, by z order and then by arrival. Calls
 * that can run other code while walking the children walk a copy, and most check that a child
 * still belongs here. Actions, timers and bindings live in the engine, keyed by node, so cleanup
 * and the destructor have to withdraw them.
 */
#include "scene/Node.h"

#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <numbers>
#include <typeinfo>

namespace fw {

namespace {

// Ties between equal z orders go to the child added (or re-ordered) first.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Transform translation(Vec2 offset) {
    return {1, 0, 0, 1, offset.x, offset.y};
}

}  // namespace

Node* Node::create() {
    auto* node = new Node();
    return autoreleasedOrNull(node, node->init());
}

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, and must not keep a pointer to
        // it.
        child->parent_ = nullptr;
        child->release();
    }
    // A node removed without cleanup may still have timers or listeners; they must not outlive it.
    Engine* engine = Engine::getInstance();
    engine->getScheduler()->unscheduleAllForTarget(this);
    engine->unbindNode(this);
}

// --- children -----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z order the child already has, such as one set before it was added.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    // A node has one parent at a time: to move it, remove it from the old parent first.
    if (child->parent_) {
        log("addChild: %s already has a parent; ignored", child->getClassName().c_str());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that onEnter already finds the parent, the z order and the scene. Under a
    // parent that is not running, the child enters later, with the parent.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before adding, because adding may call the child's onEnter at once.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    if (child->running_) child->onExit();
    // Without cleanup the node keeps its actions, timers and bindings, which suits one that will
    // be added again.
    if (cleanup) child->cleanup();
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    // The parent's reference goes to the pool, so a node removed while something up the call
    // stack still uses it lives until the end of the frame.
    child->autorelease();
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren() {
    // A copy, since each removeChild erases from children_. A child that another's onExit has
    // already removed fails the parent check there and is skipped.
    std::vector<Node*> removing = children_;
    for (Node* child : removing) removeChild(child, true);
}

Node* Node::getChildByTag(int tag) const {
    // Searches in drawing order, so among children sharing a tag the one with the lowest z order,
    // then the earliest arrival, is found.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is not a scene, as in a branch not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    // Setting the same z order again must not give a new arrival number, or the node would jump
    // above its equals.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // A node moved to another z layer goes on top of the nodes already there.
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) parent_->markChildrenDirty();
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Sorts children_ itself, so any call that reaches getChildren may reorder the list under a
    // loop that walks it directly.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// --- geometry ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setMirroredX(bool mirrored) {
    mirroredX_ = mirrored;
}

Transform Node::getNodeToParentTransform() const {
    float radians = rotation_ * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians), sine = std::sin(radians);
    float sx = mirroredX_ ? -scaleX_ : scaleX_;
    // Clockwise rotation in a y-up space, after scaling (and mirroring) around the anchor.
    Transform t{cosine * sx,      -sine * sx,  sine * scaleY_,
                cosine * scaleY_, position_.x, position_.y};
    // The anchor is the point that lands on position_. For size 100 × 40, anchor (0.5, 0.5),
    // position (200, 100), scaleX 2 and no rotation, the offset (-50, -20) becomes (-100, -20) and
    // the node's own origin lands at (100, 80).
    Vec2 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    return t * translation(-anchor);
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the innermost transform applies first. Nothing is
    // cached: the walk to the root is repeated on every call.
    for (const Node* up = parent_; up; up = up->parent_) t = up->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    // Node space starts at the corner of the content rectangle, not at the anchor.
    return getNodeToWorldTransform().inverse().apply(world);
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates, and from this node's own content size: children that stick out
    // are not counted.
    return getNodeToParentTransform().boundsOf(contentSize_);
}

// --- running state -------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added during their onEnter is entered by
    // addChild at once; the running_ check below then keeps it from entering twice.
    running_ = true;
    std::vector<Node*> entering = getChildren();
    for (Node* child : entering) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so that a child added while the others leave is not entered.
    running_ = false;
    std::vector<Node*> exiting = getChildren();
    for (Node* child : exiting) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Reaches the whole branch but neither removes children nor calls onExit; removeChild calls
    // that beforehand.
    stopAllActions();
    unscheduleAllCallbacks();
    Engine::getInstance()->unbindNode(this);
    std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// --- actions and scheduled calls -----------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    Engine::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Engine::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Engine::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Engine::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Engine::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    // The flag keeps a node from being registered twice, and must stay in step with the scheduler.
    if (updateScheduled_) return;
    updateScheduled_ = true;
    Engine::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    Engine::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made after the delay.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Engine::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat,
                                                    delay, key);
}

void Node::unschedule(const std::string& key) {
    Engine::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    // The scheduler drops the per-frame update along with the timers, so the flag goes too; left
    // set, it would turn the next scheduleUpdate into a no-op.
    updateScheduled_ = false;
    Engine::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// --- drawing -------------------------------------------------------------------------------

void Node::draw(Renderer*, const Transform&, uint32_t) {}

void Node::visit(Renderer* renderer, const Transform& parentTransform, uint32_t parentFlags,
                 uint8_t parentOpacity) {
    // A hidden node hides its whole branch, and displayedOpacity_ keeps its value from the last
    // visit that got past here.
    if (!isShown()) return;
    Transform transform = parentTransform * getNodeToParentTransform();
    // Opacity multiplies down the tree: 128 under a parent shown at 128 gives 16384 / 255, cut to
    // 64. It is set before draw, which may read it.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (children_.empty()) {
        if (renderer) draw(renderer, transform, parentFlags);
        return;
    }
    // A copy: a child's visit may remove its siblings (they stay alive until the pool drains).
    std::vector<Node*> visiting = getChildren();
    bool drawnSelf = false;
    for (Node* child : visiting) {
        // The node draws itself between its negative children and the rest: with z orders -1, 0
        // and 2, the child at -1 comes first, then the node, then 0 and 2. With a null renderer
        // the walk still happens, but nothing is drawn.
        if (!drawnSelf && child->localZOrder_ >= 0) {
            if (renderer) draw(renderer, transform, parentFlags);
            drawnSelf = true;
        }
        if (child->parent_ == this)
            child->visit(renderer, transform, parentFlags, displayedOpacity_);
    }
    // Reached with drawnSelf unset when every child has a negative z order; the node then goes on
    // top of them all.
    if (!drawnSelf && renderer) draw(renderer, transform, parentFlags);
}

// --- introspection -------------------------------------------------------------------------

std::string Node::getClassName() const {
    // Taken from the object's actual type, so a subclass reports its own name without overriding
    // anything.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The longer prefix is tried first; otherwise "fw::" would match "fw::ui::X" and leave
    // "ui::X".
    for (const char* prefix : {"fw::ui::", "fw::"}) {
        std::string p = prefix;
        if (name.compare(0, p.size(), p) == 0) return name.substr(p.size());
    }
    return name;
}

void Node::describe(nlohmann::json&) const {}

}  // namespace fw
