// What the run loop did in real time, written for the window benchmark: one line per second of
// wall-clock time (and one whenever the script names a new part of the run) with the logic
// steps, the frames passed and drawn, the process's CPU time and its resident memory.
// Line: "seconds steps frames drawn cpu_seconds rss_kb peak_kb label".
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace fw {

class FrameStats {
public:
    // False when the file cannot be written.
    bool open(const std::string& path);
    // After every pass of the loop; `label` names the part of the run now playing.
    void sample(const std::string& label);
    // Writes what the last, partial interval counted.
    void close();

private:
    struct Counters {
        uint64_t steps = 0;
        uint64_t frames = 0;
        uint64_t drawn = 0;
        double cpu = 0;
    };
    static Counters now();
    void write(std::chrono::steady_clock::time_point at, const Counters& counters);

    std::ofstream out_;
    std::string label_;
    std::chrono::steady_clock::time_point start_;
    Counters since_;
};

}  // namespace fw
