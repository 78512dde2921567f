/*
 * Changes nodes over time. startWithTarget() notes where the target stands, step() adds the
 * frame's time and turns it into a share t from 0 to 1, and update() applies that share to the
 * node. Sequence, Spawn and RepeatForever override step() instead and hand the time on to the
 * actions they hold, which they retain for their whole life. A call-back run during a step may
 * stop the action around it, so these containers look at target_ again before going on.
 */
#include "actions/Action.h"

#include "base/Log.h"
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fw {

namespace {

// Frame times add up a hair short of round durations (60 × 1/60 < 1); this much counts as there.
constexpr float kTimeTolerance = 1e-4f;

// The caller gets no reference of its own: whoever keeps the action must retain it, as the
// containers do.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Retains the non-null actions of a sequence or spawn.
std::vector<FiniteTimeAction*> retainedParts(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("action list: null action skipped");
            continue;
        }
        action->retain();
        parts.push_back(action);
    }
    return parts;
}

void releaseParts(const std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* part : parts) part->release();
}

// Nothing holds the clones yet; the container built from them retains them in its constructor.
std::vector<FiniteTimeAction*> clonedParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> clones;
    for (const FiniteTimeAction* part : parts) clones.push_back(part->clone());
    return clones;
}

// Steps `action` by dt; returns the part of dt left over once it is done, or a negative number
// while it still runs.
float stepAndGetLeftover(FiniteTimeAction* action, float dt) {
    // Must be read before the step, which moves the elapsed time. With duration 0.5, elapsed 0.4
    // and dt 0.25, 0.1 remains and 0.15 is left over. An action that ends within the tolerance
    // could give a tiny negative result, which would read as still running, hence the clamp to 0
    // below.
    float remaining = action->getDuration() - action->getElapsed();
    action->step(dt);
    if (!action->isDone()) return -1;
    return std::max(0.0f, dt - remaining);
}

}  // namespace

// --- timed actions -------------------------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node* target) {
    // Clearing the progress lets the same action run again, which RepeatForever relies on.
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void FiniteTimeAction::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // The last update gets exactly 1, so the action ends on its exact end value. A zero duration
    // always counts as reached, so the division by it never happens.
    bool reached = elapsed_ + kTimeTolerance >= duration_;
    update(reached ? 1.0f : elapsed_ / duration_);
}

bool FiniteTimeAction::isDone() const {
    // An action needs at least one step before it is done. Otherwise a Spawn, which skips finished
    // parts, would never run a zero-length one.
    return !firstTick_ && elapsed_ + kTimeTolerance >= duration_;
}

// --- moves, scales, turns, fades -----------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read at the start, not at creation, so within a sequence the move begins where the part
    // before it ended.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(start_ + (end_ - start_) * t);
}

FiniteTimeAction* MoveTo::clone() const {
    return create(duration_, end_);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Moves made by others meanwhile (another MoveBy, the game) are kept, not undone.
    Vec2 current = target_->getPosition();
    // Shifts the start by whatever others moved since the last update. With start 0 and delta 100,
    // t = 0.5 gives 50; if the game then moves the node to 60, the start becomes 10 and t = 0.6
    // gives 70.
    start_ += current - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

FiniteTimeAction* MoveBy::clone() const {
    return create(duration_, delta_);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getScale();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(start_, end_, t));
}

FiniteTimeAction* ScaleTo::clone() const {
    return create(duration_, end_);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

FiniteTimeAction* RotateBy::clone() const {
    return create(duration_, delta_);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounds because a plain cast would cut the fraction off: 255 to 0 at t = 0.5 is 127.5 and
    // becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
}

FiniteTimeAction* FadeTo::clone() const {
    return create(duration_, end_);
}

FadeIn* FadeIn::create(float duration) {
    // Fades from the target's present opacity, so a node already at 255 shows no change.
    return autoreleased(new FadeIn(duration, 255));
}

FiniteTimeAction* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration, 0));
}

FiniteTimeAction* FadeOut::clone() const {
    return create(duration_);
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

// Nothing to apply: the time counted by step() is all that matters.
void DelayTime::update(float) {}

FiniteTimeAction* DelayTime::clone() const {
    return create(duration_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets the function run once more in each new round of a repeat.
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so an update arriving from within the function does not run it twice.
    called_ = true;
    if (function_) function_();
}

FiniteTimeAction* CallFunc::clone() const {
    return create(function_);
}

// --- sequence ------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : FiniteTimeAction(0), actions_(retainedParts(actions)) {
    for (const FiniteTimeAction* action : actions_) duration_ += action->getDuration();
}

Sequence::~Sequence() {
    releaseParts(actions_);
}

// Starts the first part only; each later one starts in step() when its turn comes and so sees the
// node as the previous part left it.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    // One long frame can finish several parts: with parts of 0.1 and 0.2 and a dt of 0.25, the
    // first ends and the second starts with the remaining 0.15. A zero-length part passes the
    // whole dt on.
    while (current_ < actions_.size()) {
        float leftover = stepAndGetLeftover(actions_[current_], dt);
        // A call-back may have stopped this sequence (its node was removed).
        if (!target_ || leftover < 0) return;
        dt = leftover;
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
}

bool Sequence::isDone() const {
    // Goes by the parts and not by the clock, so rounding in the summed duration cannot cut off
    // the last one.
    return current_ >= actions_.size();
}

void Sequence::update(float t) {
    // Turns the share t back into time not yet played: with duration 2 and elapsed 0.5, t = 0.5
    // steps by 0.5. A smaller t does not rewind. The first call steps even by 0, which lets
    // zero-length parts at the front run.
    float dt = t * duration_ - elapsed_;
    if (dt > 0 || firstTick_) step(std::max(0.0f, dt));
}

void Sequence::stop() {
    // Only the current part is running; those before it are done and those after it have not
    // started.
    if (current_ < actions_.size()) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

FiniteTimeAction* Sequence::clone() const {
    return create(clonedParts(actions_));
}

// --- spawn ---------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Spawn(std::vector<FiniteTimeAction*>(actions)));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : FiniteTimeAction(0), actions_(retainedParts(actions)) {
    for (const FiniteTimeAction* action : actions_) {
        // Lasts as long as its longest part: parts of 1 and 3 seconds give 3.
        duration_ = std::max(duration_, action->getDuration());
    }
}

Spawn::~Spawn() {
    releaseParts(actions_);
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    for (FiniteTimeAction* action : actions_) {
        // A finished short part is left alone while longer ones run on; stepped again, a MoveTo
        // would keep pulling the node back to its end.
        if (action->isDone()) continue;
        action->step(dt);
        if (!target_) return;
    }
}

bool Spawn::isDone() const {
    // With no parts this is true at once.
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const FiniteTimeAction* action) { return action->isDone(); });
}

void Spawn::update(float t) {
    float dt = t * duration_ - elapsed_;
    if (dt > 0 || firstTick_) step(std::max(0.0f, dt));
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_) {
        if (!action->isDone()) action->stop();
    }
    FiniteTimeAction::stop();
}

FiniteTimeAction* Spawn::clone() const {
    auto* spawn = new Spawn(clonedParts(actions_));
    return autoreleased(spawn);
}

// --- repeat --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    // Checked here because the constructor retains the action without looking; callers get null
    // back.
    if (!action) {
        log("RepeatForever: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    // The time left over goes into the next round, so rounds keep their rhythm: one that ends 0.01
    // s before the frame does starts anew with 0.01 s already played.
    float leftover = stepAndGetLeftover(inner_, dt);
    if (!target_ || leftover < 0) return;
    inner_->startWithTarget(target_);
    // A zero-length round would loop for ever within one frame; it waits for the next.
    if (leftover > 0 && inner_->getDuration() > 0) inner_->step(leftover);
}

}  // namespace fw
