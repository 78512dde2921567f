// The level's HUD layer above the board: the score, the progress bar with the level's three
// star marks, and the options button with its page (back to the menu once the player says so,
// shop, help, sound).
// Every score of the level comes in through addLabelScore, which also lights the stars.
#pragma once

#include "Data/LocalConfig.h"

#include "scene/Scene.h"

#include <string>
#include <vector>

namespace fw {
class LabelAtlas;
class Sprite;
namespace ui {
class Button;
class LoadingBar;
}  // namespace ui
}  // namespace fw

class ItemLayer : public fw::Layer {
public:
    // Autoreleased; null when initialisation fails.
    static ItemLayer* createItemLayer(int level);
    bool initItemLayer(int level);
    void addLabelScore(int points);

    void showOptionLayer();
    void clickMusicButton(fw::ui::Button* button);
    void gotoShop();
    void showHelp();
    void helpExit();
    // The options page's MENU: asks first, for leaving ends the level and the life it cost.
    void askToLeave();
    void goBackMenuScene();
    void stayInLevel();
    void closePage();

    int score = 0;
    int level = 0;
    int stars = 0;
    fw::LabelAtlas* scoreLabel = nullptr;       // child
    fw::ui::LoadingBar* progressBar = nullptr;  // child
    std::vector<fw::Sprite*> starSprites;       // children, the lit stars
    fw::Node* optionsPage = nullptr;            // child while open
    fw::Node* helpPage = nullptr;               // child while open
    fw::Node* leavePage = nullptr;              // child while open

protected:
    ItemLayer() = default;
    ~ItemLayer() override;

private:
    // The level's row of the level table, with its thresholds.
    const CsvRow& levelRow() const;
    void showScore();
};
