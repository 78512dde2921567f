// The digit label: text drawn with fixed-size glyphs cut from one picture, rows of glyph cells
// from the start character up ("0123456789", optionally more such as ":"). Characters outside
// the picture's glyphs draw nothing but still take their place. Each glyph advances a whole
// cell, unless "<picture>.json" beside the picture gives advances ({"advances": {"s": 18}}):
// then the listed glyphs advance that far, their cells centred on their advance.
#pragma once

#include "scene/Node.h"

#include <string>
#include <vector>

namespace fw {

class Texture;

class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startCharMap);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startCharMap);
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }

    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;
    void describe(nlohmann::json& out) const override;

protected:
    LabelAtlas();

private:
    std::string text_;
    std::string charMapFile_;
    Texture* texture_ = nullptr;  // owned by the texture cache (null when the picture is missing)
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = '0';
    // By character code; empty when every glyph advances a whole cell.
    std::vector<float> advances_;

    float advanceOf(unsigned char character) const;
};

}  // namespace fw
