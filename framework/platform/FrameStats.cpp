/*
 * Writes lines of what the run loop did between two moments. now takes a snapshot of the counters,
 * and write prints its difference from the one in since_, then makes it the new baseline. open
 * sets the first baseline; until it has opened a file, sample and close do nothing. Intervals end
 * only inside sample or close, so a slow pass can stretch one beyond a second.
 */
#include "platform/FrameStats.h"

#include "scene/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <utility>

namespace fw {

namespace {

// Resident and peak resident kilobytes, read in one pass so that the peak is never below the
// resident size; 0 where the system does not say.
std::pair<long, long> residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::pair<long, long> sizes{0, 0};
    for (std::string line; std::getline(status, line);) {
        // The number starts after the six characters of the prefix; atol skips the blanks and
        // stops at the unit, so "VmRSS:  5120 kB" gives 5120.
        if (line.rfind("VmRSS:", 0) == 0) sizes.first = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) sizes.second = std::atol(line.c_str() + 6);
    }
    return sizes;
}

}  // namespace

bool FrameStats::open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    start_ = std::chrono::steady_clock::now();
    since_ = now();
    return static_cast<bool>(out_);
}

FrameStats::Counters FrameStats::now() {
    Engine* engine = Engine::getInstance();
    // CPU time is user plus system time for the whole process, all threads included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return {engine->getLogicSteps(), engine->getTotalFrames(), engine->getDrawnFrames(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void FrameStats::sample(const std::string& label) {
    if (!out_.is_open()) return;
    auto at = std::chrono::steady_clock::now();
    if (label != label_ || at - start_ >= std::chrono::seconds(1)) {
        // Written before label_ changes, so the line carries the label of the part that just
        // ended.
        write(at, now());
        label_ = label;
    }
}

void FrameStats::close() {
    if (!out_.is_open()) return;
    write(std::chrono::steady_clock::now(), now());
    out_.close();
}

void FrameStats::write(std::chrono::steady_clock::time_point at, const Counters& counters) {
    std::chrono::duration<double> spent = at - start_;
    // A new label before any frame passed (the first one) leaves no empty line behind.
    bool empty = counters.frames == since_.frames && spent < std::chrono::seconds(1);
    if (!empty) {
        auto [resident, peak] = residentKilobytes();
        char line[256];
        std::snprintf(line, sizeof line, "%.3f %llu %llu %llu %.3f %ld %ld %s\n", spent.count(),
                      static_cast<unsigned long long>(counters.steps - since_.steps),
                      static_cast<unsigned long long>(counters.frames - since_.frames),
                      static_cast<unsigned long long>(counters.drawn - since_.drawn),
                      counters.cpu - since_.cpu, resident, peak,
                      label_.empty() ? "-" : label_.c_str());
        // Flushed line by line, so finished intervals stay in the file if the process dies.
        out_ << line << std::flush;
    }
    // The baseline moves even when no line was written, so that short stretch is left out of the
    // next interval.
    start_ = at;
    since_ = counters;
}

}  // namespace fw
