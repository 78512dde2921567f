// The scene of one level: the background, the playing layer, the HUD and the overlays a level
// needs (the "go" start, the touch-blocking masks, result popups, gift packs). Other layers reach
// it as the running scene; it keeps no game rules of its own. Its popups leave the HUD's score
// and the basins out from under their veil, so the end of a level stays in sight.
#pragma once

#include "GameScene/GameOverLayer.h"
#include "Popups/PopupStack.h"

#include "anim/Armature.h"
#include "scene/Scene.h"

#include <string>
#include <vector>

class GameLayer;
class ItemLayer;
class MaskLayer;

class GameScene : public fw::Scene, public popup::VeilArea {
public:
    // Autoreleased; null when the scene cannot be initialised.
    static GameScene* createGameScene(int level);
    bool initGameScene(int level);

    void movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                          const std::string& movementName);

    // Result popups and gift packs over the level.
    void createWinLayer();
    void createOverLayer(LostReason reason);
    void showLucyGift(int slot);
    void showAddBubbleLayer();
    void showItemGifeLayer();

    // Touch-blocking masks. A second create without a remove leaves the first mask up; the
    // field then holds only the newest one.
    void createBubbleMaskLayer();
    void removeBubbleMaskLayer();
    void createItemMaskLayer();
    void removeItemMaskLayer();

    // Between the bottom row (basins, item buttons) and the HUD's top strip.
    fw::Rect veilArea() const override;

    // The masks now up on the scene ("start", "bubble", "item"), bottom to top, for the dump.
    std::vector<std::string> shownMasks() const;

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
