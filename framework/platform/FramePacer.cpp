#include "platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace fw {

int FramePacer::stepsDue(double now, double interval) {
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    const double slack = early_ * interval;
    if (now + slack < next_) return 0;
    double due = std::floor((now + slack - next_) / interval) + 1;
    if (due > maxSteps_) {
        // Too far behind to catch up: the time missed is dropped.
        next_ = now + interval;
        return maxSteps_;
    }
    next_ += due * interval;
    return static_cast<int>(due);
}

double FramePacer::untilNext(double now) const {
    return started_ ? std::max(0.0, next_ - now) : 0.0;
}

}  // namespace fw
