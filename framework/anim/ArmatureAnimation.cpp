#include "anim/Armature.h"
#include "base/Log.h"

#include <cmath>

namespace fw {

namespace {

// Frame counts built from 1/60 s steps drift by float rounding; a movement must still end on
// exactly its last frame, so values this close to a whole frame are taken as that frame.
float snapToWholeFrame(float frame) {
    float whole = std::round(frame);
    return std::abs(frame - whole) < 1e-3f ? whole : frame;
}

}  // namespace

const ArmatureMovement& ArmatureAnimation::movement() const {
    return owner_->model_->movements[static_cast<size_t>(movementIndex_)];
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(owner_->model_->movements.size());
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        log("armature %s has no movement %d (it has %d)", owner_->getArmatureName().c_str(), index,
            getMovementCount());
        return;
    }
    blendFrom_.clear();
    for (size_t layer = 0; layer < owner_->layers_.size(); ++layer) {
        blendFrom_.push_back(owner_->getLayerPose(layer));
    }
    movementIndex_ = index;
    const ArmatureMovement& next = movement();
    current_ = next.name;
    frame_ = 0;
    blendFrames_ = durationTo < 0 ? next.blend : durationTo;
    blendElapsed_ = 0;
    loop_ = loop < 0 ? next.loop : loop > 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    applyPose();
    notify(MovementEventType::Start);
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    int index = owner_->model_->findMovement(movementName);
    if (index < 0) {
        log("armature %s has no movement named '%s'", owner_->getArmatureName().c_str(),
            movementName.c_str());
        return;
    }
    playWithIndex(index, durationTo, loop);
}

void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
}

void ArmatureAnimation::pause() {
    paused_ = true;
}

void ArmatureAnimation::resume() {
    paused_ = false;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    float step = dt * kFramesPerSecond;
    if (blendElapsed_ < blendFrames_) {
        blendElapsed_ = snapToWholeFrame(blendElapsed_ + step);
        if (blendElapsed_ < blendFrames_) {
            applyPose();
            return;
        }
        step = blendElapsed_ - static_cast<float>(blendFrames_);
    }
    frame_ = snapToWholeFrame(frame_ + step);
    const auto duration = static_cast<float>(movement().duration);
    if (frame_ < duration) {
        applyPose();
    } else if (loop_) {
        frame_ = duration > 0 ? std::fmod(frame_, duration) : 0;
        applyPose();
        notify(MovementEventType::LoopComplete);
    } else {
        frame_ = duration;
        playing_ = false;
        complete_ = true;
        applyPose();
        notify(MovementEventType::Complete);
    }
}

void ArmatureAnimation::applyPose() const {
    const ArmatureMovement& shown = movement();
    const auto& layers = owner_->model_->layers;
    bool blending = blendElapsed_ < blendFrames_;
    for (size_t i = 0; i < layers.size(); ++i) {
        LayerPose pose = shown.poseAt(i, frame_, layers[i]);
        if (blending) pose = LayerPose::lerp(blendFrom_[i], pose, blendElapsed_ / blendFrames_);
        owner_->setLayerPose(i, pose, shown.pictureAt(i, frame_, layers[i]));
    }
}

void ArmatureAnimation::notify(MovementEventType type) {
    if (!callback_) return;
    // The callback may replace itself or start another movement: call a copy, with a copy of
    // the name. Removing the armature is safe as it is: removal only hands it to the pool.
    MovementCallback callback = callback_;
    std::string movementName = current_;
    callback(owner_, type, movementName);
}

}  // namespace fw
