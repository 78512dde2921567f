/*
 * Turns SDL's keyboard and game-controller events into input::key and input::stick calls. handle()
 * is the way in: it looks codes up in two tables and passes the plugging and stick events on to
 * private methods. open() has to start SDL's controller subsystem before pads can be opened, and
 * controllers_ owns each pad from plugIn() until unplug() or the destructor closes it. One stick_
 * serves all pads, so the last stick movement wins.
 */
#include "platform/sdl/SdlInput.h"

#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace fw {

namespace {

// Searches a short list from front to back; a key that is not in it gives nullopt and handle()
// reports nothing. Two SDL codes may lead to one key, as Return and the keypad's Enter do.
std::optional<Key> keyFor(SDL_Keycode code) {
    // The size has to match the entries: too small does not compile, too large leaves zeroed pairs
    // at the end that would match SDLK_UNKNOWN, which is 0.
    static constexpr std::array<std::pair<SDL_Keycode, Key>, 22> kKeys{{
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_a, Key::A},
        {SDLK_d, Key::D},
        {SDLK_w, Key::W},
        {SDLK_s, Key::S},
        {SDLK_g, Key::G},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_TAB, Key::Tab},
        {SDLK_LSHIFT, Key::Shift},
        {SDLK_RSHIFT, Key::Shift},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_1, Key::Digit1},
        {SDLK_2, Key::Digit2},
        {SDLK_3, Key::Digit3},
        {SDLK_4, Key::Digit4},
    }};
    for (const auto& [sdl, key] : kKeys)
        if (sdl == code) return key;
    return std::nullopt;
}

// unplug() releases the keys from PadA to PadRightShoulder, so a pad key returned here has to lie
// in that run or it stays down when its pad goes.
std::optional<Key> padKeyFor(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        default:
            return std::nullopt;
    }
}

// A stick never rests exactly at 0 and jitters by a few units: steps of 1/50 keep a recorded
// session from writing a line for every tremor.
float stickStep(int16_t value) {
    // The int16_t range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. With the
    // rounding, 327 gives 0.499 steps and so 0, while 328 gives 0.02 and 16384 gives 0.5.
    const float unit = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    return std::round(unit * 50) / 50;
}

}  // namespace

SdlInput::~SdlInput() {
    // The pads are closed while their subsystem still runs; quitting it comes last, and only if
    // open() started it.
    for (auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller);
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::open() {
    // SDL counts subsystem starts and the destructor quits once, so a second call must not start
    // it again.
    if (opened_) return;
    opened_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!opened_) log("gamepads: SDL's game controllers did not start: %s", SDL_GetError());
}

bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's repeats are no new presses.
            if (event.key.repeat) return true;
            // Keys the table does not know are still taken: the event was a keyboard event, so the
            // answer is true either way.
            if (std::optional<Key> key = keyFor(event.key.keysym.sym))
                input::key(*key, event.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts different numbers into `which`: a device index when a pad is added, the
            // joystick's instance id when it is removed.
            plugIn(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            unplug(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The event's pad id is not looked at, which is how the buttons of several pads mix.
            if (std::optional<Key> key = padKeyFor(event.cbutton.button))
                input::key(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            moveStick(event.caxis.axis, event.caxis.value);
            return true;
        default:
            return false;
    }
}

void SdlInput::plugIn(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("gamepads: cannot open pad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go; the instance id stays with the pad while it is
    // connected, so it is the map's key.
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL may announce a pad that is open already: it counts opens, so let go of this one.
    if (controllers_.contains(instance)) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[instance] = controller;
    const char* name = SDL_GameControllerName(controller);
    log("gamepads: %s connected", name ? name : "a pad");
}

void SdlInput::unplug(int32_t instance) {
    auto found = controllers_.find(instance);
    // A pad that could not be opened was never stored, so there is nothing to close or release.
    if (found == controllers_.end()) return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    log("gamepads: a pad went away");
    // What it held would stay down for ever.
    EventDispatcher* dispatcher = EventDispatcher::getInstance();
    // Walks the enum by value, both ends included, so the pad keys have to stay next to each other
    // in Key. Only keys that are down get a release.
    for (int k = static_cast<int>(Key::PadA); k <= static_cast<int>(Key::PadRightShoulder); ++k) {
        const Key key = static_cast<Key>(k);
        if (dispatcher->isKeyDown(key)) input::key(key, false);
    }
    stick_ = Vec2();
    input::stick(stick_);
}

// An event carries one axis only. The other keeps its last value in stick_, and both are sent
// together. A full push up arrives as y = -32768 and becomes +1; the right stick and the triggers
// return without a report.
void SdlInput::moveStick(int axis, int16_t value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick_.x = stickStep(value);
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick_.y = -stickStep(value);  // SDL's y points down
    else
        return;
    input::stick(stick_);
}

}  // namespace fw
