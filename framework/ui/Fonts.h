// The TTF fonts of text widgets, opened through the resource files once per file and pixel size
// and kept for the run. Includes SDL_ttf, so only the text widget's code includes this.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace fw::ui {

constexpr const char* kDefaultFont = "Font/Quicksand-Bold.ttf";
// Holds the glyphs the default font lacks (the Chinese texts).
constexpr const char* kFallbackFont = "Font/wqy-subset.ttf";

// Null, after one log line, when the file is missing or not a font. A font drawn with an outline
// of `outline` pixels is one of its own: SDL_ttf forgets every glyph a font holds when its outline
// is set, and loading them again (hinted) is most of drawing a text.
TTF_Font* openFont(const std::string& file, int pixelSize, int outline = 0);

}  // namespace fw::ui
