// The keys of a keyboard and the buttons of a gamepad that the game can be played with, one
// list, with the names scripts and recordings give them ("LEFT", "SPACE"; a pad's "A", "LB").
#pragma once

#include <optional>
#include <string_view>

namespace fw {

enum class Key {
    // The keyboard.
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    G,
    Space,
    Enter,
    Tab,
    Shift,
    Escape,
    Backspace,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    // A gamepad, with the buttons named where an Xbox-style pad has them.
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadStart,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadLeftShoulder,
    PadRightShoulder,
};

bool isPadButton(Key key);
// The key's name among the keyboard's or the pad's names.
std::string_view keyName(Key key);
// The keyboard key (pad = false) or pad button with this name; nothing for an unknown name.
std::optional<Key> keyNamed(std::string_view name, bool pad);

}  // namespace fw
