/*
 * Sets up the engine's process-wide singletons in two steps: loadTables points the file lookup at
 * the tables, then startHeadlessGame builds the screen, save folder and sound. A caller that only
 * reads tables can stop after the first step.
 */
#include "HeadlessGame.h"

#include "App/LoginScene.h"
#include "Data/GameManager.h"

#include "audio/AudioPlayer.h"
#include "base/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <filesystem>
#include <memory>

void loadTables(const std::string& tables) {
    fw::Files* files = fw::Files::getInstance();
    // The root is the folder above the resources, which lets "res" be a relative search path.
    files->setRoot(std::filesystem::path(DORVANTEEL_RES_DIR).parent_path().string());
    files->setSearchPaths({"res"});
    if (!tables.empty()) files->addSearchPath(std::filesystem::absolute(tables).string(), true);
    // Called for its effect alone, once the search paths are in place.
    GameManager::getInstance();
}

void startHeadlessGame(const std::string& storeFolder) {
    // The game logs every landing; a bot playing thousands of shots keeps quiet.
    fw::setLogSink([](const std::string&) {});
    fw::Engine* engine = fw::Engine::getInstance();
    engine->setBackend(std::make_unique<fw::HeadlessBackend>());
    fw::View* view = fw::View::createWithRect("levelbot", fw::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, fw::ResolutionPolicy::ShowAll);
    engine->setView(view);
    std::filesystem::create_directories(storeFolder);
    fw::KeyValueStore::getInstance()->setFolder(storeFolder);
    fw::AudioPlayer::getInstance()->open(true);
    LoginScene::loading();
}
