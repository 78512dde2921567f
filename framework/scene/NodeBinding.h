// What a folder above the scene binds to nodes and must drop with them: the touch listeners, for
// one. It registers itself with the engine, which tells it when a node is cleaned up or destroyed
// (so that nothing bound outlives its node) and when the loop is reset. This is how the loop
// reaches the input without knowing it.
#pragma once

namespace fw {

class Node;

class NodeBinding {
public:
    // The node is cleaned up or is being destroyed: drop everything bound to it.
    virtual void unbindNode(Node* node) = 0;
    // The engine's reset: drop everything.
    virtual void unbindAll() = 0;

protected:
    ~NodeBinding() = default;
};

}  // namespace fw
