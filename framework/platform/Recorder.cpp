#include "platform/Recorder.h"

#include "scene/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fw {

namespace {

// The store's values as one word of hexadecimal digits: JSON text holds blanks and "#", which
// would cut a script line.
std::string hexOf(const std::string& text) {
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Design points printed so that the script reads back the very same floats.
std::string pointText(Vec2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

}  // namespace

Recorder* Recorder::getInstance() {
    static Recorder recorder;
    return &recorder;
}

bool Recorder::start(const std::string& path, const nlohmann::json& data, std::time_t clock) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    step_ = Engine::getInstance()->getLogicSteps();
    std::fprintf(file_,
                 "# A recorded session of Dorvanteel. Replay it with\n"
                 "#   dorvanteel --headless --script THIS-FILE\n"
                 "# (it plays on a copy of the player data below, never on your own).\n");
    write("clock " + std::to_string(static_cast<long long>(clock)));
    write("data " + hexOf(data.dump()));
    return true;
}

void Recorder::touch(EventDispatcher::Phase phase, int id, Vec2 point) {
    if (!file_) return;
    // A script plays one finger: the mouse, or the first finger on a touch screen.
    using Phase = EventDispatcher::Phase;
    const char* command = phase == Phase::Began   ? "down"
                          : phase == Phase::Moved ? "move"
                          : phase == Phase::Ended ? "up"
                                                  : "cancel";
    if (id > 1 || phase == Phase::Cancelled) {
        write("# finger " + std::to_string(id) + " " + command + " " + pointText(point));
        return;
    }
    write(std::string(command) + " " + pointText(point));
}

void Recorder::key(Key key, bool down) {
    write(std::string(isPadButton(key) ? "pad " : "key ") + (down ? "DOWN " : "UP ") +
          std::string(keyName(key)));
}

void Recorder::stick(Vec2 position) {
    write("stick " + pointText(position));
}

void Recorder::focus(bool background) {
    write(background ? "background" : "foreground");
}

void Recorder::finish() {
    if (!file_) return;
    write("# the session ended here");
    std::fclose(file_);
    file_ = nullptr;
}

void Recorder::write(const std::string& command) {
    if (!file_) return;
    const uint64_t now = Engine::getInstance()->getLogicSteps();
    // A wait counts at most a million steps (over four hours): longer ones are split.
    while (now > step_) {
        const uint64_t steps = std::min<uint64_t>(now - step_, 1000000);
        std::fprintf(file_, "wait %llu\n", static_cast<unsigned long long>(steps));
        step_ += steps;
    }
    std::fprintf(file_, "%s\n", command.c_str());
    std::fflush(file_);
}

}  // namespace fw
