// Timed changes of a node: moves, fades, delays, call-backs, and their sequences and spawns.
// Every create() returns an autoreleased action; Node::runAction hands it to the action manager,
// which retains it while it runs. Durations are seconds.
#pragma once

#include "base/Types.h"
#include "scene/ActionManager.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace fw {

class Node;

// An action with a duration, driven by update(t) with t going from 0 to 1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Seconds stepped since it started.
    float getElapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // t in [0, 1].
    virtual void update(float t) = 0;
    // A fresh copy that can run on another target (sequences and spawns use it).
    virtual FiniteTimeAction* clone() const = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_ = 0;
    float elapsed_ = 0;
    bool firstTick_ = true;  // not stepped since it started: not done even when its duration is 0
};

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    MoveTo(float duration, Vec2 end) : FiniteTimeAction(duration), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    ScaleTo(float duration, float scale) : FiniteTimeAction(duration), end_(scale) {}
    float start_ = 1;
    float end_;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    float start_ = 0;
    float delta_;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
    uint8_t start_ = 255;
    uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FiniteTimeAction* clone() const override;

private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FiniteTimeAction* clone() const override;

private:
    using FadeTo::FadeTo;
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    using FiniteTimeAction::FiniteTimeAction;
};

// Calls the function once, when it runs (instantly).
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    explicit CallFunc(std::function<void()> f) : FiniteTimeAction(0), function_(std::move(f)) {}
    std::function<void()> function_;
    bool called_ = false;
};

// Runs the actions one after the other; an action that finishes mid-frame hands the rest of
// the frame's time to the next.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* clone() const override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;  // retained
    size_t current_ = 0;
};

// Runs the actions together; done when the longest is.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* clone() const override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;  // retained
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    FiniteTimeAction* inner_;  // retained
};

}  // namespace fw
