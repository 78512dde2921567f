// What the playing layer asks of the scene it is part of: the HUD's score, the masks that hold
// off touches while the board moves, and the popups that pause or end the level. The level's
// scene (GameScene) is one and hands itself to its playing layer; a layer on its own has none.
#pragma once

#include "GameScene/GameOverLayer.h"

#include <string>
#include <vector>

class LevelHost {
public:
    // The HUD: every score of the level goes in here; the score it stands at and its stars.
    virtual void addLabelScore(int points) = 0;
    virtual int levelScore() const = 0;
    virtual int levelStars() const = 0;

    // Touch-blocking masks: over the board while a bubble loads or the board drops, over the
    // item buttons while a shot flies; and the ones now up ("bubble", "item", …), for the dump.
    virtual void createBubbleMaskLayer() = 0;
    virtual void removeBubbleMaskLayer() = 0;
    virtual void createItemMaskLayer() = 0;
    virtual void removeItemMaskLayer() = 0;
    virtual std::vector<std::string> shownMasks() const = 0;

    // Popups over the level: the lucky gift, the offers of more shots and of items, the results.
    virtual void openLuckyGift() = 0;
    virtual void showAddBubbleLayer() = 0;
    virtual void showItemGifeLayer() = 0;
    virtual void createWinLayer() = 0;
    virtual void createOverLayer(LostReason reason) = 0;

protected:
    ~LevelHost() = default;
};
