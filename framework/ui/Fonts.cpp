/*
 * Opens fonts through the resource search and keeps each one in a map by file, pixel size and
 * outline.
 */
#include "ui/Fonts.h"

#include "base/Log.h"
#include "storage/Files.h"

#include <map>
#include <tuple>

namespace fw::ui {

TTF_Font* openFont(const std::string& file, int pixelSize, int outline) {
    // Never freed: fonts live as long as the run, and reachable ones are not leaks.
    static auto* fonts = new std::map<std::tuple<std::string, int, int>, TTF_Font*>();
    auto key = std::make_tuple(file, pixelSize, outline);
    if (auto it = fonts->find(key); it != fonts->end()) return it->second;
    // Returns without a map entry, so a later call tries to start SDL_ttf again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logOnce(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    // A null result is stored too: a missing or broken font is searched for and opened once per
    // key.
    TTF_Font* font = nullptr;
    std::string path = Files::getInstance()->locate(file);
    if (!path.empty()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) logOnce("not a font: " + file + " (" + TTF_GetError() + ")");
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
    }
    (*fonts)[key] = font;
    return font;
}

}  // namespace fw::ui
