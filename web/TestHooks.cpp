// What the page's tests (web/test) ask the running game: its state as the desktop's dump writes it,
// and where a widget is, so a test can click it like a player.

#include "platform/Dump.h"
#include "platform/Script.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/View.h"

#include <emscripten.h>
#include <string>

namespace {

std::string reply;  // the text handed to the page stays valid until the next call

const char* answer(const nlohmann::json& value) {
    reply = value.dump();
    return reply.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* dorvanteel_state() {
    return answer(fw::Dump::capture());
}

// The centre of the visible node with `tag`, in canvas points (CSS pixels from its top-left),
// or null.
EMSCRIPTEN_KEEPALIVE const char* dorvanteel_where(int tag) {
    fw::Engine* engine = fw::Engine::getInstance();
    fw::Node* node = fw::Script::findVisibleByTag(engine->getRunningScene(), tag);
    if (!node || !engine->getView()) return answer(nullptr);
    const fw::Size& size = node->getContentSize();
    fw::Vec2 centre = node->convertToWorldSpace(fw::Vec2(size.width / 2, size.height / 2));
    fw::Vec2 point = engine->getView()->designToWindow(centre);
    return answer({point.x, point.y});
}
}
