// The keyboard and the gamepads of the SDL window. Keys the game knows become key presses;
// game controllers are opened when they are plugged in (those there at the start included) and
// closed when they go; their buttons become pad presses and their left stick the stick.
// Supports: SDL's game-controller mappings (any pad SDL knows), several pads at once (their
//   buttons and sticks mixed), key repeat ignored.
// Does not: the right stick, the triggers, rumble, text input.
#pragma once

#include "base/Types.h"

#include <cstdint>
#include <map>

struct _SDL_GameController;
using SDL_GameController = _SDL_GameController;
union SDL_Event;

namespace fw {

class SdlInput {
public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // Starts SDL's game controllers; without them (one log line) the keyboard still works.
    void open();
    // Takes a keyboard or game-controller event; false for any other.
    bool handle(const SDL_Event& event);

private:
    void plugIn(int deviceIndex);
    void unplug(int32_t instance);
    void moveStick(int axis, int16_t value);

    bool opened_ = false;
    std::map<int32_t, SDL_GameController*> controllers_;  // by joystick instance; open
    Vec2 stick_;
};

}  // namespace fw
