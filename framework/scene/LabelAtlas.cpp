/*
 * Draws text as a row of equal cells cut from one picture, one byte of the string at a time.
 * Initialisation loads the picture and the optional advances, then setString measures the text;
 * draw walks the same bytes with the same advanceOf, so the drawn row and the content size agree.
 */
#include "scene/LabelAtlas.h"

#include "base/Log.h"
#include "scene/Renderer.h"
#include "scene/Texture.h"
#include "storage/Files.h"

#include <nlohmann/json.hpp>

namespace fw {

namespace {

// The advances file of a glyph picture: its name with ".json" for the picture's ending.
std::string advancesFileOf(const std::string& picture) {
    // The dot counts only after the last slash: "fonts/num.png" gives "fonts/num.json", while
    // "a.b/num" has its dot in the folder name and gives "a.b/num.json".
    const size_t dot = picture.rfind('.');
    const size_t slash = picture.rfind('/');
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasEnding ? picture.substr(0, dot) : picture) + ".json";
}

// Advances by character code from the file, or none when there is no such file; a file that
// does not read as advances is a log line and leaves whole cells.
std::vector<float> readAdvances(const std::string& picture, float cell) {
    const std::string file = advancesFileOf(picture);
    Files* files = Files::getInstance();
    if (!files->isFileExist(file)) return {};
    // With exceptions turned off, bad JSON gives a discarded value that is not an object, so it
    // ends in the log line below.
    const nlohmann::json data =
        nlohmann::json::parse(files->getStringFromFile(file), nullptr, false);
    const nlohmann::json* listed =
        data.is_object() && data.contains("advances") ? &data["advances"] : nullptr;
    if (!listed || !listed->is_object()) {
        log("glyph advances %s: no \"advances\" object; every glyph takes a whole cell",
            file.c_str());
        return {};
    }
    // One entry for each value of an unsigned char, so advanceOf needs no range check; characters
    // the file does not list keep the whole cell.
    std::vector<float> advances(256, cell);
    for (const auto& [character, advance] : listed->items()) {
        // The size is in bytes: a key outside ASCII takes several in UTF-8 and is logged, not
        // used.
        if (character.size() == 1 && advance.is_number())
            advances[static_cast<unsigned char>(character[0])] = advance.get<float>();
        else
            log("glyph advances %s: entry \"%s\" is not one character and a number", file.c_str(),
                character.c_str());
    }
    return advances;
}

}  // namespace

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startCharMap) {
    auto* label = new LabelAtlas();
    return autoreleasedOrNull(
        label, label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap));
}

LabelAtlas::LabelAtlas() = default;

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharMap) {
    if (!Node::init()) return false;
    charMapFile_ = charMapFile;
    texture_ = TextureCache::getInstance()->addImage(charMapFile);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    // The cell size and the advances must be in place before setString, which measures with them.
    // A missing picture does not fail the label: it keeps its size and draws nothing.
    advances_ = readAdvances(charMapFile, static_cast<float>(itemWidth));
    setString(text);
    return true;
}

float LabelAtlas::advanceOf(unsigned char character) const {
    return advances_.empty() ? static_cast<float>(itemWidth_) : advances_[character];
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    float width = 0;
    // With cells of 20 and an advance of 18 for "s", "10s" measures 20 + 20 + 18 = 58.
    for (char character : text_) width += advanceOf(static_cast<unsigned char>(character));
    setContentSize({width, static_cast<float>(itemHeight_)});
}

void LabelAtlas::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    Size picture = texture_->getPixelSize();
    int columns = static_cast<int>(picture.width) / itemWidth_;
    // Integer division leaves out partial cells at the edges. A picture narrower than one cell has
    // 0 columns and so 0 glyphs, which keeps the index test below from ever reaching the division
    // by columns.
    int glyphs = columns * (static_cast<int>(picture.height) / itemHeight_);
    Size glyphSize{static_cast<float>(itemWidth_), static_cast<float>(itemHeight_)};
    const Color3B& c = getColor();
    Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
    float pen = 0;
    for (char character : text_) {
        const float advance = advanceOf(static_cast<unsigned char>(character));
        const int index = static_cast<unsigned char>(character) - startChar_;
        if (index >= 0 && index < glyphs) {
            // In a 100 × 64 picture with 20 × 32 cells there are 5 columns; starting from '0', the
            // character '7' has index 7, column 2 and row 1, so its source begins at (40, 32).
            Rect source{static_cast<float>(index % columns * itemWidth_),
                        static_cast<float>(index / columns * itemHeight_), glyphSize.width,
                        glyphSize.height};
            // A cell wider than its advance overhangs both sides equally.
            Transform placed =
                transform * Transform{1, 0, 0, 1, pen + (advance - glyphSize.width) / 2, 0};
            renderer->drawTexture(texture_, source, false, glyphSize, placed, tint, false, false);
        }
        pen += advance;
    }
}

void LabelAtlas::describe(nlohmann::json& out) const {
    out["text"] = text_;
}

}  // namespace fw
