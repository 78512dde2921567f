// The icons prices are shown with, chosen by the price kind a table row gives: 1 real money,
// 2 diamonds, 3 coins. Kind 0 stands for the plain text "1" and has no picture.
#pragma once

#include <string>

namespace fw {
class Node;
}

// The picture of price kind `kind`; empty for a kind without one.
std::string priceIconFile(int kind);
// Shows the icon of `kind` in the picture with `tag` among the root's direct children; a kind
// without a picture leaves the picture as the layout drew it.
void showPriceIcon(fw::Node* root, int tag, int kind);
