// A node of the scene tree. Owns (retains) its children; draws and dispatches them in z order,
// equal z in the order they were added. Holds the node's transform, visibility and opacity, and is
// the target of its actions, scheduled calls and touch listeners.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fw {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Autoreleased; null when init() fails.
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children -------------------------------------------------------------------------
    // The parent retains the child until it is removed.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Releases the child; with cleanup its subtree's actions, scheduled calls and touch
    // listeners stop. The child itself dies when its last reference goes (usually at the
    // end of the frame, through the pool, if it was just created).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    // Direct children only; the first match in draw order. Returned pointers stay valid while
    // the child stays in this node.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Sorted by z, then by insertion order.
    virtual const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- geometry -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Fractions of the content size; (0, 0) for plain nodes, (0.5, 0.5) for sprites and widgets.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // A half turn about the vertical axis: mirrors the node and its children around the anchor.
    void setMirroredX(bool mirrored);
    bool isMirroredX() const { return mirroredX_; }

    // Local → parent, and local → world (the scene's space, which is design space).
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    // The content rectangle in the parent's space (axis-aligned around the transformed corners).
    Rect getBoundingBox() const;

    // --- look -----------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Covered by something over it (a popup under another): drawn and touched as if hidden,
    // while the visible flag stays its owner's to set.
    void setCovered(bool covered) { covered_ = covered; }
    bool isCovered() const { return covered_; }
    // Visible and not covered: what drawing, touches and scripts go by.
    bool isShown() const { return visible_ && !covered_; }
    // Opacity cascades: a node is drawn with its own opacity times its ancestors'.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // --- running state --------------------------------------------------------------------
    // True while the node is in the running scene's tree.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops this subtree's actions, scheduled calls and touch listeners.
    virtual void cleanup();

    // --- actions and scheduled calls (run only while the node is running) -----------------
    // The action manager retains the action until it is done or stopped.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // Calls update(dt) once a frame, before actions run.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // One call after `delay` seconds, under `key` (a second schedule with the same key replaces
    // the first).
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // `repeat` + 1 calls, `interval` seconds apart, the first after `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // --- drawing --------------------------------------------------------------------------
    // Draws this node's own content; `transform` maps local to design space.
    virtual void draw(Renderer* renderer, const Transform& transform, uint32_t flags);
    // Updates transforms and, when `renderer` is not null, draws this subtree.
    virtual void visit(Renderer* renderer, const Transform& parentTransform, uint32_t parentFlags,
                       uint8_t parentOpacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }

    // --- introspection --------------------------------------------------------------------
    // The class name: the game's own class where it has one, else the framework's ("Sprite").
    virtual std::string getClassName() const;
    // Adds this node's own fields to its dump object (enabled, text, picture where they apply).
    virtual void describe(nlohmann::json& out) const;

protected:
    Node();
    // A child whose visit order changed: re-sort before the next walk.
    void markChildrenDirty() { childrenDirty_ = true; }
    void sortChildrenIfNeeded() const;

private:
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool mirroredX_ = false;
    bool visible_ = true;
    bool covered_ = false;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool updateScheduled_ = false;
};

}  // namespace fw
