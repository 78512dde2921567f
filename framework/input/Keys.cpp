/*
 * Translates between keys and their names by scanning one constant table. A keyboard key and a pad
 * button may share a name, so the lookup by name also needs to know which kind is meant.
 */
#include "input/Keys.h"

#include <algorithm>
#include <array>

namespace fw {

namespace {

struct Named {
    Key key;
    std::string_view name;
};

// Both directions read this one table, so a recorded name always reads back as its key.
constexpr std::array kNames{
    Named{Key::Left, "LEFT"},
    Named{Key::Right, "RIGHT"},
    Named{Key::Up, "UP"},
    Named{Key::Down, "DOWN"},
    Named{Key::A, "A"},
    Named{Key::D, "D"},
    Named{Key::W, "W"},
    Named{Key::S, "S"},
    Named{Key::G, "G"},
    Named{Key::Space, "SPACE"},
    Named{Key::Enter, "ENTER"},
    Named{Key::Tab, "TAB"},
    Named{Key::Shift, "SHIFT"},
    Named{Key::Escape, "ESCAPE"},
    Named{Key::Backspace, "BACKSPACE"},
    Named{Key::Digit1, "1"},
    Named{Key::Digit2, "2"},
    Named{Key::Digit3, "3"},
    Named{Key::Digit4, "4"},
    Named{Key::PadA, "A"},
    Named{Key::PadB, "B"},
    Named{Key::PadX, "X"},
    Named{Key::PadY, "Y"},
    Named{Key::PadBack, "BACK"},
    Named{Key::PadStart, "START"},
    Named{Key::PadUp, "UP"},
    Named{Key::PadDown, "DOWN"},
    Named{Key::PadLeft, "LEFT"},
    Named{Key::PadRight, "RIGHT"},
    Named{Key::PadLeftShoulder, "LB"},
    Named{Key::PadRightShoulder, "RB"},
};

}  // namespace

bool isPadButton(Key key) {
    // Depends on the order of the enum: pad buttons must be declared from PadA on, and keyboard
    // keys before it.
    return key >= Key::PadA;
}

std::string_view keyName(Key key) {
    auto found = std::find_if(kNames.begin(), kNames.end(),
                              [key](const Named& named) { return named.key == key; });
    // A key without a row in the table gives an empty name.
    return found != kNames.end() ? found->name : "";
}

std::optional<Key> keyNamed(std::string_view name, bool pad) {
    for (const Named& named : kNames) {
        // "UP" with `pad` true fails on the keyboard row and goes on to PadUp; "X" with `pad`
        // false matches no row and gives nullopt.
        if (named.name == name && isPadButton(named.key) == pad) return named.key;
    }
    return std::nullopt;
}

}  // namespace fw
