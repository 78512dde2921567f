// Helpers shared by the popups that load their content from a layout file: the tagged widgets
// of the layout's root (a missing one is a log line, never a crash) and the way back from a
// finished level to the level list.
#pragma once

#include <functional>
#include <string>

namespace fw {
class Node;
}

namespace popup {

// Calls `handler` when the button with `tag` among the root's direct children is clicked.
void onClick(fw::Node* root, int tag, std::function<void()> handler);
// Shows `text` in the text or digit label with `tag` among the root's direct children.
void setText(fw::Node* root, int tag, const std::string& text);
// The direct child of the root with `tag`, or null with a log line naming the layout.
fw::Node* child(fw::Node* root, int tag);

// Plays the button sound, removes the popup and enters the menu with the level list open.
void leaveLevel(fw::Node* popup);

}  // namespace popup
