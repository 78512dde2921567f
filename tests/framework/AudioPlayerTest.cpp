/*
 * Drives the one shared fw::AudioPlayer and checks it from two sides: the record it keeps of calls
 * and effect names, and what SDL_mixer reports once a device is open. The fixture puts a generated
 * beep.wav on the search path and empties what earlier calls left in the player. Calling
 * open(false) brings in the mixer and open(true) makes the player silent; calls are recorded in
 * both states.
 */
#include "HeadlessTest.h"

#include "audio/AudioPlayer.h"
#include "storage/Files.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

using Strings = std::vector<std::string>;

// A tenth of a second of silence as 16-bit mono WAV.
void writeSilentWav(const std::string& path) {
    const uint32_t rate = 22050, samples = rate / 10, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // This size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // chunk's header, then 2205 samples of two bytes, so 36 + 4410 = 4446.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

class AudioPlayerTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        sounds_ = dataDir();
        writeSilentWav(sounds_ + "/beep.wav");
        // Taken before the next line changes the list, so that TearDown can put back what was
        // there.
        savedPaths_ = fw::Files::getInstance()->getSearchPaths();
        fw::Files::getInstance()->addSearchPath(sounds_, true);
        // stopBackgroundMusic is itself recorded, so clearRecord has to come last or a test would
        // find that call at the head of its list.
        player->stopBackgroundMusic();
        player->takeEffectsPlayed();
        player->clearRecord();
    }
    void TearDown() override {
        // Silent again whatever the test opened, since the next test gets the same player.
        player->open(true);
        fw::Files::getInstance()->setSearchPaths(savedPaths_);
        HeadlessTest::TearDown();
    }

    fw::AudioPlayer* player = fw::AudioPlayer::getInstance();
    std::string sounds_;

private:
    Strings savedPaths_;
};

TEST_F(AudioPlayerTest, RecordsEveryCallInOrder) {
    player->playBackgroundMusic("beep.wav", true);
    player->playEffect("beep.wav");
    player->pauseAllEffects();
    player->pauseBackgroundMusic();
    player->resumeAllEffects();
    player->resumeBackgroundMusic();
    // With the defaults the record holds just the name; here, with pitch, pan and gain given, it
    // spells out all four settings.
    player->playEffect("beep.wav", false, 1.0f, -0.5f, 0.25f);
    player->stopAllEffects();
    player->stopBackgroundMusic();
    EXPECT_EQ(player->calls(), (Strings{"playBackgroundMusic beep.wav loop", "playEffect beep.wav",
                                        "pauseAllEffects", "pauseBackgroundMusic",
                                        "resumeAllEffects", "resumeBackgroundMusic",
                                        "playEffect beep.wav loop=0 pitch=1 pan=-0.5 gain=0.25",
                                        "stopAllEffects", "stopBackgroundMusic"}));
}

// The answers follow what was asked for, not the mixer: other.wav is never written here, yet
// counts as playing. Pausing keeps the track's name, stopping clears it.
TEST_F(AudioPlayerTest, MusicPlaysOnlyWhileNeitherPausedNorStopped) {
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getBackgroundMusic(), "");
    player->playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getBackgroundMusic(), "beep.wav");
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getBackgroundMusic(), "beep.wav");
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    player->playBackgroundMusic("other.wav", true);  // a new track starts unpaused
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->stopBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getBackgroundMusic(), "");
}

TEST_F(AudioPlayerTest, EffectsPlayedAreTakenOnce) {
    player->playEffect("beep.wav");
    player->playEffect("missing-effect.wav");
    player->playEffect("beep.wav");
    // Names are kept in call order with repeats, even for a file that is missing, and taking them
    // empties the list.
    EXPECT_EQ(player->takeEffectsPlayed(), (Strings{"beep.wav", "missing-effect.wav", "beep.wav"}));
    EXPECT_EQ(player->takeEffectsPlayed(), Strings{});
}

TEST_F(AudioPlayerTest, MissingSoundPlaysNothingAndLogsOnce) {
    // Zero means that no sound was found. Each such call is still recorded, but the missing path
    // is logged just once.
    EXPECT_EQ(player->playEffect("nowhere/gone.mp3"), 0u);
    EXPECT_EQ(player->playEffect("nowhere/gone.mp3"), 0u);
    EXPECT_NE(player->playEffect("beep.wav"), 0u);
    EXPECT_EQ(countLogLines("missing file: nowhere/gone.mp3"), 1);
    EXPECT_EQ(player->calls().size(), 3u);
}

// The mixer output with a driver that cannot open: the dummy driver takes over, and sounds
// still load and play.
TEST_F(AudioPlayerTest, UnusableDeviceFallsBackToTheDummyDriver) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned; after that, saved is
    // only compared with null.
    const std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    player->open(false);
    EXPECT_FALSE(player->isSilent());
    EXPECT_EQ(countLogLines("no audio device"), 1);
    EXPECT_NE(player->playEffect("beep.wav", false, 1.0f, 0.7f, 0.5f), 0u);
    player->playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    // A variable that was unset is unset again rather than left empty. The checks above are
    // EXPECTs, so a failed one does not skip this.
    if (saved) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// A track asked for before its file was there starts once reloaded, unless paused meanwhile.
TEST_F(AudioPlayerTest, TrackWhoseFileArrivesLaterStartsWhenReloaded) {
    player->open(false);
    player->playBackgroundMusic("late.wav", true);
    // There is no file yet: the reload starts nothing, but the player keeps the name for the next
    // try.
    player->reloadBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    writeSilentWav(sounds_ + "/late.wav");
    player->pauseBackgroundMusic();
    player->reloadBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    player->resumeBackgroundMusic();
    player->reloadBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(player->calls(), (Strings{"playBackgroundMusic late.wav loop", "pauseBackgroundMusic",
                                        "resumeBackgroundMusic"}));
}

// A host may open the device after the game started its music (the browser, on the first touch).
TEST_F(AudioPlayerTest, TrackStartedWhileSilentGoesOnInTheDeviceOpenedLater) {
    player->open(true);
    player->playBackgroundMusic("beep.wav", true);
    player->open(false);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player->pauseBackgroundMusic();
    player->open(false);
    // Mix_PlayingMusic also counts paused music, so the pause shows only in Mix_PausedMusic.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    player->stopBackgroundMusic();
    player->open(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioPlayerTest, MutedPlayerIsSilentButKeepsRecording) {
    player->open(true);
    EXPECT_TRUE(player->isSilent());
    EXPECT_NE(player->playEffect("beep.wav"), 0u);
    EXPECT_EQ(player->calls(), Strings{"playEffect beep.wav"});
}

}  // namespace
