/*
 * Empties the texture, sprite frame and armature caches in turn, each through its shared instance.
 */
#include "platform/ResourceCaches.h"

#include "anim/Armature.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"

namespace fw {

void releaseResourceCaches() {
    TextureCache::getInstance()->removeAll();
    SpriteFrameCache::getInstance()->removeAll();
    ArmatureRegistry::getInstance()->removeAll();
}

}  // namespace fw
