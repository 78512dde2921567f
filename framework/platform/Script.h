// Scripted play: a text file of input commands, one a line, advanced one frame at a time by the
// host loop. Commands: wait N, down X Y, move X Y, up X Y, tap X Y, click TAG, screenshot FILE,
// dump FILE, background, foreground, quit. '#' starts a comment; files are relative to the
// script's folder; coordinates are design points.
#pragma once

#include <string>
#include <vector>

namespace fw {

class Script {
public:
    enum class Status { Running, Finished, Failed };

    // Reads the file; a missing file fails with a message.
    bool load(const std::string& path);
    bool parse(const std::string& text, const std::string& folder);
    // Runs commands until one needs a frame to pass; call once before every frame.
    Status step();
    const std::string& error() const { return error_; }

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
    };
    std::vector<Line> lines_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    std::string folder_;
    std::string error_;
};

}  // namespace fw
