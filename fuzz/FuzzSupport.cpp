/*
 * Starts one quiet headless engine per process and clears up after an input. The engine, search
 * path and store folder set by the first startEngine call stay for later inputs, while endInput
 * drops pooled objects and cached resources.
 */
#include "FuzzSupport.h"

#include "base/Log.h"
#include "base/Ref.h"
#include "platform/ResourceCaches.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fuzz {

void startEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    fw::setLogSink([](const std::string&) {});
    fw::Engine* engine = fw::Engine::getInstance();
    engine->setBackend(std::make_unique<fw::HeadlessBackend>());
    engine->setView(fw::View::createWithRect("Dorvanteel", {0, 0, 640, 1136}));
    engine->getBackend()->open("Dorvanteel", {640, 1136}, {640, 1136});
    // Every frame draws, so that what an input built is also drawn.
    static_cast<fw::HeadlessBackend*>(engine->getBackend())->setDrawEveryFrame(true);
    fw::Files* files = fw::Files::getInstance();
    files->setRoot(std::filesystem::path(DORVANTEEL_RES_DIR).parent_path().string());
    files->setSearchPaths({"res"});
    std::string folder =
        (std::filesystem::temp_directory_path() / "dorvanteel-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in the string's own buffer, so the folder
    // is valid only after it succeeds; on failure the store's folder is not set.
    if (mkdtemp(folder.data())) fw::KeyValueStore::getInstance()->setFolder(folder);
}

void endInput() {
    fw::AutoreleasePool::current().clear();
    fw::releaseResourceCaches();
}

}  // namespace fuzz
