// Per-frame update calls and timed one-shot or repeated calls, keyed by node. Calls of nodes that
// are not running wait. Schedules may be added or removed from inside a call: removals take
// effect at once (the call is skipped), additions from the next frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

class Node;

class Scheduler {
public:
    // Node::update(dt) each frame, in the order scheduled. Does not retain the node.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(std::function<void(float)> callback, Node* target, float interval,
                  unsigned repeat, float delay, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void update(float dt);
    void removeAll();

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeatsLeft;  // calls still to come after the next
        float untilNext;
        float sinceLast;  // seconds the target ran since the previous call (passed to the call)
        bool removed;
    };
    std::vector<Node*> updates_;
    std::vector<Timer> timers_;
    bool updating_ = false;
    void purgeRemoved();
};

}  // namespace fw
