// A vertical scroll view: a clipping window onto an inner container taller than itself. Children
// added to the scroll view go into the inner container (and are found there by tag). Dragging
// scrolls, and a list let go while moving glides on and slows to a stop; a scroll bar shows the
// position unless hidden.
#pragma once

#include "ui/Widget.h"

namespace fw::ui {

class ScrollView : public Widget {
public:
    static ScrollView* create();
    bool init() override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void removeAllChildren() override;

    Widget* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    // 0 shows the top of the inner container, 100 its bottom.
    void jumpToPercentVertical(float percent);
    float getScrolledPercentVertical() const;
    // Scrolls as little as shows the node (a descendant) whole in the window, or as much of it
    // as fits; a glide stops.
    void scrollToShow(const Node* descendant);

    void setContentSize(const Size& size) override;
    // Moves a list that was let go while moving.
    void update(float dt) override;
    void visit(Renderer* renderer, const Transform& parentTransform, uint32_t parentFlags,
               uint8_t parentOpacity) override;
    void describe(nlohmann::json& out) const override;
    // Follows drags that begin on the buttons of the list, so the whole list can be dragged.
    bool interceptTouchEvent(TouchPhase phase, Widget* sender, Touch* touch) override;
    bool clipsChildren() const override { return true; }

protected:
    ScrollView();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void clampInner();
    // Resizes the view and the inner container, keeping the inner container's top where it was
    // relative to the view's top.
    void resize(const Size& view, const Size& inner);
    void beginDrag();
    // True once the finger has moved far enough to be a drag (then the list follows it).
    bool dragTo(Touch* touch);
    bool endDrag();
    void drawScrollBar(Renderer* renderer, const Transform& transform);
    Widget* inner_ = nullptr;  // the one real child
    bool scrollBarEnabled_ = true;
    bool dragging_ = false;
    float dragStartY_ = 0;  // the inner container's y when the touch began
    float lastStep_ = 0;    // the finger's last move, in the view's space
    float glideSpeed_ = 0;  // pixels per second, up positive
};

}  // namespace fw::ui
