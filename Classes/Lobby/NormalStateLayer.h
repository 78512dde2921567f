// The normal mode's level list: 39 levels with their locks and stars, the player's lives, coins and
// diamonds, and the pre-level popup that starts a level.
#pragma once

#include "scene/Scene.h"

class NormalStateLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static NormalStateLayer* createNormalStateLayer();
    bool initNormalStateLayer();

protected:
    NormalStateLayer() = default;
};
