// Loads a UI layout file (*.csb, our JSON node tree) into nodes and widgets. Returns an
// autoreleased root, or an empty node with one log line when the file is missing or damaged.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace fw {
class Node;
}

namespace fw::ui {

class LayoutLoader {
public:
    // `file` is a resource name found through the search paths.
    static Node* createNode(const std::string& file);
    // `tree` is a whole layout ({"root": …}) or one node object; `source` names it in log lines.
    // A widget of an unknown type becomes a plain node, with a log line.
    static Node* createNodeFromJson(const nlohmann::json& tree, const std::string& source);
};

// Finds a widget by tag anywhere under `root` (depth first), for nested layouts.
Node* seekByTag(Node* root, int tag);

}  // namespace fw::ui
