// A one-by-one touch listener. `onTouchBegan` returns whether it claims the touch; a claimed
// touch then gets moved, ended or cancelled. A swallowing listener that claims a touch hides it
// from the listeners below.
#pragma once

#include "base/Ref.h"

#include <functional>

namespace fw {

class Event;
class Node;
class Touch;

class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose place in the draw order gives the priority (null for fixed priority).
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    TouchListener() = default;
    bool swallowTouches_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool removed_ = false;
};

}  // namespace fw
