/*
 * Builds the title scene and holds its buttons back until the heroine's intro has ended. init
 * registers the animation files, lays out the screen and starts the intro; the armature's
 * completion event then reaches movementCallback, which wires the buttons and opens the day's
 * popups. If the armature cannot be created, init wires the buttons itself. The sound popup is
 * tracked by two pointers, its holder and its layout, which are set and cleared together.
 */
#include "App/LoginScene.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/TimeUtil.h"
#include "GameScene/FieldGeometry.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/MaskLayer.h"
#include "Popups/Navigator.h"
#include "Popups/PopupLayout.h"
#include "Popups/SaveNotice.h"

#include "anim/Particles.h"
#include "base/Log.h"
#include "platform/HostBridge.h"
#include "scene/Engine.h"
#include "scene/SpriteFrame.h"
#include "ui/LayoutLoader.h"

namespace {

// One registration of the title's loading table, under "animation/FOLDER/".
struct Registration {
    // Armature registers a picture, a plist and an ExportJson; Alone registers a single plist;
    // BubbleSheet uses none of the three names and loads its frames into the sprite frame cache
    // instead.
    enum class Kind { Armature, Alone, BubbleSheet } kind;
    const char* folder;
    const char* sheet;   // Armature: picture and plist base name; Alone: the file's base name
    const char* config;  // Armature: the ExportJson base name
};

using Kind = Registration::Kind;

// The order is the one the game has always registered in.
constexpr Registration kRegistrations[] = {
    {Kind::Armature, "ouEnDanAnimation", "pollanu0", "pollanu"},
    {Kind::Armature, "ouEnDanAnimation", "durmasto0", "durmasto"},
    {Kind::Armature, "ouEnDanAnimation", "keffrida0", "keffrida"},
    {Kind::Armature, "ouEnDanAnimation", "ormelvy0", "ormelvy"},
    {Kind::BubbleSheet, nullptr, nullptr, nullptr},
    {Kind::Armature, "dorvanteel", "dorvanteel0", "dorvanteel"},
    {Kind::Armature, "jubaopeng", "jubaopeng0", "jubaopeng"},
    {Kind::Armature, "xiaochu1", "xiaochu10", "xiaochu1"},
    {Kind::Armature, "xiaochu2", "xiaochu20", "xiaochu2"},
    {Kind::Alone, "xiaochu2", "xiaochuxing6", nullptr},
    {Kind::Armature, "hengpaixiaochu", "hengpaixiaochu0", "hengpaixiaochu"},
    {Kind::Alone, "hengpaixiaochu", "jiguangdian", nullptr},
    {Kind::Armature, "zhadan", "zhadan0", "zhadan"},
    {Kind::Alone, "zhadan", "zhaxing1", nullptr},
    {Kind::Armature, "fuliqiu", "fuliqiu0", "fuliqiu"},
    {Kind::Alone, "fuliqiu", "xingx2", nullptr},
    {Kind::Armature, "yingyuantuan", "yingyuantuan1", "yingyuantuan"},
    {Kind::Armature, "yingyuantuan", "yingyuantuan0", "yingyuantuan"},
    {Kind::Alone, "yingyuantuan", "guangdian", nullptr},
    {Kind::Armature, "xiaoqiujiacheng", "xiaoqiujiacheng0", "xiaoqiujiacheng"},
    {Kind::Alone, "xiaoqiujiacheng", "jiachengxing10", nullptr},
    {Kind::Armature, "guangqiaxuanze", "guangqiaxuanze0", "guangqiaxuanze"},
    {Kind::Armature, "guangqiaxuanze", "guangqiaxuanze1", "guangqiaxuanze"},
    {Kind::Armature, "guangqiashengli", "guangqiashengli0", "guangqiashengli"},
    {Kind::Armature, "shengjichenggong", "hechengchenggong0", "hechengchenggong"},
    {Kind::Armature, "shengjichenggong", "hechengchenggong1", "hechengchenggong"},
    {Kind::Armature, "go", "go0", "go"},
    {Kind::Armature, "go", "go1", "go"},
};

// The number of particles the batch is created to hold.
constexpr int kDustCapacity = 500;

// The gift pack offered when the title opens on a new sign-in day.
constexpr int kTitleGiftSlot = 0;

}  // namespace

LoginScene* LoginScene::create() {
    auto* scene = new LoginScene();
    return fw::autoreleasedOrNull(scene, scene->init());
}

LoginScene::~LoginScene() {
    // Ends what init began with follow, so that no notice is sent to a scene that is gone.
    SaveNotice::unfollow(this);
    // The dust is a child of the batch, so it leaves the batch before the batch leaves the scene.
    // Each pointer is still null when init stopped early, hence the tests.
    if (dust) dust->removeFromParent();
    if (dustBatch) dustBatch->removeFromParent();
    if (heroine) heroine->removeFromParent();
}

bool LoginScene::init() {
    if (!fw::Scene::init()) return false;
    SaveNotice::follow(this);
    MusicManager* music = MusicManager::getInstance();
    // Coming back from the menu, the menu track may still be running; it then plays on instead of
    // starting again.
    if (!music->getIsPlayMenuSceneMusic()) music->playMusicByEnum(MenuMusic);
    // The menu reads this to choose its greeting pack, so a menu entered from here opens the
    // title's pack and not the one for a return from a level.
    GameManager::getInstance()->lastScene = kFromTitle;
    // Has to come before the heroine is created: her armature "dorvanteel" is one of the entries
    // registered here.
    loading();

    startLayout = fw::ui::LayoutLoader::createNode("StartNode.csb");
    addChild(startLayout);
    // Added after the layout, so it lies over the title until enableTitle removes it.
    mask = MaskLayer::createMaskLayer();
    addChild(mask);

    // Slightly right of the middle: with a width of 640, x is 640 / 2 + 20 = 340. The dust batch
    // uses the same point.
    const fw::Vec2 heroinePlace(fw::Engine::getInstance()->getWinSize().width / 2 + 20, 950);
    heroine = fw::Armature::create("dorvanteel");
    if (heroine) {
        heroine->setScale(field::kArtScale);
        // Set before the animation starts, so that its completion cannot be missed. The callback
        // holds a bare pointer to the scene, which is why the destructor takes the heroine out.
        heroine->getAnimation()->setMovementEventCallFunc(
            [this](fw::Armature* armature, fw::MovementEventType type, const std::string& name) {
                movementCallback(armature, type, name);
            });
        heroine->getAnimation()->playWithIndex(0, 0, 0);
        heroine->setPosition(heroinePlace);
        addChild(heroine);
        // The pack and the calendar open in the frame the intro ends in: a host with time
        // between frames draws them ahead while it plays.
        GiftLayer::drawAheadForSlot(kTitleGiftSlot);
        DailyAttendanceLayer::drawAhead();
    } else {
        enableTitle();  // without its intro the title would stay masked for ever
    }

    dust = fw::ParticleSystem::create("animation/dorvanteel1/fenchen4.plist");
    dust->setPosition(0, 0);
    // A batch draws its particles with one texture, so it is created with the dust's own.
    dustBatch = fw::ParticleBatch::createWithTexture(dust->getTexture(), kDustCapacity);
    dustBatch->addChild(dust);
    // The dust sits at the batch's origin, so moving the batch puts it at the heroine's place.
    dustBatch->setPosition(heroinePlace);
    addChild(dustBatch);
    return true;
}

void LoginScene::loading() {
    auto* armatures = fw::ArmatureRegistry::getInstance();
    for (const Registration& entry : kRegistrations) {
        // The bubble sheet's entry has a null folder, and a std::string must not be built from a
        // null pointer, so its base stays empty. The first entry gives
        // "animation/ouEnDanAnimation/pollanu0.png", the plist of the same name and
        // "animation/ouEnDanAnimation/pollanu.ExportJson".
        const std::string base = entry.folder ? std::string("animation/") + entry.folder + "/" : "";
        switch (entry.kind) {
            case Kind::Armature:
                armatures->addArmatureFileInfo(base + entry.sheet + ".png",
                                               base + entry.sheet + ".plist",
                                               base + entry.config + ".ExportJson");
                break;
            case Kind::Alone:
                armatures->addArmatureFileInfo(base + entry.sheet + ".plist");
                break;
            case Kind::BubbleSheet:
                fw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                    "GameScene/bubble/bubbles.plist");
                break;
        }
    }
}

void LoginScene::movementCallback(fw::Armature* armature, fw::MovementEventType type,
                                  const std::string& /*movementName*/) {
    // Start and loop events also arrive here; only the completed intro of the title's own armature
    // may unlock the buttons.
    if (type != fw::MovementEventType::Complete || armature->getArmatureName() != "dorvanteel") {
        return;
    }
    // The buttons are wired before the popups are added, so the title is ready once they close.
    enableTitle();
    const int signCycleStart = progress().state().signCycleStart;
    // The pack is skipped only when the saved cycle start is not 0 and equals today's value. On
    // any other day, or with a start of 0, it opens.
    if (signCycleStart == 0 || signCycleStart != TimeUtil::getCurrentTimeInDay()) {
        if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kTitleGiftSlot)) addChild(pack);
    }
    // Above the pack; it hides itself when there is nothing to sign today.
    if (DailyAttendanceLayer* signIn = DailyAttendanceLayer::createDailyAttendanceLayer())
        addChild(signIn);
}

// Reached from movementCallback after the intro, or straight from init when there is no heroine.
void LoginScene::enableTitle() {
    if (mask) {
        mask->removeFromParent();
        // The pointer holds no reference, so it is cleared with the removal; a second call then
        // skips the mask.
        mask = nullptr;
    }
    popup::onClick(startLayout, tags::title::kStart, [this] { gameStart(); });
    popup::onClick(startLayout, tags::title::kExit, [this] { exitGame(); });
    popup::onClick(startLayout, tags::title::kSettings, [this] { settingGame(); });
}

void LoginScene::gameStart() {
    playButtonEffect();
    Navigator::goTo(Destination::Menu);
}

void LoginScene::exitGame() {
    fw::log("exitGame!!!");
    playButtonEffect();
    // The signature "()V" stands for a Java method that takes no arguments and returns nothing.
    auto exit = fw::HostBridge::getInstance()->getStaticMethod("org/dorvanteel/AppActivity",
                                                               "jniexitGame", "()V");
    // Where the host offers no such method the result is empty, and the button only plays its
    // sound.
    if (exit) exit();
}

void LoginScene::settingGame() {
    playButtonEffect();
    fw::Node* layout = nullptr;
    // The call returns the holder, which goes into the scene, and hands back the layout inside it,
    // on which the buttons are looked up.
    settingsHolder = popup::createModalPage("SetSoundNode.csb", &layout);
    addChild(settingsHolder);
    popup::onClick(layout, tags::sound::kOn, [this] { openMusicButton(); });
    popup::onClick(layout, tags::sound::kOff, [this] { closeMusicButton(); });
    popup::onClose(layout, tags::sound::kClose, [this] { closeMusicPage(); });
    // Has to be set before showSoundState, which finds the ring and both buttons through it.
    settingsLayout = layout;
    showSoundState();
}

// The ring stands around the button of the state the sound is in.
void LoginScene::showSoundState() {
    fw::Node* ring = popup::child(settingsLayout, tags::sound::kActive);
    const int shown =
        MusicManager::getInstance()->musicState ? tags::sound::kOn : tags::sound::kOff;
    fw::Node* button = popup::child(settingsLayout, shown);
    // The ring stays where it is when the layout lacks either the ring or the button.
    if (ring && button) ring->setPosition(button->getPosition());
}

// The sound buttons force the switch to the opposite state first, so the flip always lands on
// the state the button names, however often it is pressed.
void LoginScene::openMusicButton() {
    playButtonEffect();
    // Pressed while the sound is already on, the switch goes from true to false here and the flip
    // brings it back to true.
    MusicManager::getInstance()->musicState = false;
    MusicManager::getInstance()->changeMusicState();
    showSoundState();
}

void LoginScene::closeMusicButton() {
    playButtonEffect();
    // The mirror case: whatever the state was, it is true here and false after the flip.
    MusicManager::getInstance()->musicState = true;
    MusicManager::getInstance()->changeMusicState();
    showSoundState();
}

void LoginScene::closeMusicPage() {
    playButtonEffect();
    // Removing the holder takes the layout with it, so both pointers are cleared; a further call
    // finds null and only plays the sound.
    if (settingsHolder) {
        settingsHolder->removeFromParent();
        settingsHolder = nullptr;
        settingsLayout = nullptr;
    }
}
