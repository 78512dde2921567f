#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/TimeUtil.h"
#include "HeadlessTest.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "PlayerFields.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/MaskLayer.h"

#include "anim/Armature.h"
#include "audio/AudioPlayer.h"
#include "platform/HostBridge.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kStart = tags::title::kStart, kExit = tags::title::kExit;
constexpr int kSettings = tags::title::kSettings;
constexpr int kSoundOn = tags::sound::kOn, kSoundOff = tags::sound::kOff;
constexpr int kCloseSettings = tags::sound::kClose;
constexpr int kIntroFrames = 1200;

class LoginSceneTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        MusicManager::getInstance()->init();
        // Today's sign-in cycle began today and today is signed, so neither a gift pack nor the
        // calendar covers the title's buttons.
        kept.emplace();
        startPlayer(TimeUtil::getCurrentTimeInDay(), true);
        runScene(LoginScene::create());
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        kept.reset();
    }
    // A new player whose sign-in cycle began on `cycleStart`, its first day signed or not.
    static void startPlayer(int cycleStart, bool firstDaySigned) {
        playertest::setState([&](ProgressState& s) {
            s = newPlayerState();
            s.record.signInDays[0] = firstDaySigned ? 1 : 0;
            s.signCycleStart = cycleStart;
        });
        LocalData::getInstance()->saveData();
    }
    template <typename T>
    int indexOf() const {
        const auto& children = runningScene()->getChildren();
        for (size_t i = 0; i < children.size(); ++i)
            if (dynamic_cast<T*>(children[i])) return static_cast<int>(i);
        return -1;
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

    std::optional<playertest::KeptProgress> kept;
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

// The ring around a sound button marks the state the sound is in, from the popup's opening on.
TEST_F(LoginSceneTest, SoundButtonsLandOnTheStateTheyName) {
    playIntro();
    click(kSettings);
    auto* music = MusicManager::getInstance();
    auto ringAt = [this](int button) {
        return findByTag(tags::sound::kActive)->getPosition() == findByTag(button)->getPosition();
    };
    EXPECT_TRUE(ringAt(kSoundOn));
    const std::pair<int, bool> presses[] = {{kSoundOff, false},
                                            {kSoundOff, false},
                                            {kSoundOn, true},
                                            {kSoundOn, true},
                                            {kSoundOff, false}};
    for (const auto& [button, soundOn] : presses) {
        click(button);
        EXPECT_EQ(music->musicState, soundOn) << button;
        EXPECT_EQ(fw::AudioPlayer::getInstance()->isBackgroundMusicPlaying(), soundOn) << button;
        EXPECT_TRUE(ringAt(soundOn ? kSoundOn : kSoundOff)) << button;
    }
    click(kCloseSettings);
    click(kSettings);
    EXPECT_TRUE(ringAt(kSoundOff)) << "opened with the sound off";
    click(kSoundOn);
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

// After the intro: slot 0's pack unless today's cycle began today, and always the calendar on
// top of it, which hides itself when today and every day before are signed.
TEST_F(LoginSceneTest, IntroEndOpensTheGiftOfSlotZeroAndTheCalendarAboveIt) {
    const int today = TimeUtil::getCurrentTimeInDay();
    struct Case {
        int cycleStart;
        bool todaySigned;
        bool pack, calendarShown;
    };
    const Case cases[] = {
        {0, false, true, true},
        {today - 1, true, true, true},  // yesterday signed, today not yet
        {today, true, false, false},
        {today, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycleStart);
        startPlayer(c.cycleStart, c.todaySigned);
        runScene(LoginScene::create());
        EXPECT_EQ(indexOf<DailyAttendanceLayer>(), -1);  // not before the intro ends
        playIntro();
        const int pack = indexOf<GiftLayer>();
        const int calendar = indexOf<DailyAttendanceLayer>();
        EXPECT_EQ(pack >= 0, c.pack);
        ASSERT_GE(calendar, 0);
        EXPECT_GT(calendar, pack);
        auto* layer = static_cast<DailyAttendanceLayer*>(runningScene()->getChildren()[calendar]);
        EXPECT_EQ(layer->isVisible(), c.calendarShown);
        if (pack >= 0) {
            EXPECT_EQ(static_cast<GiftLayer*>(runningScene()->getChildren()[pack])->slot, 0);
        }
        if (!c.calendarShown) {
            click(kStart);  // the hidden calendar leaves the title usable
            advance();
            EXPECT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
        }
    }
}

}  // namespace
