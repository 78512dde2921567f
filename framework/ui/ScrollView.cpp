/*
 * A vertically scrolling list: a window onto an inner container that holds the children and is
 * moved up and down. Its y runs from view height minus inner height (top of the list shown) to 0
 * (bottom shown), and clampInner() restores that range after each move. Touches arrive directly or
 * through interceptTouchEvent(), and both ways share beginDrag(), dragTo() and endDrag(). A drag
 * let go with enough speed schedules update(), which glides until the list slows down or hits an
 * end.
 */
#include "ui/ScrollView.h"

#include "input/Touch.h"
#include "scene/Renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace fw::ui {

namespace {
// Finger travel (design pixels) before a touch on the list counts as a drag rather than a tap.
constexpr float kDragThreshold = 12;
constexpr float kBarWidth = 6;
constexpr float kBarMargin = 3;
constexpr float kBarMinLength = 24;
constexpr Color4B kBarColor{60, 60, 60, 150};
// A let-go list glides at the speed of the finger's last move (moves arrive once a frame),
// losing this share of its speed every frame, and stops below the slowest speed.
constexpr float kMovesPerSecond = 60;
constexpr float kGlideKeptPerFrame = 0.94f;
constexpr float kGlideSlowest = 20;
constexpr float kGlideFastest = 4000;
}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    return autoreleasedOrNull(view, view->init());
}

ScrollView::ScrollView() {
    touchEnabled_ = true;
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    if (!inner_) {
        inner_ = Widget::create();
        inner_->setAnchorPoint({0, 0});
        // The two-argument form: the one-argument one would come back here through addChild.
        Widget::addChild(inner_, 0);
    }
    return true;
}

// --- children live in the inner container -------------------------------------------------------

void ScrollView::addChild(Node* child) {
    // This and the other child methods pass through to the inner container, so init() must have
    // made it before they are called.
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}
void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

// --- geometry ----------------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    // Before init() there is no inner container to fit, so just the window's size is set.
    if (inner_) {
        resize(size, inner_->getContentSize());
    } else {
        Widget::setContentSize(size);
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    resize(getContentSize(), size);
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::resize(const Size& view, const Size& inner) {
    // How far the content's top lies below the window's top. Keeping it makes the list grow and
    // shrink at its bottom: with a view of 400 and an inner height of 1000 at y -600 the gap is 0,
    // and growing to 1200 moves y to -800, so the top stays in sight.
    float topGap =
        getContentSize().height - (inner_->getPositionY() + inner_->getContentSize().height);
    Widget::setContentSize(view);
    // The inner container is never smaller than the window onto it.
    Size fitted{std::max(inner.width, view.width), std::max(inner.height, view.height)};
    inner_->setContentSize(fitted);
    inner_->setPositionY(view.height - topGap - fitted.height);
    clampInner();
}

void ScrollView::clampInner() {
    float lowest = getContentSize().height - inner_->getContentSize().height;
    // min() keeps the lower bound from exceeding the upper one, which std::clamp requires. x is
    // put back to 0 as well, as the list scrolls vertically only.
    inner_->setPosition(0, std::clamp(inner_->getPositionY(), std::min(lowest, 0.0f), 0.0f));
}

void ScrollView::jumpToPercentVertical(float percent) {
    float lowest = getContentSize().height - inner_->getContentSize().height;
    // 0 percent is the top and 100 the bottom: with a lowest position of -600, 25 percent gives
    // -450.
    inner_->setPositionY(lowest * (1 - std::clamp(percent, 0.0f, 100.0f) / 100));
    clampInner();
}

void ScrollView::scrollToShow(const Node* descendant) {
    const Size& size = descendant->getContentSize();
    // Goes through world space, so the descendant may sit at any depth below the list.
    const Transform toView =
        getNodeToWorldTransform().inverse() * descendant->getNodeToWorldTransform();
    const Rect box = toView.boundsOf(size);
    const float height = getContentSize().height;
    float shift = 0;  // how far the inner container moves up
    if (box.getMaxY() > height) shift = height - box.getMaxY();
    // Checked last, so it wins: a descendant taller than the window is shown from its bottom edge.
    // One that is already fully visible leaves the shift at 0.
    if (box.getMinY() + shift < 0) shift = -box.getMinY();
    // A glide still running would carry the list away from the position set here.
    glideSpeed_ = 0;
    unscheduleUpdate();
    inner_->setPositionY(inner_->getPositionY() + shift);
    clampInner();
}

float ScrollView::getScrolledPercentVertical() const {
    float lowest = getContentSize().height - inner_->getContentSize().height;
    // The reverse of jumpToPercentVertical(). A list that fits its window has nothing to scroll
    // and reports 0, which also avoids dividing by zero.
    return lowest < 0 ? (1 - inner_->getPositionY() / lowest) * 100 : 0;
}

// --- dragging ----------------------------------------------------------------------------------

void ScrollView::beginDrag() {
    dragging_ = false;
    lastStep_ = 0;
    glideSpeed_ = 0;  // a finger on the list stops its glide
    dragStartY_ = inner_->getPositionY();
}

bool ScrollView::dragTo(Touch* touch) {
    float travel = convertToNodeSpace(touch->getLocation()).y -
                   convertToNodeSpace(touch->getStartLocation()).y;
    // Travel is measured from where the touch began: 11 is still a tap, 12 starts the drag. After
    // that the test is skipped, so moving back near the start goes on dragging.
    if (!dragging_ && std::abs(travel) < kDragThreshold) return false;
    dragging_ = true;
    lastStep_ = convertToNodeSpace(touch->getLocation()).y -
                convertToNodeSpace(touch->getPreviousLocation()).y;
    // Placed from the start position rather than by adding steps, so the list meets the finger
    // again after being held at an end.
    inner_->setPositionY(dragStartY_ + travel);
    clampInner();
    return true;
}

bool ScrollView::endDrag() {
    if (!dragging_) return false;
    dragging_ = false;
    // A last step of 10 becomes a speed of 600 per second.
    glideSpeed_ = std::clamp(lastStep_ * kMovesPerSecond, -kGlideFastest, kGlideFastest);
    if (std::abs(glideSpeed_) >= kGlideSlowest) scheduleUpdate();
    return true;
}

void ScrollView::update(float dt) {
    float before = inner_->getPositionY();
    inner_->setPositionY(before + glideSpeed_ * dt);
    clampInner();
    // Scaled by the frame's length so that the glide slows alike at any frame rate: a 60th of a
    // second keeps 0.94 of the speed, a 30th keeps 0.94 squared, about 0.88.
    glideSpeed_ *= std::pow(kGlideKeptPerFrame, dt * kMovesPerSecond);
    bool stuck = inner_->getPositionY() == before;  // at an end, or stopped by a finger
    if (stuck || std::abs(glideSpeed_) < kGlideSlowest) {
        glideSpeed_ = 0;
        unscheduleUpdate();
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!canClaimTouchAt(touch->getLocation())) return false;
    beginDrag();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    dragTo(touch);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    endDrag();
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    endDrag();
}

bool ScrollView::interceptTouchEvent(TouchPhase phase, Widget*, Touch* touch) {
    // A disabled or untouchable list leaves the touch alone. Otherwise the result is false until
    // the drag starts, so a tap is not taken over, and true from then on up to the end of the
    // touch.
    if (!enabled_ || !touchEnabled_) return false;
    switch (phase) {
        case TouchPhase::Began:
            beginDrag();
            return false;
        case TouchPhase::Moved:
            return dragTo(touch);
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            return endDrag();
    }
    return false;
}

// --- drawing -----------------------------------------------------------------------------------

void ScrollView::visit(Renderer* renderer, const Transform& parentTransform, uint32_t parentFlags,
                       uint8_t parentOpacity) {
    if (!renderer || !isShown()) {
        Widget::visit(renderer, parentTransform, parentFlags, parentOpacity);
        return;
    }
    Transform transform = parentTransform * getNodeToParentTransform();
    // The clip covers the visit of the children and is lifted before the scroll bar, which is
    // drawn last and so lies on top of them.
    renderer->setClip(transform.boundsOf(getContentSize()));
    Widget::visit(renderer, parentTransform, parentFlags, parentOpacity);
    renderer->clearClip();
    if (scrollBarEnabled_) drawScrollBar(renderer, transform);
}

// A thin bar at the right edge, as long as the visible share of the list.
void ScrollView::drawScrollBar(Renderer* renderer, const Transform& transform) {
    const Size& size = getContentSize();
    float total = inner_->getContentSize().height;
    if (total <= size.height || size.height <= 0) return;
    // A view of 400 onto a list of 1000 gives a bar 160 long. Its y then runs from 240 at the top
    // of the list to 0 at the bottom. The minimum keeps the bar visible on very long lists.
    float length = std::max(kBarMinLength, size.height * size.height / total);
    float y = (size.height - length) * (1 - getScrolledPercentVertical() / 100);
    Transform placed = transform * Transform{1, 0, 0, 1, size.width - kBarWidth - kBarMargin, y};
    Color4B color = kBarColor;
    color.a = static_cast<uint8_t>(color.a * getDisplayedOpacity() / 255);
    renderer->fillRect({kBarWidth, length}, placed, color);
}

void ScrollView::describe(nlohmann::json& out) const {
    Widget::describe(out);
    out["percent"] = getScrolledPercentVertical();
}

}  // namespace fw::ui
