/*
 * Turns a destination into a newly created scene and registers that function with Navigator, so
 * screens can change without including one another.
 */
#include "App/ScreenMap.h"

#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "GameScene/GameScene.h"

namespace {

// createMenuScene's argument: whether the level list opens at once.
constexpr int kMenuAlone = 0;
constexpr int kMenuWithLevelList = 1;

}  // namespace

fw::Scene* ScreenMap::sceneFor(Destination destination, int level) {
    switch (destination) {
        case Destination::Title:
            return LoginScene::create();
        case Destination::Menu:
            return MenuScene::createMenuScene(kMenuAlone);
        case Destination::LevelList:
            return MenuScene::createMenuScene(kMenuWithLevelList);
        case Destination::Level:
            // Only this case uses the level number; the other destinations ignore it.
            return GameScene::createGameScene(level);
    }
    // Reached only by a value outside the four destinations.
    return nullptr;
}

void ScreenMap::install() {
    Navigator::setSceneMaker(&ScreenMap::sceneFor);
}
