// Where the audio player's sound goes: the sound card through SDL_mixer, or nowhere (the silent
// output for headless runs, --mute and machines without a device). Paths are full file paths.
#pragma once

#include <string>

namespace fw {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool isSilent() const = 0;

    // Replaces the current track.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;

    // pan −1 (left) … 1 (right), gain 0 … 1. Returns an effect id, 0 when nothing played.
    virtual unsigned playEffect(const std::string& path, bool loop, float pan, float gain) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;
};

}  // namespace fw
