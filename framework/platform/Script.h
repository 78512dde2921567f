// Scripted play: a text file of input commands, one a line, advanced one frame at a time by the
// host loop. Commands: wait N, down X Y, move X Y, up X Y, tap X Y, click TAG, key DOWN|UP NAME,
// pad DOWN|UP BUTTON, stick X Y, screenshot FILE, dump FILE, background, foreground, mark LABEL,
// quit, and a recorded session's clock SECONDS and data HEX (see startClock). '#' starts a
// comment; files are relative to the script's folder; coordinates are design points; key and
// button names are those of input/Keys.h, a stick's x and y go from -1 to 1. The whole script is
// checked when it is read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fw {

class Node;

class Script {
public:
    enum class Status { Running, Finished, Failed };

    // Reads the file; a missing file fails with a message.
    bool load(const std::string& path);
    // `name` labels the lines in messages ("name:7: …").
    bool parse(const std::string& text, const std::string& folder,
               const std::string& name = "script");
    // Runs commands until one needs a frame to pass (Running), the script ends or quits
    // (Finished) or a command fails (Failed, see error()); call once before every frame.
    Status step();
    const std::string& error() const { return error_; }
    // The label of the last "mark": names the part of the run now playing in frame statistics.
    const std::string& mark() const { return mark_; }
    // A recorded session's start, set up by the host before the game launches: "clock SECONDS"
    // (the calendar time) and "data HEX" (the key-value store's file, as hexadecimal digits).
    // Both come before every other command.
    const std::optional<long long>& startClock() const { return startClock_; }
    const std::optional<std::string>& startData() const { return startData_; }

    // The top-most visible node with `tag` under `root` (reverse draw order, hidden and
    // covered subtrees skipped), or null. The pointer stays valid while the node stays in the tree.
    static Node* findVisibleByTag(Node* root, int tag);

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
    };
    // What a command asks of the loop: the frames to pass before the next command (0: go on).
    struct Outcome {
        Status status;
        int frames;
    };
    Outcome fail(const Line& line, const std::string& message);
    Outcome run(const Line& line);
    std::string pathOf(const std::string& file) const;

    std::vector<Line> lines_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    std::string folder_;
    std::string name_;
    std::string error_;
    std::string mark_;
    std::optional<long long> startClock_;
    std::optional<std::string> startData_;
};

}  // namespace fw
