// What every listener of the event dispatcher has, whatever it hears: the node whose place in
// the draw order gives its priority (or a fixed priority instead), whether it is enabled, and
// whether it was removed. Touch and key listeners are its kinds.
#pragma once

#include "base/Ref.h"

namespace fw {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose place in the draw order gives the priority (null for fixed priority).
    Node* getNode() const { return node_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool removed_ = false;
};

}  // namespace fw
