#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "Data/MusicManager.h"
#include "Data/TimeUtil.h"
#include "HeadlessTest.h"
#include "Lobby/GiftLayer.h"
#include "Popups/MaskLayer.h"

#include "anim/Armature.h"
#include "audio/AudioPlayer.h"
#include "platform/HostBridge.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kStart = 6, kExit = 5, kSettings = 11;
constexpr int kSoundOn = 10000, kSoundOff = 10001, kCloseSettings = 294;
constexpr int kIntroFrames = 1200;

class LoginSceneTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MusicManager::getInstance()->init();
        // Today's sign-in cycle is under way, so no gift pack covers the title's buttons.
        fw::KeyValueStore::getInstance()->setIntegerForKey("isBaseSignDay",
                                                           TimeUtil::getCurrentTimeInDay());
        runScene(LoginScene::create());
    }
    bool masked() const {
        const auto& children = runningScene()->getChildren();
        return std::any_of(children.begin(), children.end(), [](fw::Node* child) {
            return dynamic_cast<MaskLayer*>(child) != nullptr;
        });
    }
    void playIntro() {
        ASSERT_TRUE(advanceUntil([this] { return !masked(); }, kIntroFrames));
    }
    int countCalls(const std::string& call) const {
        const auto& calls = fw::AudioPlayer::getInstance()->calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(LoginSceneTest, TitleButtonsWaitForTheIntro) {
    EXPECT_TRUE(masked());
    click(kStart);
    advance();
    EXPECT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);

    playIntro();
    click(kStart);
    advance();
    EXPECT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
    EXPECT_EQ(countCalls("playEffect music/effect/anniu.mp3"), 1);
}

TEST_F(LoginSceneTest, MenuMusicStartsOnceAcrossTitles) {
    EXPECT_EQ(countCalls("playBackgroundMusic music/music/dating.mp3 loop"), 1);
    runScene(LoginScene::create());
    EXPECT_EQ(countCalls("playBackgroundMusic music/music/dating.mp3 loop"), 1);
}

TEST_F(LoginSceneTest, LoadingRegistersTheHeroineSquadAndBubbles) {
    for (const char* name : {"dorvanteel", "pollanu", "durmasto", "keffrida", "ormelvy", "go"}) {
        EXPECT_TRUE(fw::ArmatureRegistry::getInstance()->hasArmature(name)) << name;
    }
    EXPECT_EQ(countLogLines("missing file"), 0);
}

TEST_F(LoginSceneTest, SoundButtonsLandOnTheStateTheyName) {
    playIntro();
    click(kSettings);
    auto* music = MusicManager::getInstance();
    const std::pair<int, bool> presses[] = {
        {kSoundOff, false}, {kSoundOff, false}, {kSoundOn, true}, {kSoundOn, true}};
    for (const auto& [button, soundOn] : presses) {
        click(button);
        EXPECT_EQ(music->musicState, soundOn) << button;
        EXPECT_EQ(fw::AudioPlayer::getInstance()->isBackgroundMusicPlaying(), soundOn) << button;
    }
    EXPECT_NE(findByTag(kCloseSettings), nullptr);
    click(kCloseSettings);
    advance();
    EXPECT_EQ(findByTag(kCloseSettings), nullptr);
    click(kStart);  // the popup's mask went with it
    advance();
    EXPECT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
}

TEST_F(LoginSceneTest, ExitCallsTheHostsExitMethod) {
    int exits = 0;
    fw::HostBridge::getInstance()->registerStaticMethod("org/dorvanteel/AppActivity", "jniexitGame",
                                                        "()V", [&exits] { ++exits; });
    playIntro();
    click(kExit);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(countLogLines("exitGame!!!"), 1);
    fw::HostBridge::getInstance()->registerStaticMethod("org/dorvanteel/AppActivity", "jniexitGame",
                                                        "()V", nullptr);
    click(kExit);  // no host method: nothing more happens
    EXPECT_EQ(exits, 1);
}

TEST_F(LoginSceneTest, IntroEndOffersTheGiftOfSlotZeroUnlessTodaysSignInHasBegun) {
    const int today = TimeUtil::getCurrentTimeInDay();
    for (int signDay : {0, today - 1, today}) {
        fw::KeyValueStore::getInstance()->setIntegerForKey("isBaseSignDay", signDay);
        runScene(LoginScene::create());
        playIntro();
        GiftLayer* pack = nullptr;
        for (fw::Node* child : runningScene()->getChildren())
            if (auto* found = dynamic_cast<GiftLayer*>(child)) pack = found;
        EXPECT_EQ(pack != nullptr, signDay != today) << signDay;
        if (pack) {
            EXPECT_EQ(pack->slot, 0);
        }
    }
}

}  // namespace
