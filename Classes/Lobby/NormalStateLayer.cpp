#include "Lobby/NormalStateLayer.h"

NormalStateLayer* NormalStateLayer::createNormalStateLayer() {
    auto* layer = new NormalStateLayer();
    if (!layer->initNormalStateLayer()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool NormalStateLayer::initNormalStateLayer() {
    return fw::Layer::init();
}
