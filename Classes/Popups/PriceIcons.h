// The price-icon list the tables index with their "priceType" and "levelMax" columns: 1 cash,
// 2 gems, 3 coins. Index 0 stands for the text "1" and names no picture.
#pragma once

namespace fw {
class Node;
}

// The icons by what they stand for: a price shows the icon of the balance it is paid from.
enum PriceIcon : int { kCashIcon = 1, kDiamondsIcon = 2, kCoinsIcon = 3 };

// The picture of icon `index`, or null when the index names none.
const char* priceIconPicture(int index);
// Loads icon `index` into the sprite or image view `node`; an index naming no picture leaves the
// widget as it is.
void showPriceIcon(fw::Node* node, int index);
