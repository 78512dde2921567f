// The lost popup over a finished level: the level number and the score, nothing saved. Its
// buttons lead back to the level list.
#pragma once

#include "scene/Scene.h"

class GameOverLayer : public fw::Layer {
public:
    // Autoreleased; null when initialisation fails.
    static GameOverLayer* createGameOverLayer(int level);
    bool initGameOverLayer(int level);
    void changeData(int score);
    void clickYesButton();
    void closeButton();

    fw::Node* rootNode = nullptr;  // child

protected:
    GameOverLayer() = default;
    ~GameOverLayer() override;
};
