// Armature animations: a registry of animation files (pictures, sheets and the JSON armature
// description), armatures created by name, and their players. An armature is a node of layered
// sprites moved by key frames; a movement plays by index or name with a blend-in and a loop flag,
// and reports start, complete and loop-complete through one callback.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/Node.h"

namespace fw {

class Armature;
class Sprite;

enum class MovementEventType { Start, Complete, LoopComplete };

using MovementCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;

class ArmatureRegistry {
public:
    static ArmatureRegistry* getInstance();
    // Registers a sprite sheet (picture + plist) and the armatures of the description file.
    void addArmatureFileInfo(const std::string& image, const std::string& plist,
                             const std::string& config);
    // One file by itself: an armature description, or a particle description (loaded and kept
    // so later effects from it start without reading the file).
    void addArmatureFileInfo(const std::string& file);
    bool hasArmature(const std::string& name) const;
    const nlohmann::json* getArmatureData(const std::string& name) const;
    void removeAll();

private:
    std::map<std::string, nlohmann::json> armatures_;
};

class ArmatureAnimation {
public:
    // index: the movement's position in the description; durationTo: blend-in frames (-1 = the
    // movement's own); loop: -1 = the movement's own, 0 = once, 1 = loop.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const { return current_; }
    int getMovementCount() const;
    void setMovementEventCallFunc(MovementCallback callback) { callback_ = std::move(callback); }
    // Advances by one frame's time (called by the armature's update).
    void update(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    Armature* owner_;
    MovementCallback callback_;
    std::string current_;
    int movementIndex_ = -1;
    float frame_ = 0;
    int blendFrames_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
};

class Armature : public Node {
public:
    // Autoreleased; null (with one log line) when no armature of that name is registered.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    ArmatureAnimation* getAnimation() { return &animation_; }
    // The armature's name (also the node's name).
    const std::string& getArmatureName() const { return armatureName_; }
    const nlohmann::json& getData() const { return *data_; }
    // The layer sprites, in draw order.
    const std::vector<Sprite*>& getLayerSprites() const { return layers_; }
    void onEnter() override;
    void update(float dt) override;
    void describe(nlohmann::json& out) const override;

protected:
    Armature();

private:
    friend class ArmatureAnimation;
    std::string armatureName_;
    const nlohmann::json* data_ = nullptr;  // owned by the registry
    ArmatureAnimation animation_;
    std::vector<Sprite*> layers_;  // children
};

}  // namespace fw
