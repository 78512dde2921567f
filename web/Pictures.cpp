// The title's pictures decoded before the game starts, one to a task (web/page.js), by the names
// the game gives them: its start and the popups after its intro then find them in the cache.

#include "scene/Texture.h"
#include "storage/Files.h"

#include <emscripten.h>

// `file` relative to res/; the game's session sets its own root when it starts.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_warm_picture(const char* file) {
    fw::Files::getInstance()->setRoot("/res");
    fw::TextureCache::getInstance()->addImage(file);
}
