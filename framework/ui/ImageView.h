// A widget that shows one picture (a file or a sprite-sheet frame).
#pragma once

#include <string>

#include "ui/Widget.h"

namespace fw {
class Sprite;
}

namespace fw::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::Local);
    bool init() override;
    void loadTexture(const std::string& file, TextureResType type = TextureResType::Local);
    const std::string& getPicture() const { return picture_; }
    void describe(nlohmann::json& out) const override;

protected:
    ImageView();

private:
    std::string picture_;
    Sprite* sprite_ = nullptr;  // child
};

}  // namespace fw::ui
