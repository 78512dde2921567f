/*
 * Turns an icon number into an image path through a fixed array, and loads that image into a
 * widget when there is one.
 */
#include "Popups/PriceIcons.h"

#include "Popups/PopupLayout.h"

namespace {

const char* const kPictures[] = {nullptr, "Image/Shop/sctb-rmb.png", "Image/Common/gq-7.png",
                                 "Image/Common/gq-6.png"};

}  // namespace

const char* priceIconPicture(int index) {
    constexpr int kCount = static_cast<int>(sizeof kPictures / sizeof kPictures[0]);
    // With four entries, -1 and 4 fail the range check, while 0 passes and reads the null entry.
    return index >= 0 && index < kCount ? kPictures[index] : nullptr;
}

void showPriceIcon(fw::Node* node, int index) {
    if (const char* picture = priceIconPicture(index)) popup::showPicture(node, picture);
}
