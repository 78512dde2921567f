// Delivers touches to one-by-one listeners. Scene-graph listeners are asked top-most node first
// (the reverse of draw order); a listener whose node is not in the running scene, or is hidden
// with an ancestor, gets nothing. Fixed-priority listeners with a priority below 0 come before
// them, above 0 after them. Listeners may be added or removed during a dispatch.
#pragma once

#include <map>
#include <vector>

#include "base/Types.h"

namespace fw {

class Node;
class Touch;
class TouchListener;

class EventDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // Retains the listener until it or its node is removed (Node::cleanup removes it).
    void addEventListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    void addEventListenerWithFixedPriority(TouchListener* listener, int priority);
    void removeEventListener(TouchListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // One finger's phase at a point in design coordinates.
    void dispatchTouch(Phase phase, int touchId, Vec2 location);
    // Ends every touch in progress with `cancelled` (the system took the touch away).
    void cancelAllTouches();

private:
    struct Claim {
        Touch* touch;
        std::vector<TouchListener*> listeners;
    };
    std::vector<TouchListener*> listeners_;
    std::map<int, Claim> claims_;
    int dispatching_ = 0;
    void purgeRemoved();
};

}  // namespace fw
