#include "audio/AudioPlayer.h"

#include "audio/SdlMixerOutput.h"
#include "audio/SilentOutput.h"
#include "base/Log.h"
#include "storage/Files.h"

#include <sstream>

namespace fw {

AudioPlayer* AudioPlayer::getInstance() {
    static AudioPlayer instance;
    return &instance;
}

// Silent until the host opens a device, so tests and tools can use the player right away.
AudioPlayer::AudioPlayer() : output_(std::make_unique<SilentOutput>()) {}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::open(bool silent) {
    output_.reset();  // a previous device closes before the next one opens
    if (!silent) output_ = SdlMixerOutput::open();
    if (silent) log("audio is silent (headless or --mute)");
    if (!output_) output_ = std::make_unique<SilentOutput>();
    // A track the game started before the device opened (the browser opens it on the first
    // touch) goes on in it.
    replayMusic();
}

bool AudioPlayer::isSilent() const {
    return output_->isSilent();
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back("playBackgroundMusic " + file + (loop ? " loop" : ""));
    music_ = file;
    musicLoops_ = loop;
    musicPaused_ = false;
    std::string path = Files::getInstance()->locate(file);
    if (path.empty()) {
        output_->stopMusic();
        return;
    }
    output_->playMusic(path, loop);
}

void AudioPlayer::reloadBackgroundMusic() {
    if (isBackgroundMusicPlaying()) replayMusic();
}

void AudioPlayer::replayMusic() {
    std::string path = music_.empty() ? "" : Files::getInstance()->locate(music_);
    if (path.empty()) return;
    output_->playMusic(path, musicLoops_);
    if (musicPaused_) output_->pauseMusic();
}

void AudioPlayer::stopBackgroundMusic() {
    calls_.push_back("stopBackgroundMusic");
    music_.clear();
    musicPaused_ = false;
    output_->stopMusic();
}

void AudioPlayer::pauseBackgroundMusic() {
    calls_.push_back("pauseBackgroundMusic");
    musicPaused_ = true;
    output_->pauseMusic();
}

void AudioPlayer::resumeBackgroundMusic() {
    calls_.push_back("resumeBackgroundMusic");
    musicPaused_ = false;
    output_->resumeMusic();
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    return !music_.empty() && !musicPaused_;
}

unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    std::ostringstream call;
    call << "playEffect " << file;
    // The plain one-shot at its natural pitch, centred and full is the common case; only other
    // settings are spelled out.
    if (loop || pitch != 1.0f || pan != 0.0f || gain != 1.0f) {
        call << " loop=" << loop << " pitch=" << pitch << " pan=" << pan << " gain=" << gain;
    }
    calls_.push_back(call.str());
    effectsSinceTake_.push_back(file);
    if (pitch != 1.0f) logOnce("audio: effects play at their natural pitch only");
    std::string path = Files::getInstance()->locate(file);
    return path.empty() ? 0 : output_->playEffect(path, loop, pan, gain);
}

void AudioPlayer::pauseAllEffects() {
    calls_.push_back("pauseAllEffects");
    output_->pauseEffects();
}

void AudioPlayer::resumeAllEffects() {
    calls_.push_back("resumeAllEffects");
    output_->resumeEffects();
}

void AudioPlayer::stopAllEffects() {
    calls_.push_back("stopAllEffects");
    output_->stopEffects();
}

std::vector<std::string> AudioPlayer::takeEffectsPlayed() {
    std::vector<std::string> taken;
    taken.swap(effectsSinceTake_);
    return taken;
}

void AudioPlayer::clearRecord() {
    calls_.clear();
    effectsSinceTake_.clear();
}

}  // namespace fw
