// A node's timed changes, as the loop runs them after the scheduler. `Action` is what a node runs;
// the moves, fades and sequences themselves are in actions/, above the scene. The manager runs
// every node's actions once a frame, in the order they were started. Actions of a node that is
// not running wait. Actions may start or stop actions (their own included) while they step:
// stopped ones are dropped after the pass.
#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <vector>

namespace fw {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = -1;
};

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
