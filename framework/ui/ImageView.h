// A widget that shows one picture (a file or a sprite-sheet frame).
#pragma once

#include "ui/Widget.h"

#include <string>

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
    // The picture stretches over a set size; unset, the size is the picture's.
    void setContentSize(const Size& size) override;
    void describe(nlohmann::json& out) const override;

protected:
    ImageView();

private:
    std::string picture_;
    Sprite* sprite_ = nullptr;  // child
    bool sizedByHand_ = false;
};

}  // namespace fw::ui
