/*
 * Looks up a price picture by index and loads it into the given node, provided the node is an
 * image view.
 */
#include "Lobby/PriceIcons.h"

#include "base/Log.h"
#include "ui/ImageView.h"

namespace {

// The null at entry 0 lets an index be used unshifted: 1 reads the second entry, and 0 yields no
// picture.
const char* const kPictures[] = {nullptr, "Image/Shop/sctb-rmb.png", "Image/Common/gq-7.png",
                                 "Image/Common/gq-6.png"};

}  // namespace

const char* priceIconPicture(int index) {
    constexpr int kCount = static_cast<int>(sizeof kPictures / sizeof kPictures[0]);
    return index >= 0 && index < kCount ? kPictures[index] : nullptr;
}

void showPriceIcon(fw::Node* node, int index) {
    const char* picture = priceIconPicture(index);
    if (!node || !picture) return;
    if (auto* view = dynamic_cast<fw::ui::ImageView*>(node))
        view->loadTexture(picture);
    else
        fw::log("price icon %d: widget %d is not a picture", index, node->getTag());
}
