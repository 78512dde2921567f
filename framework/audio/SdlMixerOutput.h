// Sound through SDL_mixer: the background track as streamed music (MP3), effects as chunks on
// mixer channels with pan and gain. Chunks are loaded once and kept until the output closes.
#pragma once

#include "audio/AudioOutput.h"

#include <map>
#include <memory>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace fw {

class SdlMixerOutput : public AudioOutput {
public:
    // Opens the audio device; without one, SDL's dummy driver (sound goes nowhere, calls still
    // work). Null when even that fails.
    static std::unique_ptr<SdlMixerOutput> open();
    ~SdlMixerOutput() override;

    bool isSilent() const override { return false; }
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& path, bool loop, float pan, float gain) override;
    void pauseEffects() override;
    void resumeEffects() override;
    void stopEffects() override;

private:
    SdlMixerOutput() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace fw
