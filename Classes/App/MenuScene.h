// The main menu scene, from which every other screen is reached: the normal mode's level list,
// the notice of the two modes still to come, the shop, a gift pack, the upgrade chest and the
// way back to the title, under the player's balances. Every build opens a gift pack first, chosen
// by where the player comes from; entered back from a level (1) it opens the level list at once.
#pragma once

#include "scene/Scene.h"

class MenuScene : public fw::Scene {
public:
    // Autoreleased; null when the scene cannot be initialised.
    static MenuScene* createMenuScene(int openLevelList);
    bool initMenuScene(int openLevelList);

    void normalStateRoundStart();
    void timeStateRoundStart();
    void limitStateRoundStart();
    // Removes a popup's holder (its mask and layout) from the scene.
    void closeNode(fw::Node* holder);
    void storeClick();
    void giftButtonClick();
    void clickChest();
    void myBack();

protected:
    MenuScene() = default;
    ~MenuScene() override;

private:
    // The timed and the limit modes share one notice.
    void openNewModeNotice();
    void openShop(int tab);
};
