// The title's pictures decoded ahead, one to a task (web/page.js), by the names the game gives
// them: the title's start and the popups after its intro then find them in the cache.

#include "scene/Texture.h"

#include <emscripten.h>

// `file` as the game names it: relative to res/ (main.cpp's root until the game starts, then the
// game's own search path).
extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_warm_picture(const char* file) {
    fw::TextureCache::getInstance()->addImage(file);
}
