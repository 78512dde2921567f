/*
 * Drives per-frame updates and timed calls from one update(dt), updates first and timers second.
 * Callbacks may change either list while it is being walked, so the updating_ flag turns removals
 * into marks: a null in updates_, a removed flag in timers_. The marked entries are erased once
 * the walk is over, or at once when no walk is running.
 */
#include "scene/Scheduler.h"

#include "scene/Node.h"

#include <algorithm>

namespace fw {

namespace {

// Float time adds up a little short of a round figure (30 × 1/60 < 0.5); a call due within this
// much fires this frame.
constexpr float kDueTolerance = 1e-4f;

}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    if (std::find(updates_.begin(), updates_.end(), target) == updates_.end()) {
        updates_.push_back(target);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = std::find(updates_.begin(), updates_.end(), target);
    if (it == updates_.end()) return;
    // Erasing here during a walk would shift later entries down, and update() would skip one.
    if (updating_) {
        *it = nullptr;
    } else {
        updates_.erase(it);
    }
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    // One live timer per key and target: the old one is dropped before its replacement is added.
    unschedule(key, target);
    timers_.push_back({target, key, std::move(callback), interval, repeat, delay, 0.0f, false});
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target && timer.key == key) timer.removed = true;
    }
    if (!updating_) purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    unscheduleUpdate(target);
    for (Timer& timer : timers_) {
        if (timer.target == target) timer.removed = true;
    }
    if (!updating_) purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Indices, not iterators: calls may add entries (they wait for the next frame).
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Node* target = updates_[i];
        if (target && target->isRunning()) target->update(dt);
    }
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // The removed flag is tested first, so the target of a cancelled timer is not
        // dereferenced.
        if (timers_[i].removed || !timers_[i].target->isRunning()) continue;
        timers_[i].untilNext -= dt;
        timers_[i].sinceLast += dt;
        // A long frame catches up. With interval 0.1, delay 0.1, repeats left and dt 0.25,
        // untilNext goes to -0.15, -0.05, then 0.05: two calls, the first given 0.25 and the
        // second 0.
        while (!timers_[i].removed && timers_[i].untilNext <= kDueTolerance) {
            Timer& timer = timers_[i];
            float elapsed = timer.sinceLast;
            timer.sinceLast = 0;
            // A repeat of 2 makes three calls: two count it down to 0 and the third retires the
            // timer.
            if (timer.repeatsLeft == 0) {
                timer.removed = true;
            } else {
                --timer.repeatsLeft;
                timer.untilNext += timer.interval;
            }
            // An interval of 0 would not move untilNext forward, so the loop must stop after one
            // call. Read before the callback, which may leave `timer` dangling.
            bool oncePerFrame = timer.interval <= 0;
            // A copy: the call may add timers and move the vector under it.
            std::function<void(float)> callback = timer.callback;
            callback(elapsed);
            if (oncePerFrame) break;
        }
    }
    updating_ = false;
    purgeRemoved();
}

void Scheduler::removeAll() {
    for (Node*& target : updates_) target = nullptr;
    for (Timer& timer : timers_) timer.removed = true;
    if (!updating_) purgeRemoved();
}

void Scheduler::purgeRemoved() {
    std::erase(updates_, nullptr);
    std::erase_if(timers_, [](const Timer& timer) { return timer.removed; });
}

}  // namespace fw
