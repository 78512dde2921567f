#include "KeyScripts.h"

#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/KeyAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace fwtest {

namespace {

struct Names {
    const char* command;
    const char *left, *right, *raise, *lower, *fire, *swap, *cancel;
};

constexpr Names kKeyboard{"key", "LEFT", "RIGHT", "UP", "DOWN", "SPACE", "TAB", "ESCAPE"};
constexpr Names kGamepad{"pad", "LEFT", "RIGHT", "UP", "DOWN", "A", "X", "B"};
constexpr fw::Vec2 kShooter{320, 155};

// Holds a key for `frames`, the press the first of them, then lets a frame pass with nothing
// held: a gamepad reports the buttons that changed in one frame in its own order, not the
// script's, so no two change together.
void hold(std::ostringstream& out, const Names& names, const char* key, int frames) {
    out << names.command << " DOWN " << key << "\nwait " << frames << "\n"
        << names.command << " UP " << key << "\nwait 1\n";
}

// A press held for a frame: a pad's button that goes down and up within one frame is never
// seen.
void press(std::ostringstream& out, const Names& names, const char* key) {
    out << names.command << " DOWN " << key << "\nwait 1\n"
        << names.command << " UP " << key << "\n";
}

// Turns `angle` toward `target` and fires; returns the angle fired at.
float aimAndFire(std::ostringstream& out, const Names& names, float angle, float target,
                 bool stick) {
    const float turn = target - angle;
    const float sign = turn > 0 ? 1.0f : -1.0f;
    if (stick) {
        // A full push turns the fastest from the first frame.
        const int frames = static_cast<int>(std::abs(turn) / keyaim::kTurnFastest);
        if (frames > 0) {
            out << "stick " << sign << " 0\nwait " << frames << "\nstick 0 0\nwait 1\n";
            angle += sign * keyaim::kTurnFastest * static_cast<float>(frames);
        }
    } else {
        int frames = 0;
        float turned = 0;
        while (turned + keyaim::turnStep(frames) <= std::abs(turn))
            turned += keyaim::turnStep(frames++);
        if (frames > 0) {
            hold(out, names, sign > 0 ? names.right : names.left, frames);
            angle += sign * turned;
        }
    }
    const float rest = target - angle;
    const int steps = static_cast<int>(std::lround(std::abs(rest) / keyaim::kFineStep));
    if (steps > 0) {
        EXPECT_NE(angle, 0) << "no side to fine-tune toward from straight up";
        const bool lower = (rest > 0) == (angle > 0);
        hold(out, names, lower ? names.lower : names.raise, steps);
        for (int i = 0; i < steps; ++i)
            angle = keyaim::raised(angle, lower ? -keyaim::kFineStep : keyaim::kFineStep);
    }
    press(out, names, names.fire);
    out << "# fired at " << angle << " degrees for " << target << "\n";
    return angle;
}

}  // namespace

std::filesystem::path keyTestLevel() {
    return std::filesystem::path(DORVANTEEL_TEST_DATA) / "keys";
}

std::string keyScriptFor(const std::string& touchScript, KeyDevice device) {
    const Names& names = device == KeyDevice::Keyboard ? kKeyboard : kGamepad;
    std::vector<std::string> lines;
    std::istringstream in(touchScript);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ostringstream out;
    float angle = 0;
    int shots = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string command;
        float x = 0, y = 0;
        if (!(words >> command) || command[0] == '#') continue;
        if (command == "click") {
            press(out, names, names.cancel);
        } else if (command == "down" && (words >> x >> y) && y < field::kShooterLineY) {
            press(out, names, names.swap);
            ++i;  // its "up"
        } else if (command == "down") {
            // A shot: down, move and up at the aimed point.
            const float target =
                std::atan2(x - kShooter.x, y - kShooter.y) * 180 / std::numbers::pi_v<float>;
            const bool stick = device == KeyDevice::Gamepad && ++shots % 3 == 0;
            angle = aimAndFire(out, names, angle, target, stick);
            i += 2;
        } else if (command == "wait" || command == "dump" || command == "screenshot") {
            out << lines[i] << "\n";
        } else {
            ADD_FAILURE() << "no key for the line \"" << lines[i] << "\"";
            return "";
        }
    }
    return out.str();
}

}  // namespace fwtest
