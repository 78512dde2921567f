// What the browser's second package (web/rest.js) brings while the title already plays: the game
// has asked for some of it by then, and takes it up when it arrives.

#include "anim/Armature.h"
#include "audio/AudioPlayer.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_rest_arrived() {
    // The title starts its music at once; the tracks come with the second package, and nobody
    // hears the difference: the browser lets the sound out only after a touch, and touches wait
    // for the package too.
    fw::AudioPlayer::getInstance()->reloadBackgroundMusic();
    // The title registers every animation; only its own come first.
    fw::ArmatureRegistry::getInstance()->addArrivedFiles();
}
