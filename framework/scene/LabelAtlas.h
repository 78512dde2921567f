// The digit label: text drawn with fixed-size glyphs cut from one picture, one row of glyphs
// from the start character up ("0123456789", optionally more such as ":"). Characters outside
// the picture's glyphs draw nothing but still take their place.
#pragma once

#include "scene/Node.h"

#include <string>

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
};

}  // namespace fw
