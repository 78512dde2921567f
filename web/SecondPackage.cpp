// What the browser's second package (web/rest.js) brings while the title already plays: the game
// has asked for some of it by then, and takes it up when it arrives, a piece at a time so the
// page's frames go on between them.

#include "anim/Armature.h"
#include "audio/AudioPlayer.h"

#include <emscripten.h>

// Returns how many of the title's registrations wait for the package's files
// (dorvanteel_register_arrived takes them up one by one).
extern "C" EMSCRIPTEN_KEEPALIVE int dorvanteel_rest_arrived() {
    // The title starts its music at once; the tracks come with the second package, and nobody
    // hears the difference: the browser lets the sound out only after a touch, and touches wait
    // for the package too.
    fw::AudioPlayer::getInstance()->reloadBackgroundMusic();
    return static_cast<int>(fw::ArmatureRegistry::getInstance()->waitingForFiles());
}

// The title registers every animation; only its own come first.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_register_arrived() {
    fw::ArmatureRegistry::getInstance()->addArrivedFiles(1);
}
