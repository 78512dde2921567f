// The output that plays nothing: every call succeeds at once. Used headless, with --mute and when
// no audio device opens; the player still records what the game asked for.
#pragma once

#include "audio/AudioOutput.h"

namespace fw {

class SilentOutput : public AudioOutput {
public:
    bool isSilent() const override { return true; }
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    unsigned playEffect(const std::string&, bool, float, float) override { return ++lastId_; }
    void pauseEffects() override {}
    void resumeEffects() override {}
    void stopEffects() override {}

private:
    unsigned lastId_ = 0;
};

}  // namespace fw
