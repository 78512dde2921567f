// One armature description compiled for playing: its layers with their rest poses, and its
// movements with every key filled in (a key that leaves a value out keeps the one before it), so
// the pose of a layer at any frame is a search and a linear blend. Shared read-only by the
// registry and every armature made from it.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace fw {

// Where a layer sprite stands relative to the armature's origin: pixels (y up), degrees
// clockwise, scale factors and opacity 0 … 255.
struct LayerPose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
    // `t` = 0 gives `from`, 1 gives `to`.
    static LayerPose lerp(const LayerPose& from, const LayerPose& to, float t);
};

struct ArmatureLayer {
    std::string name;
    std::string frame;  // sprite frame shown at rest
    LayerPose rest;
};

struct ArmatureKey {
    float frame = 0;
    LayerPose pose;
    std::string picture;  // the frame shown from this key on
};

struct ArmatureMovement {
    std::string name;
    int duration = 0;  // frames
    bool loop = false;
    int blend = 0;  // default blend-in frames
    // One track per layer, in layer order; an empty track keeps the layer at rest.
    std::vector<std::vector<ArmatureKey>> tracks;

    LayerPose poseAt(size_t layer, float frame, const ArmatureLayer& rest) const;
    const std::string& pictureAt(size_t layer, float frame, const ArmatureLayer& rest) const;
};

struct ArmatureModel {
    std::string name;
    nlohmann::json data;  // the description as read
    std::vector<ArmatureLayer> layers;
    std::vector<ArmatureMovement> movements;

    // Compiles one entry of a description's "armatures" list; null when it has no name.
    static std::shared_ptr<const ArmatureModel> fromJson(const nlohmann::json& armature);
    // The movement's index, or -1.
    int findMovement(const std::string& movementName) const;
};

}  // namespace fw
