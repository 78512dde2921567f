// Runs every node's actions once a frame, in the order they were started. Actions of a node
// that is not running wait. Actions may start or stop actions (their own included) while they
// step: stopped ones are dropped after the pass.
#pragma once

#include <cstddef>
#include <vector>

namespace fw {

class Action;
class Node;

class ActionManager {
public:
    // Retains the action and the target until the action is done or stopped.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);
    void removeAll();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
    void markRemoved(Entry& entry);
    void purgeRemoved();
};

}  // namespace fw
