// Delivers touches to one-by-one listeners and key presses to key listeners, and keeps what is
// held down (keys, pad buttons, the pad's stick). Scene-graph listeners are asked top-most node
// first (the reverse of draw order); a listener whose node is not in the running scene, or is
// hidden with an ancestor, gets nothing. Fixed-priority listeners with a priority below 0 come
// before them, the others after them. Listeners may be added or removed during a dispatch. One
// for the run; the engine tells it when a node is cleaned up or destroyed, and when it resets.
#pragma once

#include "base/Types.h"
#include "input/Keys.h"
#include "scene/NodeBinding.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace fw {

class EventListener;
class KeyListener;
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
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    // Also forgets the touches in progress and what is held down, without telling anyone (the
    // engine's reset).
    void removeAllEventListeners();

    // Whether a live, enabled touch listener is bound to the node (what a state dump calls
    // touchable).
    bool hasListenerFor(const Node* node) const;

    // One finger's phase at a point in design coordinates.
    void dispatchTouch(Phase phase, int touchId, Vec2 location);
    // Ends every touch in progress with `cancelled` (the system took the touch away).
    void cancelAllTouches();

    // A key or pad button going down or up. A press is offered to the key listeners in order
    // until one takes it; pressing a key that is held already is no new press.
    void dispatchKey(Key key, bool down);
    bool isKeyDown(Key key) const { return held_.contains(key); }
    // The pad's stick: x right, y up, each from -1 to 1.
    void dispatchStick(Vec2 position) { stick_ = position; }
    Vec2 getStick() const { return stick_; }
    // Whether a press now would be offered to this listener first: nothing above it in the
    // order listens to keys (a popup's mask does).
    bool hasKeyFocus(const KeyListener* listener) const;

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
    std::vector<EventListener*> listeners_;  // retained; removed ones are released after dispatch
    std::map<int, Claim> claims_;
    int dispatching_ = 0;
    std::set<Key> held_;
    Vec2 stick_;

    void begin(int touchId, Vec2 location);
    void deliver(Phase phase, const Claim& claim);
    void finish(Phase phase, int touchId);
    // Live listeners of kind T in the order they are asked: fixed below 0, the scene top-most
    // first, fixed above.
    template <class T>
    std::vector<T*> listenersInOrder() const;
    bool adopt(EventListener* listener);
    void markRemoved(EventListener* listener);
    void purgeRemoved();
};

}  // namespace fw
