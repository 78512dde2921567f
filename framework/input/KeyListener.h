// Hears the presses of keys and gamepad buttons. Listeners are asked in the touch order (the
// top-most node first); the first whose `onKeyPressed` returns true has taken the press, and the
// listeners below do not hear it. Releases are not sent: what is held is asked of the
// dispatcher (isKeyDown), by the listener that has the keys (hasKeyFocus).
#pragma once

#include "input/EventListener.h"
#include "input/Keys.h"

#include <functional>

namespace fw {

class KeyListener : public EventListener {
public:
    static KeyListener* create();
    std::function<bool(Key)> onKeyPressed;

private:
    KeyListener() = default;
};

}  // namespace fw
