#include "Data/MusicManager.h"
#include "HeadlessTest.h"

#include "audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MusicManagerTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        music = MusicManager::getInstance();
        music->init();  // the manager outlives each test
    }
    const std::vector<std::string>& calls() const {
        return fw::AudioPlayer::getInstance()->calls();
    }
    // Screens ask for the menu track only when it is not the one playing.
    void enterMenu() const {
        if (!music->getIsPlayMenuSceneMusic()) music->playMusicByEnum(MenuMusic);
    }
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, EveryEnumeratorPlaysItsOwnFile) {
    const std::pair<EffectMusic, std::string> effects[] = {
        {BonusEffect, "fuli.mp3"},
        {WinEffect, "shengli.mp3"},
        {LoseEffect, "shibai.mp3"},
        {HitEffect, "pengzhuang1.mp3"},
        {ClearEffect, "xiaoqiuxiaochu.mp3"},
        {CheerEffect, "yingyuantuan.mp3"},
        {GoEffect, "Go.mp3"},
        {ButtonEffect, "anniu.mp3"},
    };
    std::vector<std::string> expected;
    for (const auto& [effect, file] : effects) {
        music->playEffectByEnum(effect);
        expected.push_back("playEffect music/effect/" + file);
    }
    music->playMusicByEnum(MenuMusic);
    music->playMusicByEnum(BattleMusic);
    expected.push_back("playBackgroundMusic music/music/dating.mp3 loop");
    expected.push_back("playBackgroundMusic music/music/zhandou.mp3 loop");
    EXPECT_EQ(calls(), expected);
}

TEST_F(MusicManagerTest, TheMenuTrackIsStartedOnlyWhenALevelTrackReplacedIt) {
    enterMenu();  // title
    enterMenu();  // title to menu: keeps playing
    music->playMusicByEnum(BattleMusic);
    enterMenu();  // back from the level
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "playBackgroundMusic music/music/dating.mp3 loop",
                           "playBackgroundMusic music/music/zhandou.mp3 loop",
                           "playBackgroundMusic music/music/dating.mp3 loop",
                       }));
    EXPECT_TRUE(music->getIsPlayMenuSceneMusic());
}

TEST_F(MusicManagerTest, WithSoundOffNothingStartsAndTurningItOnResumesThePausedTrack) {
    enterMenu();
    music->changeMusicState();  // off
    music->playMusicByEnum(BattleMusic);
    music->playEffectByEnum(ButtonEffect);
    EXPECT_TRUE(music->getIsPlayMenuSceneMusic());
    music->changeMusicState();  // on, during the level
    enterMenu();
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "playBackgroundMusic music/music/dating.mp3 loop",
                           "pauseAllEffects",
                           "pauseBackgroundMusic",
                           "resumeAllEffects",
                           "resumeBackgroundMusic",
                       }));
    EXPECT_TRUE(fw::AudioPlayer::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(MusicManagerTest, TheTitlesSoundButtonsSetTheSwitchBeforeFlippingIt) {
    music->musicState = false;
    music->changeMusicState();
    EXPECT_TRUE(music->musicState);
    EXPECT_EQ(calls(), (std::vector<std::string>{"resumeAllEffects", "resumeBackgroundMusic"}));
}

}  // namespace
