#include "Lobby/ShopLayer.h"

ShopLayer* ShopLayer::createShopLayer(int tab) {
    auto* layer = new ShopLayer();
    if (!layer->initShopLayer(tab)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShopLayer::initShopLayer(int) {
    return fw::Layer::init();
}
