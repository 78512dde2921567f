// The upgrade chest: the cheer-squad members and the cornucopia, levelled up for coins or all at
// once for a diamond balance.
#pragma once

#include "scene/Scene.h"

class ChestLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static ChestLayer* createChestLayer(int page);
    bool initChestLayer(int page);

protected:
    ChestLayer() = default;
};
