// The won popup over a finished level: the stars, the score and the coins earned. Filling it
// writes the player's progress at once, in one save: the level's stars and best score, the
// coins, and the unlocking of the next level. Its two buttons do what its opener says.
#pragma once

#include "scene/Scene.h"

#include <functional>
#include <string>

namespace fw {
class Armature;
}

class GameWinLayer : public fw::Layer {
public:
    // Autoreleased; null when initialisation fails.
    static GameWinLayer* createGameWinLayer(int level);
    bool initGameWinLayer(int level);
    // Shows `stars` of the three stars.
    void changeStar(int stars);
    // Shows the score and the coins, then saves the win: the best stars and score, the coins,
    // the next level. Called after changeStar.
    void changeData(int score);
    // What the opener wants done as the popup goes, by its yes and by its close button.
    void setOutcome(std::function<void()> onYes, std::function<void()> onClose);
    void clickYesButton();
    void closeButton();

    // A share p of the score plus the fixed part (1 − p) × gold3, worked out in single
    // precision as the tables have always been balanced with, truncated towards zero.
    static int levelCoins(int score, float gold3, float scorePercent);
    // The name of the victory armature's star `index` (0 to 2), the crown above the ribbon.
    static std::string crownStarName(int index);

    int level = 0;
    int earnedStars = 0;
    fw::Node* rootNode = nullptr;             // child
    fw::Armature* victoryArmature = nullptr;  // child

protected:
    GameWinLayer() = default;
    ~GameWinLayer() override;

private:
    std::function<void()> yes_;
    std::function<void()> close_;
};
