// The base of UI widgets: a node that can be enabled, touch-enabled and clicked. A widget claims
// a touch that begins inside its bounds while it and every ancestor are visible, and it is
// enabled and touch-enabled; the click fires when that touch ends inside. Its touches are
// swallowed by default, so widgets under it do not see them.
#pragma once

#include "scene/Node.h"

#include <functional>

namespace fw {
class Event;
class Touch;
class TouchListener;
}  // namespace fw

namespace fw::ui {

enum class TextureResType { Local, Plist };

class Widget : public Node {
public:
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Touchable: takes part in hit tests. Plain widgets and texts are not touchable by default;
    // buttons, scroll views and pictures loaded with a click listener are.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    // Not bright, a widget shows its disabled look while it still works.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Also makes the widget touchable.
    void addClickEventListener(ClickCallback callback);
    // True when the world point lies in the widget's bounds.
    virtual bool hitTest(Vec2 worldPoint) const;
    bool isHighlighted() const { return highlighted_; }
    // Whether a tap on it could click it now (wherever it is scrolled to): it has a click
    // listener, it and every ancestor are visible, it is enabled and touch-enabled, and so is
    // every ancestor widget.
    bool isClickable() const;
    // Clicks as a tap on it would, for input without a pointer (keys, a gamepad); nothing when
    // it is not clickable. Returns whether it clicked.
    bool click();
    // The widget that the cancel key (Escape, a gamepad's B) clicks on its page: its close or
    // back button.
    void setCancel(bool cancel) { cancel_ = cancel; }
    bool isCancel() const { return cancel_; }

    // A touch phase on a descendant widget, passed up so that an enclosing scroll view can follow
    // a drag that began on a button. Returns true when an ancestor took the touch over: the
    // descendant then drops its press and does not click.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    virtual bool interceptTouchEvent(TouchPhase phase, Widget* sender, Touch* touch);
    // Widgets whose children show only inside their bounds (scroll views): a touch outside does
    // not reach those children.
    virtual bool clipsChildren() const { return false; }

    void onEnter() override;
    void onExit() override;
    void describe(nlohmann::json& out) const override;

protected:
    Widget();
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onPressStateChanged() {}
    bool isAncestorsVisible() const;
    // Visible, enabled and touch-enabled, with every ancestor visible and every ancestor widget
    // enabled; canClaimTouchAt also asks that it is shown at the point.
    bool canBeTouched() const;
    bool canClaimTouchAt(Vec2 worldPoint) const;
    // The point is inside this widget and inside every clipping ancestor (a scroll view's window).
    bool isShownAt(Vec2 worldPoint) const;
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    void setHighlighted(bool highlighted);
    // Passes a phase of this widget's touch to the ancestors; true when one took it over.
    bool passToAncestors(TouchPhase phase, Touch* touch);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool pressTaken_ = false;  // an ancestor took this touch over (a drag)
    bool cancel_ = false;
    ClickCallback click_;
    TouchListener* listener_ = nullptr;  // retained
};

}  // namespace fw::ui
