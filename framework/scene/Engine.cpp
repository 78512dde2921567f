/*
 * Advances the game by fixed logic steps and puts the result on the backend. A logic step swaps in
 * a waiting scene, then runs the scheduler and the actions. Drawing visits the running scene,
 * either straight onto the backend's renderer or into a list that is compared with the last one,
 * and then drains the autorelease pool. The reference taken in replaceScene moves with the scene
 * from next_ to running_ and is given up through the pool.
 */
#include "scene/Engine.h"

#include "base/Log.h"
#include "base/Ref.h"
#include "scene/Backend.h"
#include "scene/NodeBinding.h"
#include "scene/Renderer.h"
#include "scene/Scene.h"
#include "scene/View.h"

#include <optional>
#include <utility>

namespace fw {

Engine* Engine::getInstance() {
    static Engine engine;
    return &engine;
}

void Engine::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
}

void Engine::setView(View* view) {
    // Retaining before releasing keeps the view alive when it is set again while the engine holds
    // its only reference.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Engine::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{640, 1136};
}

void Engine::addBinding(NodeBinding* binding) {
    bindings_.push_back(binding);
}

void Engine::removeBinding(NodeBinding* binding) {
    std::erase(bindings_, binding);
}

void Engine::unbindNode(Node* node) {
    for (NodeBinding* binding : bindings_) binding->unbindNode(node);
}

void Engine::runWithScene(Scene* scene) {
    if (running_) log("runWithScene: a scene already runs; replacing it");
    replaceScene(scene);
}

void Engine::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: null scene ignored");
        return;
    }
    scene->retain();
    if (next_) next_->autorelease();
    next_ = scene;
}

// next_ must be set, since running_ is used below without a check. A scene queued from the old
// one's onExit still takes effect here, because next_ is read afterwards; one queued from the new
// scene's onEnter waits for the next logic step.
void Engine::setNextScene() {
    if (Scene* old = running_) {
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->autorelease();
    }
    running_ = std::exchange(next_, nullptr);
    running_->onEnter();
}

void Engine::mainLoop() {
    runLogicStep();
    drawFrame();
}

void Engine::runLogicStep() {
    if (!animating_) return;
    if (next_) setNextScene();
    float dt = getDeltaTime();
    scheduler_.update(dt);
    actionManager_.update(dt);
    ++steps_;
}

void Engine::drawFrame() {
    if (animating_ && backend_ && backend_->drawsOnlyChanges()) {
        drawIfChanged();
        ++frames_;
    } else if (animating_) {
        Renderer* renderer = backend_ ? backend_->beginFrame() : nullptr;
        if (running_) running_->visit(renderer, Transform::identity(), 0, 255);
        if (renderer) {
            renderer->flushCustomCommands();
            ++drawn_;
        }
        if (backend_) backend_->endFrame();
        ++frames_;
    }
    AutoreleasePool::current().clear();
}

void Engine::drawIfChanged() {
    frame_.clear();
    frame_.setOutputScale(backend_->outputScale());
    if (running_) running_->visit(&frame_, Transform::identity(), 0, 255);
    // Flushed before the comparison, so that whatever the custom commands draw counts as part of
    // this frame.
    frame_.flushCustomCommands();
    if (frame_ == lastFrame_ && !backend_->needsRedraw()) return;
    // A screen that kept the last frame is drawn again only where this one differs: a few
    // moving sparkles no longer cost a whole screen of drawing.
    std::optional<Rect> changed;
    if (backend_->keepsLastFrame() && !backend_->needsRedraw())
        changed = frame_.changedArea(lastFrame_);
    if (Renderer* renderer =
            changed ? backend_->beginFrameWithin(*changed) : backend_->beginFrame()) {
        if (changed)
            frame_.replayWithin(*renderer, *changed);
        else
            frame_.replay(*renderer);
        ++drawn_;
    }
    backend_->endFrame();
    // The older list lands in frame_ and is cleared at the start of the next call.
    std::swap(frame_, lastFrame_);
}

void Engine::reset() {
    // A scene still waiting has not been entered from here, so it gets no onExit or cleanup and
    // only its reference is dropped.
    if (next_) std::exchange(next_, nullptr)->autorelease();
    if (Scene* old = std::exchange(running_, nullptr)) {
        old->onExit();
        old->cleanup();
        old->autorelease();
    }
    scheduler_.removeAll();
    actionManager_.removeAll();
    drawAhead_.clear();
    // The bindings let go of their nodes but stay registered for the next run.
    for (NodeBinding* binding : bindings_) binding->unbindAll();
    animating_ = true;
    ending_ = false;
    frame_.clear();
    lastFrame_.clear();
    frames_ = 0;
    steps_ = 0;
    drawn_ = 0;
    AutoreleasePool::current().clear();
    forgetLoggedOnce();
}

}  // namespace fw
