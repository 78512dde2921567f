// Small pictures and sprite sheets written on the fly, so framework tests do not depend on the
// game's art: solid blocks of colour whose pixels a screenshot can be checked against.
#pragma once

#include "base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fwtest {

struct ColourBlock {
    fw::Rect rect;  // picture pixels, origin top-left
    fw::Color4B colour;
};

// Writes a PNG of `width` × `height`, transparent except for the blocks (later ones on top).
void writePicture(const std::string& path, int width, int height,
                  const std::vector<ColourBlock>& blocks);

// The colour of one pixel of a PNG (x right, y down); opaque black when unreadable.
fw::Color4B pixelOf(const std::string& path, int x, int y);

// Reads the size of a PNG; (0, 0) when unreadable.
fw::Size pictureSize(const std::string& path);

}  // namespace fwtest
