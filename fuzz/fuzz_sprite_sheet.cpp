// The sprite-sheet reader: any text gives a sheet or nothing, every frame with numbers a picture
// can hold.
#include "FuzzSupport.h"

#include "base/ResourceNumbers.h"
#include "scene/SpriteFrame.h"

#include <cmath>
#include <cstdlib>

namespace {

bool held(float value) {
    return std::abs(value) <= fw::ResourceNumbers::kMaxDistance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    const auto sheet = fw::SpriteFrameCache::parseSheet(fuzz::textOf(data, size), "fuzz.plist");
    if (!sheet) return 0;
    for (const auto& frame : sheet->frames) {
        const fw::Rect& r = frame.rect;
        if (!held(r.origin.x) || !held(r.origin.y) || !held(r.size.width) || !held(r.size.height) ||
            !held(frame.offset.x) || !held(frame.offset.y))
            std::abort();
    }
    return 0;
}
