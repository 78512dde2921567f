// Loads a UI layout file (*.csb, our JSON node tree) into nodes and widgets. Returns an
// autoreleased root, or an empty node with one log line when the file is missing or damaged.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace fw {
class Node;
}

namespace fw::ui {

class LayoutLoader {
public:
    static Node* createNode(const std::string& file);
    static Node* createNodeFromJson(const nlohmann::json& tree, const std::string& folder);
};

// Finds a widget by tag anywhere under `root` (depth first), for nested layouts.
Node* seekByTag(Node* root, int tag);

}  // namespace fw::ui
