/*
 * Turns a named destination into the running scene through one maker function shared by the whole
 * program. setSceneMaker has to come first: until then goTo only logs and returns false.
 */
#include "Popups/Navigator.h"

#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

namespace {

Navigator::SceneMaker sceneMaker = nullptr;

}  // namespace

void Navigator::setSceneMaker(SceneMaker maker) {
    sceneMaker = maker;
}

bool Navigator::goTo(Destination destination, int level) {
    fw::Scene* scene = sceneMaker ? sceneMaker(destination, level) : nullptr;
    if (!scene) {
        fw::log("destination %d (level %d) has no scene; the player stays where they are",
                static_cast<int>(destination), level);
        return false;
    }
    fw::Engine::getInstance()->replaceScene(scene);
    return true;
}
