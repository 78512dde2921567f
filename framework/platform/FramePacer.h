// Real-time pacing for a window: the game logic runs in fixed steps of the animation interval,
// and each pass of the loop runs the steps whose time has come by the real clock, so a slow
// frame is made up by running more steps before the next draw instead of playing in slow
// motion. Catching up is capped: after a long stall (a dragged window, a debugger) the game
// goes on from now instead of racing through the time it missed.
#pragma once

namespace fw {

class FramePacer {
public:
    // At most `maxSteps` logic steps per pass of the loop. A pass up to `early` of a step before
    // a step is due still runs it: for passes that come at a screen's rate with some jitter
    // rather than after a sleep, so that they do not alternate between none and two.
    explicit FramePacer(int maxSteps = 4, double early = 0) : maxSteps_(maxSteps), early_(early) {}
    // The logic steps of `interval` seconds due at `now` (seconds on any steady clock); counts
    // them as run. The first call is due one step.
    int stepsDue(double now, double interval);
    // Seconds from `now` until the next step is due; 0 when one is due already.
    double untilNext(double now) const;

private:
    int maxSteps_;
    double early_;
    double next_ = 0;  // when the next step is due
    bool started_ = false;
};

}  // namespace fw
