// Popups opened over one another read as one: the whole stack is dimmed once, by the veil of
// its lowest popup, and only the top popup is in sight, so that one title and one close button
// show. The popups below step aside (covered, their masks kept; their owners' visible flags
// untouched) and come back, in order, as the ones above them close. A popup is a page given a modal
// layout through PopupLayout's helpers; a page whose layout has no veil is a screen (the level
// list), which stays in sight under the popups over it. Knows neither the level nor the lobby.
#pragma once

#include "base/Types.h"

namespace fw {
class Node;
}

namespace popup {

// The name of a layout's veil: the full-screen panel that dims what lies behind a popup.
inline constexpr const char* kVeilName = "veil";

// A scene that keeps parts of itself in sight under its popups: there the veil covers only
// this rectangle of the screen.
class VeilArea {
public:
    virtual fw::Rect veilArea() const = 0;

protected:
    ~VeilArea() = default;
};

// Shows and hides the parts of the popups open in `scene` as the stack now stands, in draw
// order. Called by a popup's mask whenever it comes or goes; safe to call at any time, also in
// the middle of a touch dispatch (it only changes what is covered).
void restack(fw::Node* scene);

}  // namespace popup
