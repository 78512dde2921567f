// The scene of one level: the background, the playing layer, the HUD and the overlays a level
// needs (the "go" start, the touch-blocking masks, result popups, gift packs). The playing layer
// reaches it as its LevelHost; it keeps no game rules of its own. Its popups leave the HUD's score
// and the basins out from under their veil, so the end of a level stays in sight.
#pragma once

#include "GameScene/GameOverLayer.h"
#include "GameScene/LevelHost.h"
#include "Popups/PopupStack.h"

#include "anim/Armature.h"
#include "scene/Scene.h"

#include <string>
#include <vector>

class GameLayer;
class ItemLayer;
class MaskLayer;

class GameScene : public fw::Scene, public popup::VeilArea, public LevelHost {
public:
    // Autoreleased; null when the scene cannot be initialised.
    static GameScene* createGameScene(int level);
    bool initGameScene(int level);

    void movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                          const std::string& movementName);

    // Result popups and gift packs over the level.
    void createWinLayer() override;
    void createOverLayer(LostReason reason) override;
    void showLucyGift(int slot);
    // The lucky gift's pack: a lucky bubble landed, or the waiting gift was pressed.
    void openLuckyGift() override;
    void showAddBubbleLayer() override;
    void showItemGifeLayer() override;

    // The HUD's score, for the playing layer.
    void addLabelScore(int points) override;
    int levelScore() const override;
    int levelStars() const override;

    // Touch-blocking masks. A second create without a remove leaves the first mask up; the
    // field then holds only the newest one.
    void createBubbleMaskLayer() override;
    void removeBubbleMaskLayer() override;
    void createItemMaskLayer() override;
    void removeItemMaskLayer() override;

    // Between the bottom row (basins, item buttons) and the HUD's top strip.
    fw::Rect veilArea() const override;

    // The masks now up on the scene ("start", "bubble", "item"), bottom to top, for the dump.
    std::vector<std::string> shownMasks() const override;

    int level = 0;
    GameLayer* gameLayer = nullptr;  // child
    ItemLayer* itemLayer = nullptr;  // child
    MaskLayer* maskLayer = nullptr;  // child until the "go" animation ends
    MaskLayer* bubbleMaskLayer = nullptr;
    MaskLayer* itemMaskLayer = nullptr;
    int itemMaskCount = 0;

protected:
    GameScene() = default;
    ~GameScene() override;
};
