/*
 * Handles presses and clicks for a node. init makes one touch listener that forwards to the four
 * onTouch methods, and onEnter and onExit register and unregister it. A press is claimed in
 * onTouchBegan only if the widget can be touched and is shown at that point. Each phase is also
 * offered to the widget ancestors, and if one takes a move or the end, pressTaken_ rules out the
 * click. Changes of the enabled, bright or highlighted state are announced through
 * onPressStateChanged.
 */
#include "ui/Widget.h"

#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "input/TouchListener.h"

#include <nlohmann/json.hpp>

namespace fw::ui {

Widget* Widget::create() {
    auto* widget = new Widget();
    return autoreleasedOrNull(widget, widget->init());
}

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

Widget::~Widget() {
    if (listener_) listener_->release();
}

bool Widget::init() {
    if (!Node::init()) return false;
    // A second init keeps the listener that is already there.
    if (listener_) return true;
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    return true;
}

// The listener is registered only while the widget is on stage, so a widget that was removed
// and added again keeps working.
void Widget::onEnter() {
    Node::onEnter();
    if (listener_) {
        EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
}

void Widget::onExit() {
    if (listener_) EventDispatcher::getInstance()->removeEventListener(listener_);
    // A widget removed in mid-press must not come back highlighted.
    setHighlighted(false);
    Node::onExit();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) setHighlighted(false);
    // Called even when the highlight did not change, so the look can follow the enabled flag too.
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    onPressStateChanged();
}

void Widget::addClickEventListener(ClickCallback callback) {
    click_ = std::move(callback);
    setTouchEnabled(true);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    // Tested in the widget's own space, so its scale and rotation count.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isShown()) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

// A disabled widget switches off the widgets below it, but an ancestor that merely has touch
// turned off does not.
bool Widget::canBeTouched() const {
    if (!enabled_ || !touchEnabled_ || !isAncestorsVisible()) return false;
    for (const Widget* up = getWidgetParent(); up; up = up->getWidgetParent()) {
        if (!up->isEnabled()) return false;
    }
    return true;
}

bool Widget::canClaimTouchAt(Vec2 worldPoint) const {
    return canBeTouched() && isShownAt(worldPoint);
}

bool Widget::isClickable() const {
    return click_ && canBeTouched();
}

bool Widget::click() {
    if (!isClickable()) return false;
    // The handler may remove this widget; the pool keeps it alive until the frame ends.
    ClickCallback callback = click_;
    // The copy keeps the callable alive if the handler replaces or clears click_ while it runs.
    callback(this);
    return true;
}

bool Widget::isShownAt(Vec2 worldPoint) const {
    if (!hitTest(worldPoint)) return false;
    // A button scrolled out of a clipping view still contains the point itself; the hit test of
    // the clipping ancestor rejects it.
    for (const Widget* up = getWidgetParent(); up; up = up->getWidgetParent()) {
        if (up->clipsChildren() && !up->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::passToAncestors(TouchPhase phase, Touch* touch) {
    Widget* up = getWidgetParent();
    return up && up->interceptTouchEvent(phase, this, touch);
}

bool Widget::interceptTouchEvent(TouchPhase phase, Widget*, Touch* touch) {
    // The next ancestor gets this widget as the sender, not the one first touched.
    return passToAncestors(phase, touch);
}

// --- the touch -------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!canClaimTouchAt(touch->getLocation())) return false;
    pressTaken_ = false;
    setHighlighted(true);
    // The answer is not used here: an ancestor can rule out the click only at a move or at the
    // end.
    passToAncestors(TouchPhase::Began, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    // Stays set until the next press, so coming back to the widget after a drag does not click it.
    if (passToAncestors(TouchPhase::Moved, touch)) pressTaken_ = true;
    setHighlighted(!pressTaken_ && enabled_ && isShownAt(touch->getLocation()));
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    // Asked before the click is decided, since an ancestor may take the touch at the last moment.
    if (passToAncestors(TouchPhase::Ended, touch)) pressTaken_ = true;
    bool clicked = !pressTaken_ && enabled_ && isShownAt(touch->getLocation());
    setHighlighted(false);
    if (!clicked || !click_) return;
    // The handler may remove this widget; the pool keeps it alive until the frame ends.
    ClickCallback callback = click_;
    callback(this);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    passToAncestors(TouchPhase::Cancelled, touch);
    setHighlighted(false);
}

void Widget::describe(nlohmann::json& out) const {
    out["enabled"] = enabled_;
    // Every widget in the scene has a listener; whether it answers is its own flag.
    out["touchable"] = touchEnabled_;
}

}  // namespace fw::ui
