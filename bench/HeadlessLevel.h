// Start-up shared by the level benchmarks: the headless engine at the design size, the shipped
// resources, a throw-away data folder and every animation registered, as the game has them when
// a level starts. Runs once per process.
#pragma once

#include "App/LoginScene.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <cstdlib>
#include <memory>
#include <string>

inline void startHeadlessLevelEngine(const std::string& name) {
    fw::Engine* engine = fw::Engine::getInstance();
    engine->setBackend(std::make_unique<fw::HeadlessBackend>());
    fw::View* view = fw::View::createWithRect(name, fw::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, fw::ResolutionPolicy::ShowAll);
    engine->setView(view);
    fw::Files::getInstance()->addSearchPath(DORVANTEEL_RES_DIR);
    std::string folder = "/tmp/" + name + "_XXXXXX";
    fw::KeyValueStore::getInstance()->setFolder(mkdtemp(folder.data()));
    LoginScene::loading();
}
