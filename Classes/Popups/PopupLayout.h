// Helpers shared by every screen and popup that loads its content from a layout file: the
// tagged widgets among the direct children of the layout's root (a missing one is a log line,
// never a crash). Knows neither the level nor the lobby.
#pragma once

#include <functional>
#include <string>

namespace fw {
class Node;
}

namespace popup {

// Adds to `page` a modal mask and, above it, the layout loaded from `layout`; returns the
// layout's root, owned by `page`, or null (the mask alone) when the file does not load. The
// page then takes part in its scene's popup stack (PopupStack) while it is on screen.
fw::Node* addModalLayout(fw::Node* page, const std::string& layout);
// A plain node holding a modal mask and, above it, the layout loaded from `layout`, whose root
// is stored in `*root` (null when the file does not load). Autoreleased; the caller adds it.
fw::Node* createModalPage(const std::string& layout, fw::Node** root);
// Queues a page of `layout` to be drawn ahead where nothing shows (fw::DrawAhead), for a popup
// that opens soon: its pictures and texts are then ready when it does.
void drawAhead(const std::string& layout);
// Calls `handler` when the button with `tag` among the root's direct children is clicked.
void onClick(fw::Node* root, int tag, std::function<void()> handler);
// onClick for the page's close or back button, which the cancel key (Escape, a pad's B) also
// clicks.
void onClose(fw::Node* root, int tag, std::function<void()> handler);
// Shows `text` in the text or digit label with `tag` among the root's direct children.
void setText(fw::Node* root, int tag, const std::string& text);
// Shows the picture file in the sprite or image view with `tag` among the root's direct children.
void setPicture(fw::Node* root, int tag, const std::string& file);
// Shows the picture file in a sprite or image view; any other node is a log line.
void showPicture(fw::Node* picture, const std::string& file);
// Shows or hides the widget with `tag` among the root's direct children.
void setVisible(fw::Node* root, int tag, bool visible);
// Enables or disables the button with `tag` among the root's direct children.
void setEnabled(fw::Node* root, int tag, bool enabled);
// The direct child of the root with `tag`, or null with a log line naming the layout.
fw::Node* child(fw::Node* root, int tag);
// Takes `page` off its parent, then runs `next` when it is set: what the page's opener wants
// done once it has gone.
void closeThen(fw::Node* page, const std::function<void()>& next);

}  // namespace popup
