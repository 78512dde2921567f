// The shop: diamonds, goods (item bubbles) and gold on three tabs, with its gift packs.
#pragma once

#include "scene/Scene.h"

class ShopLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static ShopLayer* createShopLayer(int tab);
    bool initShopLayer(int tab);

protected:
    ShopLayer() = default;
};
