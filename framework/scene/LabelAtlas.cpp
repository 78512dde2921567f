#include "scene/LabelAtlas.h"

#include "platform/Renderer.h"
#include "scene/Texture.h"

#include <nlohmann/json.hpp>

namespace fw {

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
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                    static_cast<float>(itemHeight_)});
}

void LabelAtlas::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    Size picture = texture_->getPixelSize();
    int columns = static_cast<int>(picture.width) / itemWidth_;
    int glyphs = columns * (static_cast<int>(picture.height) / itemHeight_);
    Size glyphSize{static_cast<float>(itemWidth_), static_cast<float>(itemHeight_)};
    const Color3B& c = getColor();
    Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
    for (size_t i = 0; i < text_.size(); ++i) {
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || index >= glyphs) continue;
        Rect source{static_cast<float>(index % columns * itemWidth_),
                    static_cast<float>(index / columns * itemHeight_), glyphSize.width,
                    glyphSize.height};
        Transform placed =
            transform * Transform{1, 0, 0, 1, static_cast<float>(i) * glyphSize.width, 0};
        renderer->drawTexture(texture_, source, false, glyphSize, placed, tint, false, false);
    }
}

void LabelAtlas::describe(nlohmann::json& out) const {
    out["text"] = text_;
}

}  // namespace fw
