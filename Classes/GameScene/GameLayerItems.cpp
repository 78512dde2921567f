// The four item bubbles: the item buttons, loading an item into the shooter, and what each item
// bubble destroys when it lands or while it flies.
#include "GameScene/GameLayer.h"
#include "GameScene/MaskLayer.h"

void GameLayer::itemClickButton(int) {}

void GameLayer::createItemBubbleById(BubbleType) {}

void GameLayer::removeMaskLayer(MaskLayer*) {}

void GameLayer::findBombSameBubble(int, int) {}

void GameLayer::findCleanRowBubble(int, int) {}

void GameLayer::findColorSameBubble(int, int) {}

void GameLayer::findRokectTouchBubble() {}
