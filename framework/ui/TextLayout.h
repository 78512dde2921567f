// Lays text out in lines of one or two fonts (the fallback font draws the glyphs the first
// lacks), wraps it in a box, and renders it into a picture. Used by the text widget.
#pragma once

#include "base/Types.h"
#include "ui/Text.h"

#include <string>

struct SDL_Surface;

namespace fw::ui {

struct TextStyle {
    std::string font;
    int pixelSize = 24;
    Color4B color;
    Color4B outlineColor;
    int outline = 0;
    Size area;  // (0, 0): one line per line of text, as wide as it is
    TextHAlignment alignment = TextHAlignment::Left;
};

// The size of the rendered picture: the area when one is set, else the text's own extent.
// (0, 0) when the font is missing.
Size measureText(const std::string& text, const TextStyle& style);
// A new ARGB surface of measureText's size (the caller owns it), or null when there is nothing
// to draw.
SDL_Surface* renderText(const std::string& text, const TextStyle& style);

}  // namespace fw::ui
