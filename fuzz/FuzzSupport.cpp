#include "FuzzSupport.h"

#include "anim/Armature.h"
#include "anim/ParticleConfig.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {

void startEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    fw::setLogSink([](const std::string&) {});
    fw::Engine* engine = fw::Engine::getInstance();
    engine->setBackend(fw::Backend::create(fw::Backend::Kind::Headless));
    engine->setView(fw::View::createWithRect("Dorvanteel", {0, 0, 640, 1136}));
    engine->getBackend()->open("Dorvanteel", {640, 1136}, {640, 1136});
    // Every frame draws, so that what an input built is also drawn.
    static_cast<fw::HeadlessBackend*>(engine->getBackend())->setDrawEveryFrame(true);
    fw::Files* files = fw::Files::getInstance();
    files->setRoot(std::filesystem::path(DORVANTEEL_RES_DIR).parent_path().string());
    files->setSearchPaths({"res"});
    std::string folder =
        (std::filesystem::temp_directory_path() / "dorvanteel-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data())) fw::KeyValueStore::getInstance()->setFolder(folder);
}

void endInput() {
    fw::AutoreleasePool::current().clear();
    fw::SpriteFrameCache::getInstance()->removeAll();
    fw::TextureCache::getInstance()->removeAll();
    fw::ParticleConfigCache::getInstance()->removeAll();
    fw::ArmatureRegistry::getInstance()->removeAll();
}

}  // namespace fuzz
