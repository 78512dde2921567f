#include "BrowserSound.h"

#include "audio/AudioPlayer.h"

#include <emscripten.h>
#include <utility>

namespace {

bool waitingForTouch = false;

}  // namespace

void openSoundOnFirstTouch() {
    waitingForTouch = true;
}

// The track the title started meanwhile plays on in it.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_open_sound() {
    if (std::exchange(waitingForTouch, false)) fw::AudioPlayer::getInstance()->open(false);
}
