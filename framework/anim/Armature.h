// Armature animations: a registry of animation files (pictures, sheets and the JSON armature
// description), armatures created by name, and their players. An armature is a node of layered
// sprites moved by key frames; a movement plays by index or name with a blend-in and a loop flag,
// and reports start, complete and loop-complete through one callback.
#pragma once

#include "anim/ArmatureModel.h"
#include "scene/Node.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fw {

class Armature;
class Sprite;

enum class MovementEventType { Start, Complete, LoopComplete };

using MovementCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;

class ArmatureRegistry {
public:
    static ArmatureRegistry* getInstance();
    // Loads the sprite sheet (the picture is the sheet's texture) into the sprite-frame cache and
    // registers the armatures of the description; a description given again with another sheet
    // is read only once. A missing file: one log line and nothing registered until
    // addArrivedFiles finds it.
    void addArmatureFileInfo(const std::string& image, const std::string& plist,
                             const std::string& config);
    // One file by itself: an armature description (.ExportJson), or a particle description
    // (.plist, read and kept with its picture so later effects start without reading files).
    void addArmatureFileInfo(const std::string& file);
    // Registers again, in their order, the first `count` of the registrations that were missing a
    // file (all by default): for a host whose resources arrive after the game registered them
    // (the browser's second package, a few at a time). One still missing a file goes to the end.
    void addArrivedFiles(size_t count = SIZE_MAX);
    // The registrations waiting for a file.
    size_t waitingForFiles() const { return missing_.size(); }
    bool hasArmature(const std::string& name) const;
    // Valid until removeAll; null when unknown.
    const nlohmann::json* getArmatureData(const std::string& name) const;
    // Shared with the armatures made from it, so it outlives removeAll while they exist.
    std::shared_ptr<const ArmatureModel> getArmatureModel(const std::string& name) const;
    // Forgets every armature, kept particle description and missing registration (tests).
    void removeAll();

private:
    void readDescription(const std::string& config);
    // True when one of the registration's files is not there yet: it then waits in missing_.
    bool waitsForFiles(std::initializer_list<const std::string*> files);

    std::map<std::string, std::shared_ptr<const ArmatureModel>> armatures_;
    std::set<std::string> descriptionsRead_;
    // The files of each registration that found one missing: three, or one by itself.
    std::vector<std::vector<std::string>> missing_;
};

class ArmatureAnimation {
public:
    // Frames of a movement per second of game time.
    static constexpr float kFramesPerSecond = 60;

    // index: the movement's position in the description; durationTo: blend-in frames from the
    // current pose to the movement's first pose (-1 = the movement's own); loop: -1 = the
    // movement's own, 0 = once, 1 = loop. Reports Start. An unknown index logs and plays nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    // Stops where it is, without an event.
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const { return current_; }
    int getMovementCount() const;
    // The callback may remove the armature or start another movement: the armature lives on
    // until the frame's pool drains.
    void setMovementEventCallFunc(MovementCallback callback) { callback_ = std::move(callback); }
    // Advances by `dt` seconds (called by the armature's update).
    void update(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    const ArmatureMovement& movement() const;
    // Shows the movement's pose at `frame_`, blended with the pose it started from.
    void applyPose() const;
    void notify(MovementEventType type);

    Armature* owner_;
    MovementCallback callback_;
    std::string current_;
    int movementIndex_ = -1;
    float frame_ = 0;
    int blendFrames_ = 0;
    float blendElapsed_ = 0;
    std::vector<LayerPose> blendFrom_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
};

class Armature : public Node {
public:
    // Autoreleased; null (with one log line) when no armature of that name is registered.
    static Armature* create(const std::string& name);
    bool initWithName(const std::string& name);
    ArmatureAnimation* getAnimation() { return &animation_; }
    // The armature's name (also the node's name).
    const std::string& getArmatureName() const { return armatureName_; }
    const nlohmann::json& getData() const { return model_->data; }
    // The layer sprites, in draw order.
    const std::vector<Sprite*>& getLayerSprites() const { return layers_; }
    void onEnter() override;
    void update(float dt) override;
    void describe(nlohmann::json& out) const override;

protected:
    Armature();

private:
    friend class ArmatureAnimation;
    void setLayerPose(size_t layer, const LayerPose& pose, const std::string& picture);
    LayerPose getLayerPose(size_t layer) const;

    std::string armatureName_;
    std::shared_ptr<const ArmatureModel> model_;
    ArmatureAnimation animation_;
    std::vector<Sprite*> layers_;  // children
};

}  // namespace fw
