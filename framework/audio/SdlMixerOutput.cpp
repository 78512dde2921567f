/*
 * Plays one music track and a set of effects through SDL_mixer. open brings up the audio device,
 * or the dummy driver, before it creates the object, so the other methods can count on an open
 * mixer; the destructor shuts it down again. Music is loaded for each playMusic call, while effect
 * chunks stay in chunks_ for reuse.
 */
#include "audio/SdlMixerOutput.h"

#include "base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace fw {

namespace {

constexpr int kChannels = 16;

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undoes the init above, so that a second attempt starts SDL audio anew and picks up the
    // changed driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open() {
    if (!openMixer()) {
        // A machine without a sound card: the dummy driver keeps the mixer working. It overrides
        // SDL_AUDIODRIVER too, since a driver named there has just failed.
        log("no audio device (%s): sound goes to SDL's dummy driver", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) {
            log("audio is off: even the dummy driver failed (%s)", SDL_GetError());
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerOutput>(new SdlMixerOutput());
}

SdlMixerOutput::~SdlMixerOutput() {
    // Playback ends and the sounds are freed while the mixer is still open; closing it comes
    // after.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerOutput::playMusic(const std::string& path, bool loop) {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logOnce("cannot load music " + path + ": " + Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logOnce("cannot play music " + path + ": " + Mix_GetError());
    }
}

void SdlMixerOutput::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerOutput::pauseMusic() {
    Mix_PauseMusic();
}

void SdlMixerOutput::resumeMusic() {
    Mix_ResumeMusic();
}

Mix_Chunk* SdlMixerOutput::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logOnce("cannot load sound " + path + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

unsigned SdlMixerOutput::playEffect(const std::string& path, bool loop, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // The last argument counts repeats, so 0 plays once, whereas Mix_PlayMusic takes 1 for that.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this effect is dropped
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The far side is turned down and the near one stays full: pan 0.5 gives 127 left and 255
    // right.
    auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
    Mix_Volume(channel, static_cast<int>(MIX_MAX_VOLUME * std::clamp(gain, 0.0f, 1.0f)));
    // Channels count from 0, which callers read as nothing played, so channel 0 is returned as 1.
    return static_cast<unsigned>(channel) + 1;
}

void SdlMixerOutput::pauseEffects() {
    // -1 means all channels; music is not on one, so it plays on.
    Mix_Pause(-1);
}

void SdlMixerOutput::resumeEffects() {
    Mix_Resume(-1);
}

void SdlMixerOutput::stopEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace fw
