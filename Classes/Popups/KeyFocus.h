// Playing without a pointer: keys and a gamepad move a focus ring through the buttons of the
// page on top (a popup above its mask, or the screen while no popup is open), click the ringed
// button, and click the page's cancel button (its close or back). A page hears the keys through
// its mask; the screen under every popup through the listener `install` adds after every node.
//   arrows, W A S D, a pad's d-pad   move the ring to the nearest button that way
//   Tab, a pad's RB / LB             the next / the previous button in reading order
//   Enter, Space, a pad's A or Y     click the ringed button
//   Escape, Backspace, a pad's B or Back   click the page's cancel button
// The first key on a page without a ring only shows the ring, on its largest button (of equals,
// the cancel one).
#pragma once

#include <vector>

namespace fw {
enum class Key;
class Node;
namespace ui {
class Widget;
}
}  // namespace fw

namespace keyfocus {

// Hears, after every node of the running scene, the keys nothing else took; once for each run
// of the engine (its reset removes the listener).
void install();
// Acts on the page above `mask` (null: the running screen without a popup) and returns whether
// the key means anything there.
bool handleKey(fw::Key key, const fw::Node* mask);
// Clicks the cancel button of the page above `mask`; false when it has none to click.
bool pressCancel(const fw::Node* mask);
// The buttons of the page above `mask`, in draw order: the widgets that could be clicked, drawn
// after it and after every other mask, on screen or in a scroll view.
std::vector<fw::ui::Widget*> buttonsAbove(const fw::Node* mask);
// Whether a visible mask of the running scene is drawn after the node: a popup covers it.
bool isCovered(const fw::Node* node);

}  // namespace keyfocus
