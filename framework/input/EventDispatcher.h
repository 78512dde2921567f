// Delivers touches to one-by-one listeners. Scene-graph listeners are asked top-most node first
// (the reverse of draw order); a listener whose node is not in the running scene, or is hidden
// with an ancestor, gets nothing. Fixed-priority listeners with a priority below 0 come before
// them, the others after them. Listeners may be added or removed during a dispatch. One for the
// run; the engine tells it when a node is cleaned up or destroyed, and when it resets.
#pragma once

#include "base/Types.h"
#include "scene/NodeBinding.h"

#include <map>
#include <memory>
#include <vector>

namespace fw {

class Node;
class Touch;
class TouchListener;

class EventDispatcher : public NodeBinding {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    static EventDispatcher* getInstance();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener until it or its node is removed (Node::cleanup removes it).
    void addEventListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    void addEventListenerWithFixedPriority(TouchListener* listener, int priority);
    void removeEventListener(TouchListener* listener);
    void removeEventListenersForTarget(Node* node);
    // Also forgets the touches in progress, without telling anyone (the engine's reset).
    void removeAllEventListeners();

    // Whether a live, enabled listener is bound to the node (what a state dump calls touchable).
    bool hasListenerFor(const Node* node) const;

    // One finger's phase at a point in design coordinates.
    void dispatchTouch(Phase phase, int touchId, Vec2 location);
    // Ends every touch in progress with `cancelled` (the system took the touch away).
    void cancelAllTouches();

private:
    EventDispatcher();
    ~EventDispatcher();
    void unbindNode(Node* node) override { removeEventListenersForTarget(node); }
    void unbindAll() override { removeAllEventListeners(); }

    // Shared so that a touch outlives its claim being dropped in the middle of a dispatch.
    struct Claim {
        std::shared_ptr<Touch> touch;
        std::vector<TouchListener*> listeners;
    };
    std::vector<TouchListener*> listeners_;  // retained; removed ones are released after dispatch
    std::map<int, Claim> claims_;
    int dispatching_ = 0;

    void begin(int touchId, Vec2 location);
    void deliver(Phase phase, const Claim& claim);
    void finish(Phase phase, int touchId);
    // Listeners in the order they are asked: fixed below 0, the scene top-most first, fixed above.
    std::vector<TouchListener*> listenersInOrder() const;
    bool adopt(TouchListener* listener);
    void markRemoved(TouchListener* listener);
    void purgeRemoved();
};

}  // namespace fw
