/*
 * Maps a price kind to its picture file and sets it on a tagged widget; a kind without a picture
 * leaves the widget untouched.
 */
#include "Lobby/PriceIcon.h"

#include "Popups/PopupLayout.h"

#include "base/Log.h"

#include <array>

namespace {

// Kinds 1, 2 and 3.
const std::array<const char*, 3> kPriceIcons = {"Image/Shop/sctb-rmb.png", "Image/Common/gq-7.png",
                                                "Image/Common/gq-6.png"};

}  // namespace

std::string priceIconFile(int kind) {
    // Checked before the cast, as kind 0 would otherwise become index -1 and wrap to a huge
    // size_t.
    if (kind < 1 || kind > static_cast<int>(kPriceIcons.size())) return {};
    return kPriceIcons[static_cast<size_t>(kind - 1)];
}

void showPriceIcon(fw::Node* root, int tag, int kind) {
    const std::string file = priceIconFile(kind);
    if (file.empty()) {
        if (kind != 0) fw::log("price kind %d has no icon", kind);
        return;
    }
    popup::setPicture(root, tag, file);
}
