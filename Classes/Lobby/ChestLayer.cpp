#include "Lobby/ChestLayer.h"

ChestLayer* ChestLayer::createChestLayer(int page) {
    auto* layer = new ChestLayer();
    if (!layer->initChestLayer(page)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChestLayer::initChestLayer(int) {
    return fw::Layer::init();
}
