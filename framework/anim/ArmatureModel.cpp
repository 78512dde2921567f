/*
 * Turns the JSON of one armature into layers and movements, then answers pose and picture queries
 * for a layer at a fractional frame. Reading is lenient: absent or wrongly typed fields take
 * fallbacks, and numbers pass through one ResourceNumbers object that keeps them in range. Layers
 * are read before movements because tracks are matched to them by name and stored under their
 * index. The queries rely on the sorted, filled-in keys that reading produces.
 */
#include "anim/ArmatureModel.h"

#include "base/Log.h"
#include "base/ResourceNumbers.h"

#include <algorithm>

namespace fw {

namespace {

using nlohmann::json;

// A number field, or `fallback` when it is absent or not a number; kept within [low, high].
float numberOr(const json& object, const char* key, float fallback, ResourceNumbers& limits,
               double low = -ResourceNumbers::kMaxMagnitude,
               double high = ResourceNumbers::kMaxMagnitude) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? limits.clamp(it->get<double>(), key, low, high)
                                                 : fallback;
}

std::string textOr(const json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The fields `object` gives, over `base`.
LayerPose readPose(const json& object, const LayerPose& base, ResourceNumbers& limits) {
    constexpr double kFar = ResourceNumbers::kMaxDistance;
    return {numberOr(object, "x", base.x, limits, -kFar, kFar),
            numberOr(object, "y", base.y, limits, -kFar, kFar),
            numberOr(object, "rotation", base.rotation, limits),
            numberOr(object, "scaleX", base.scaleX, limits),
            numberOr(object, "scaleY", base.scaleY, limits),
            numberOr(object, "opacity", base.opacity, limits, 0, 255)};
}

// The shared empty array lets callers loop over an absent or mistyped list, and being static it
// keeps the returned reference valid.
const json& listOf(const json& object, const char* key) {
    static const json empty = json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : empty;
}

// Sorted by frame, each key carrying forward what the keys before it set.
std::vector<ArmatureKey> readKeys(const json& keys, const ArmatureLayer& layer,
                                  ResourceNumbers& limits) {
    std::vector<const json*> sorted;
    for (const auto& key : keys) {
        if (key.is_object()) sorted.push_back(&key);
    }
    // Stable, so keys on the same frame keep their order in the file and the later one wins from
    // that frame on.
    std::stable_sort(sorted.begin(), sorted.end(), [&limits](const json* a, const json* b) {
        return numberOr(*a, "frame", 0, limits) < numberOr(*b, "frame", 0, limits);
    });
    std::vector<ArmatureKey> result;
    // The first key inherits from the layer's rest pose and picture.
    ArmatureKey previous{0, layer.rest, layer.frame};
    for (const json* key : sorted) {
        // The right side is built in full from the old value before it is replaced. With keys
        // {frame 0, x 5} and {frame 10, y 3}, the second becomes x 5, y 3.
        previous = {numberOr(*key, "frame", 0, limits), readPose(*key, previous.pose, limits),
                    textOr(*key, "picture", previous.picture)};
        result.push_back(previous);
    }
    return result;
}

ArmatureMovement readMovement(const json& movement, const ArmatureModel& model,
                              ResourceNumbers& limits) {
    ArmatureMovement result;
    result.name = textOr(movement, "name", "");
    constexpr double kLongest = ResourceNumbers::kMaxMagnitude;
    result.duration = static_cast<int>(numberOr(movement, "duration", 0, limits, 0, kLongest));
    auto loop = movement.find("loop");
    // Needs a real JSON true; a number such as 1 counts as false.
    result.loop = loop != movement.end() && loop->is_boolean() && loop->get<bool>();
    result.blend = static_cast<int>(numberOr(movement, "blend", 0, limits, 0, kLongest));
    // One track for each layer even when the description gives none, so the queries can index by
    // layer without a check.
    result.tracks.resize(model.layers.size());
    for (const auto& track : listOf(movement, "tracks")) {
        std::string layerName = textOr(track, "layer", "");
        auto layer = std::find_if(model.layers.begin(), model.layers.end(),
                                  [&](const ArmatureLayer& l) { return l.name == layerName; });
        if (layer == model.layers.end()) {
            log("armature %s, movement %s: no layer named '%s'", model.name.c_str(),
                result.name.c_str(), layerName.c_str());
            continue;
        }
        auto index = static_cast<size_t>(layer - model.layers.begin());
        // A second track for the same layer replaces the first.
        result.tracks[index] = readKeys(listOf(track, "keys"), *layer, limits);
    }
    return result;
}

}  // namespace

// Rotation is mixed as a plain number, without taking the shorter way round: from 0 to 720 makes
// two full turns.
LayerPose LayerPose::lerp(const LayerPose& from, const LayerPose& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {
        mix(from.x, to.x),           mix(from.y, to.y),           mix(from.rotation, to.rotation),
        mix(from.scaleX, to.scaleX), mix(from.scaleY, to.scaleY), mix(from.opacity, to.opacity)};
}

LayerPose ArmatureMovement::poseAt(size_t layer, float frame, const ArmatureLayer& rest) const {
    const auto& keys = tracks[layer];
    if (keys.empty()) return rest.rest;
    // Finds the first key strictly after the frame, so a key takes effect exactly on its own
    // frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const ArmatureKey& key) { return f < key.frame; });
    if (next == keys.begin()) return keys.front().pose;
    if (next == keys.end()) return keys.back().pose;
    const ArmatureKey& previous = *(next - 1);
    // The divisor is above zero even with duplicate frames, because next lies after the frame and
    // previous at or before it. With keys at 10 and 20, frame 15 gives t = 0.5.
    float t = (frame - previous.frame) / (next->frame - previous.frame);
    return LayerPose::lerp(previous.pose, next->pose, t);
}

// Pictures switch at keys and are not blended. Before the first key this gives the rest picture,
// whereas poseAt already gives the first key's pose. The reference points into the track or the
// layer passed in, so it lasts as long as they do.
const std::string& ArmatureMovement::pictureAt(size_t layer, float frame,
                                               const ArmatureLayer& rest) const {
    const auto& keys = tracks[layer];
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const ArmatureKey& key) { return f < key.frame; });
    return next == keys.begin() ? rest.frame : (next - 1)->picture;
}

std::shared_ptr<const ArmatureModel> ArmatureModel::fromJson(const json& armature) {
    if (!armature.is_object()) return nullptr;
    auto model = std::make_shared<ArmatureModel>();
    model->name = textOr(armature, "name", "");
    if (model->name.empty()) return nullptr;
    model->data = armature;
    ResourceNumbers limits("armature " + model->name);
    for (const auto& layer : listOf(armature, "layers")) {
        model->layers.push_back(
            {textOr(layer, "name", ""), textOr(layer, "frame", ""), readPose(layer, {}, limits)});
    }
    for (const auto& movement : listOf(armature, "movements")) {
        model->movements.push_back(readMovement(movement, *model, limits));
    }
    return model;
}

// With duplicate names the first movement wins.
int ArmatureModel::findMovement(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace fw
