// The main menu scene, from which every other screen is reached. Entered from the title (0) or
// back from a level with the level list open (1).
#pragma once

#include "scene/Scene.h"

class MenuScene : public fw::Scene {
public:
    // Autoreleased; null when the scene cannot be initialised.
    static MenuScene* createMenuScene(int openLevelList);
    bool initMenuScene(int openLevelList);

protected:
    MenuScene() = default;
};
