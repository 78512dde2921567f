/*
 * Runs the headless game for a known number of steps and reads back the text file that the
 * statistics left. The labels given to sample split the run into parts, and close ends the last
 * one, so it must come before the file is read.
 */
#include "HeadlessTest.h"

#include "platform/FrameStats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class FrameStatsTest : public fwtest::HeadlessTest {};

TEST_F(FrameStatsTest, ALineForEachPartOfTheRunCountsItsStepsFramesAndMemory) {
    const std::string path = dataDir() + "/stats.txt";
    fw::FrameStats stats;
    ASSERT_TRUE(stats.open(path));
    stats.sample("idle");
    advance(3);
    stats.sample("idle");
    // Three samples and a close give two lines: the repeated "idle" adds no line of its own, and
    // no step falls between it and "stage".
    stats.sample("stage");
    advance(2);
    stats.close();

    std::ifstream in(path);
    std::vector<std::pair<std::string, int>> parts;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        double seconds = 0, cpu = 0;
        int steps = 0, frames = 0, drawn = 0;
        long rss = 0, peak = 0;
        std::string label;
        ASSERT_TRUE(fields >> seconds >> steps >> frames >> drawn >> cpu >> rss >> peak >> label)
            << line;
        EXPECT_EQ(frames, steps) << "headless frames are one step each";
        EXPECT_GT(rss, 0);
        EXPECT_GE(peak, rss);
        parts.emplace_back(label, steps);
    }
    EXPECT_EQ(parts, (std::vector<std::pair<std::string, int>>{{"idle", 3}, {"stage", 2}}));
}

}  // namespace
