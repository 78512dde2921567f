// The audio player: one looping background track and one-shot effects, each pausable. Plays
// through SDL_mixer, or through the silent output when no device opens (or with --mute); either
// way every call is recorded, so tests and dumps can see what the game asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw {

class AudioOutput;

class AudioPlayer {
public:
    static AudioPlayer* getInstance();
    // Opens SDL_mixer, or the silent output when `silent` or when no device opens (one log line).
    // The current track, if any, plays on in it (paused if it was).
    void open(bool silent);
    bool isSilent() const;

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // The current track's resource name, or "" when none was started or it was stopped.
    const std::string& getBackgroundMusic() const { return music_; }
    // Starts the current track again from its file, unless it is paused or stopped: for a host
    // whose resources arrive after the game asked for the track (the browser's second package).
    // Not one of the game's calls, so not recorded.
    void reloadBackgroundMusic();

    // Returns an effect id (0 when nothing could be played).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Every call in order, as text ("playEffect music/effect/anniu.mp3", "pauseAllEffects", …).
    const std::vector<std::string>& calls() const { return calls_; }
    // The effects played since the previous call of this function.
    std::vector<std::string> takeEffectsPlayed();
    void clearRecord();

    ~AudioPlayer();

private:
    AudioPlayer();
    // Starts the current track from its file in the current output, paused if it was.
    void replayMusic();
    std::unique_ptr<AudioOutput> output_;
    std::string music_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    std::vector<std::string> calls_;
    std::vector<std::string> effectsSinceTake_;
};

}  // namespace fw
