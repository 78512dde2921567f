// A line (or box) of text drawn with a TTF font (the bundled font when none is named). The
// picture is rendered again only when the text, font, size or colour changes, and only when the
// text is drawn; the content size is measured at once, so layout and hit tests work unseen.
#pragma once

#include "ui/Widget.h"

#include <string>

namespace fw {
class Texture;
}

namespace fw::ui {

enum class TextHAlignment { Left, Center, Right };
struct TextStyle;

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;
    ~Text() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    // A box of this size wraps the text; (0, 0) fits the box to one line.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    // Draws a dark outline of `width` pixels around the glyphs (titles).
    void enableOutline(const Color4B& color, int width);

    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;
    void describe(nlohmann::json& out) const override;

protected:
    Text();

private:
    // Measures the new look at once; renders it when next drawn.
    void markDirty();
    // Renders at `scale` output pixels per design point, again when the scale changed.
    void renderIfDirty(float scale);
    TextStyle style(float scale) const;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 24;
    Color4B color_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outline_ = 0;
    Size area_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    bool dirty_ = true;
    float renderedScale_ = 1;
    Texture* texture_ = nullptr;  // retained, not cached
};

}  // namespace fw::ui
