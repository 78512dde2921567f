/*
 * Keeps the look of a text and turns it into a texture in two steps. A setter that can change the
 * size calls markDirty, which measures at scale 1 and sets the content size at once; the colour
 * and alignment setters only set dirty_. The picture waits for draw, where renderIfDirty rebuilds
 * it if dirty_ is set or the output scale differs from the last one.
 */
#include "ui/Text.h"

#include "scene/Renderer.h"
#include "scene/Texture.h"
#include "ui/Fonts.h"
#include "ui/TextLayout.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace fw::ui {

Text* Text::create() {
    auto* text = new Text();
    return autoreleasedOrNull(text, text->init());
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* label = new Text();
    bool ok = label->init();
    if (ok) {
        label->text_ = text;
        // An empty name leaves the default font that the constructor set.
        if (!fontFile.empty()) label->fontFile_ = fontFile;
        label->fontSize_ = fontSize;
        label->markDirty();
    }
    return autoreleasedOrNull(label, ok);
}

Text::Text() : fontFile_(kDefaultFont) {}

Text::~Text() {
    if (texture_) texture_->release();
}

bool Text::init() {
    if (!Widget::init()) return false;
    markDirty();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    markDirty();
}

void Text::setFontName(const std::string& fontFile) {
    const std::string& file = fontFile.empty() ? std::string(kDefaultFont) : fontFile;
    if (file == fontFile_) return;
    fontFile_ = file;
    markDirty();
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    markDirty();
}

void Text::setTextColor(const Color4B& color) {
    if (color == color_) return;
    color_ = color;
    // Colour does not affect the extent, so nothing is measured again.
    dirty_ = true;
}

void Text::setTextAreaSize(const Size& size) {
    if (size == area_) return;
    area_ = size;
    markDirty();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    dirty_ = true;
}

void Text::enableOutline(const Color4B& color, int width) {
    if (color == outlineColor_ && width == outline_) return;
    outlineColor_ = color;
    outline_ = width;
    // The outline adds twice its width to both dimensions of an unboxed text, so the size must be
    // measured again.
    markDirty();
}

TextStyle Text::style(float scale) const {
    TextStyle style;
    style.font = fontFile_;
    // A size of 24 at scale 1.5 becomes 36 pixels; 0.3 at scale 1 rounds to 0 and is raised to 1.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    style.color = color_;
    style.outlineColor = outlineColor_;
    style.outline = outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * scale))) : 0;
    style.area = {area_.width * scale, area_.height * scale};
    style.alignment = alignment_;
    return style;
}

void Text::markDirty() {
    dirty_ = true;
    setContentSize(measureText(text_, style(1)));
}

void Text::renderIfDirty(float scale) {
    if (!dirty_ && scale == renderedScale_) return;
    dirty_ = false;
    renderedScale_ = scale;
    // The pointer is cleared before the new render, so a text with no picture leaves texture_ null
    // and draw skips it.
    if (texture_) std::exchange(texture_, nullptr)->release();
    if (SDL_Surface* picture = renderText(text_, style(scale))) {
        texture_ = Texture::createFromImage(picture, "text: " + text_);
        texture_->retain();
    }
}

void Text::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    // Glyphs rendered at the pixels the text covers stay sharp in a scaled window.
    renderIfDirty(renderer->outputScale());
    if (!texture_) return;
    Size pixels = texture_->getPixelSize();
    // Dividing by the scale returns to design units: 200 pixels rendered at scale 2 cover 100
    // points.
    Size size{pixels.width / renderedScale_, pixels.height / renderedScale_};
    const Color3B& tint = getColor();
    renderer->drawTexture(texture_, {0, 0, pixels.width, pixels.height}, false, size, transform,
                          {tint.r, tint.g, tint.b, getDisplayedOpacity()}, false, false);
}

void Text::describe(nlohmann::json& out) const {
    Widget::describe(out);
    out["text"] = text_;
}

}  // namespace fw::ui
