// Writes a played session as a script that --script replays headless to the same game, step for
// step: the clock and the player's data at the start, then every touch, key, pad button, stick
// move and focus change at the logic step it came, and the step the session ended at. Each line is
// flushed as it is written, so a crash keeps the session up to it: a bug report a player can send.
#pragma once

#include "base/Types.h"
#include "input/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace fw {

class Recorder {
public:
    static Recorder* getInstance();

    // Starts writing `path` with the store's values and the clock at the start; false (nothing
    // is recorded) when the file cannot be written.
    bool start(const std::string& path, const nlohmann::json& data, std::time_t clock);
    bool isRecording() const { return file_ != nullptr; }
    // Heard from fw::input while recording; nothing otherwise.
    void touch(EventDispatcher::Phase phase, int id, Vec2 point);
    void key(Key key, bool down);
    void stick(Vec2 position);
    void focus(bool background);
    // Writes the wait up to the last step and closes the file.
    void finish();

private:
    Recorder() = default;
    // Writes `command` after the wait from the step of the line before.
    void write(const std::string& command);
    FILE* file_ = nullptr;
    uint64_t step_ = 0;
};

}  // namespace fw
