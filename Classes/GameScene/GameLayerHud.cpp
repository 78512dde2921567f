// The pieces of the level's HUD that the playing layer draws itself: the five basins' art, the
// item buttons with their stock, the shots counter and the heroine beside the shooter.
#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"

#include "actions/Action.h"
#include "anim/Armature.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Builds the HUD once at the start of a level and keeps pointers to the parts that change later.
// initOtherEnVrionment lays out basins and buttons from the tables below, takes the stock from
// LocalData and the shots from the level's table; setShotsLeft and initItemLabel then rewrite the
// labels it made, so it has to run before them. Likewise initZarnie must come before the heroine's
// picture is switched.
constexpr int kFrontZ = 20;
constexpr int kShotsLabelZ = 60;
// Far above any level's shots (the most is 156), and all the counter can show.
constexpr int kMostShots = 999;
// Indexed by item number, so it needs an entry for each of the kItemBubbleCount items.
constexpr float kItemButtonX[4] = {125, 252, 379, 506};
// Item buttons sit small on the posts between the basins, clear of the basins' mouths.
constexpr float kItemButtonScale = 0.85f;

// One basin in three layers: the back picture, the armature over it, and the front picture, which
// is placed at backAt too.
struct BasinArt {
    const char* back;
    fw::Vec2 backAt;
    fw::Vec2 armatureAt;
    const char* front;
    float scale;
};

// Left to right.
const BasinArt kBasins[5] = {
    {"GameScene/yxjm-pl2.png", {66, 58}, {68, 58}, "GameScene/yxjm-pl1.png", field::kArtScale},
    {"GameScene/yxjm-pz2.png", {202, 67}, {202, 67}, "GameScene/yxjm-pz1.png", field::kArtScale},
    {"GameScene/yxjm-ph2.png", {320, 72}, {320, 72}, "GameScene/yxjm-ph1.png", 0.7f},
    {"GameScene/yxjm-pz2.png", {438, 67}, {438, 67}, "GameScene/yxjm-pz1.png", field::kArtScale},
    {"GameScene/yxjm-pl2.png", {574, 58}, {574, 58}, "GameScene/yxjm-pl1.png", field::kArtScale},
};
// The middle basin first, then outwards: equal z draws in this order.
constexpr int kBasinDrawOrder[5] = {2, 0, 4, 1, 3};

std::string number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

fw::Sprite* picture(const std::string& file, fw::Vec2 position, float scale) {
    fw::Sprite* sprite = fw::Sprite::create(file);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

}  // namespace

void GameLayer::initOtherEnVrionment() {
    const float width = fw::Engine::getInstance()->getWinSize().width;
    addChild(picture("GameScene/yxjm-hhhhhh.png", {205, 176}, 1), 0);
    // Slots go by basin from left to right, not by drawing order. A slot stays null when its
    // armature can't be created, so readers must check it.
    basinArmatures.assign(5, nullptr);
    for (int basin : kBasinDrawOrder) {
        const BasinArt& art = kBasins[basin];
        // Backs go in at z 0 and fronts at kFrontZ. Bubbles added later at z 0 are drawn between
        // the two and seem to drop into the basin.
        addChild(picture(art.back, art.backAt, art.scale), 0);
        fw::Armature* armature = fw::Armature::create("jubaopeng");
        if (!armature) continue;
        // Stopped and hidden until a basin has something to show; movementCallback hides it again
        // when the movement completes.
        armature->getAnimation()->stop();
        armature->setVisible(false);
        armature->getAnimation()->setMovementEventCallFunc(
            [this](fw::Armature* a, fw::MovementEventType type, const std::string& movement) {
                movementCallback(a, type, movement);
            });
        armature->setPosition(art.armatureAt);
        addChild(armature, 0);
        basinArmatures[basin] = armature;
    }
    for (int basin : kBasinDrawOrder) {
        const BasinArt& art = kBasins[basin];
        addChild(picture(art.front, art.backAt, art.scale), kFrontZ);
    }
    addChild(picture("GameScene/yxjm-xia-dikuang.png", {width / 2, 47}, field::kArtScale), kFrontZ);

    const SaveList<kItemBubbleCount>& stock = LocalData::getInstance()->fields().itemCounts;
    for (int i = 0; i < kItemBubbleCount; ++i) {
        const float x = kItemButtonX[i];
        addChild(picture("GameScene/yxjm-xia-djc.png", {x, 59}, field::kArtScale), kFrontZ);
        // Item 0 shows the frame bubble100.png, item 3 bubble103.png; Plist makes this a frame
        // name from a loaded sheet, not a file.
        auto* button = fw::ui::Button::create("bubble" + number(100 + i) + ".png", "", "",
                                              fw::ui::TextureResType::Plist);
        button->setPosition(x, 59);
        button->setScale(kItemButtonScale);
        button->addClickEventListener([this, i](fw::Ref*) { itemClickButton(i); });
        addChild(button, kFrontZ);
        fw::LabelAtlas* label =
            fw::LabelAtlas::create(number(stock.at(i)), "Font/rw-zzzzz-3.png", 20, 26, '0');
        // Centred on the slot's badge.
        label->setAnchorPoint(fw::Vec2(0.5f, 0.5f));
        label->setPosition(x + 33, 25);
        addChild(label, kFrontZ);
        // Pushed in item order, which initItemLabel relies on to match label i with stock i.
        itemCountLabels.push_back(label);
    }

    GameManager* config = GameManager::getInstance();
    shotsLeft = cellInt(config->modeSetSingleTable.at(level), "Balls");
    // Added before the limit is applied, so the extra ten count toward it: 995 becomes 1005 and is
    // then cut to 999.
    if (config->levelItemChosen[2]) shotsLeft = fw::saturatingAdd(shotsLeft, 10);
    // Every shot left over is fired at the end: a huge count would never end the level.
    if (shotsLeft > kMostShots) {
        fw::log("level %d: %d shots is more than any level has; it gets %d", level, shotsLeft,
                kMostShots);
        shotsLeft = kMostShots;
    }
    // Made directly from shotsLeft, since setShotsLeft needs this label to exist already.
    shotsLabel = fw::LabelAtlas::create(number(shotsLeft), "Font/xs-zzzzzzz.png", 39, 51, '0');
    shotsLabel->setScale(field::kArtScale);
    shotsLabel->setPosition(396, 179);
    addChild(shotsLabel, kShotsLabelZ);
}

// Returns the points really counted, so a caller can show the same figure the score gained: 50
// comes back as 100 while levelItemChosen[1] is set. Without a host the value is still returned,
// but no score changes.
int GameLayer::addScore(int points) {
    if (GameManager::getInstance()->levelItemChosen[1]) points = fw::saturatingAdd(points, points);
    if (host_) host_->addLabelScore(points);
    return points;
}

// Shows the number as given. copyPlayStateFrom therefore passes at least 0 here and sets the field
// to a negative count afterwards.
void GameLayer::setShotsLeft(int shots) {
    shotsLeft = shots;
    shotsLabel->setString(number(shotsLeft));
    showLastShot();
}

// The argument is unused, so a direct call may pass nullptr. The loop stops at the shorter of the
// two lists and does nothing before the labels are made.
void GameLayer::initItemLabel(fw::Ref*) {
    const SaveList<kItemBubbleCount>& stock = LocalData::getInstance()->fields().itemCounts;
    for (size_t i = 0; i < itemCountLabels.size() && i < stock.size(); ++i)
        itemCountLabels[i]->setString(number(stock[i]));
}

void GameLayer::initZarnie() {
    heroine = picture("GameScene/znzn2.png",
                      {fw::Engine::getInstance()->getWinSize().width / 2, 215}, field::kArtScale);
    addChild(heroine, 0);
}

void GameLayer::showEasyZarnieAnimation() {
    heroine->setTexture("GameScene/znzn1.png");
    // The delay runs on the layer, not on the heroine; stopping the layer's actions within those
    // 0.19 seconds would leave her in this picture.
    runAction(fw::Sequence::create({fw::DelayTime::create(0.19f),
                                    fw::CallFunc::create([this] { showBackZarnieAnimation(); })}));
}

void GameLayer::showBackZarnieAnimation() {
    heroine->setTexture("GameScene/znzn2.png");
}
