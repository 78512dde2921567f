/*
 * Feeds a frame pacer hand-made clock times and checks how many fixed steps it hands back. The
 * pacer's state carries from one call to the next, so a list of times stands for one run of the
 * loop and its order matters. Times are written in steps and scaled by kStep.
 */
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;

// The steps each pass of the loop runs when the passes come at these times (in steps).
std::vector<int> stepsAt(const std::vector<double>& times, double early = 0) {
    fw::FramePacer pacer(4, early);
    std::vector<int> steps;
    for (double time : times) steps.push_back(pacer.stepsDue(time * kStep, kStep));
    return steps;
}

TEST(FramePacerTest, EachPassRunsTheStepsWhoseTimeHasComeUpToTheCap) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<int> steps;
    };
    // With frames of one and a half steps, the pass at 1.5 runs step 1, and the pass at 3 runs
    // steps 2 and 3, which have both come due by then.
    const Case cases[] = {
        {"on time", {0, 1, 2, 3}, {1, 1, 1, 1}},
        {"a little late, not yet a step behind", {0, 1.3, 2.3, 3.3}, {1, 1, 1, 1}},
        {"frames of one and a half steps", {0, 1.5, 3, 4.5, 6}, {1, 1, 2, 1, 2}},
        {"woken early", {0, 0.5, 1}, {1, 0, 1}},
        {"a stall is capped and not caught up", {0, 10, 11, 12}, {1, 4, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(stepsAt(c.times), c.steps) << c.what;
}

TEST(FramePacerTest, ScreenRatePassesAQuarterStepEarlyStillRunOneStepEach) {
    // Step 1 runs at 0.95 because 0.95 + 0.25 reaches 1; on the 120 Hz screen 0.5 + 0.25 does not,
    // so that pass runs nothing.
    EXPECT_EQ(stepsAt({0, 0.95, 2.05, 2.9, 4.1}, 0.25), (std::vector<int>{1, 1, 1, 1, 1}))
        << "a 60 Hz screen with jitter";
    EXPECT_EQ(stepsAt({0, 0.95, 2.05, 2.9, 4.1}), (std::vector<int>{1, 0, 2, 0, 2}))
        << "the same passes without the allowance";
    EXPECT_EQ(stepsAt({0, 0.5, 1, 1.5, 2, 2.5}, 0.25), (std::vector<int>{1, 0, 1, 0, 1, 0}))
        << "a 120 Hz screen";
}

TEST(FramePacerTest, TheWaitEndsWhenTheNextStepIsDue) {
    fw::FramePacer pacer(4);
    EXPECT_EQ(pacer.untilNext(5), 0) << "nothing run yet: due now";
    pacer.stepsDue(5, kStep);
    EXPECT_NEAR(pacer.untilNext(5 + kStep / 4), kStep * 3 / 4, 1e-9);
    EXPECT_EQ(pacer.untilNext(5 + 2 * kStep), 0);
}

}  // namespace
