// The armature reader: any JSON gives armatures or nothing, and every movement of each poses its
// layers at any frame without an undefined conversion.
#include "FuzzSupport.h"

#include "anim/ArmatureModel.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    const nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!file.is_object() || !file.contains("armatures") || !file["armatures"].is_array()) return 0;
    for (const auto& armature : file["armatures"]) {
        const auto model = fw::ArmatureModel::fromJson(armature);
        if (!model) continue;
        for (const auto& movement : model->movements) {
            for (size_t layer = 0; layer < model->layers.size(); ++layer) {
                for (float frame : {-1.0f, 0.0f, 0.5f, static_cast<float>(movement.duration)}) {
                    movement.poseAt(layer, frame, model->layers[layer]);
                    movement.pictureAt(layer, frame, model->layers[layer]);
                }
            }
        }
    }
    return 0;
}
