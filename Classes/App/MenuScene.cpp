#include "App/MenuScene.h"

MenuScene* MenuScene::createMenuScene(int openLevelList) {
    auto* scene = new MenuScene();
    if (!scene->initMenuScene(openLevelList)) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool MenuScene::initMenuScene(int /*openLevelList*/) {
    return fw::Scene::init();
}
