// The progress bar: a picture shown from its left edge up to a percentage of its width.
#pragma once

#include "ui/Widget.h"

#include <string>

namespace fw {
class Sprite;
}

namespace fw::ui {

class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    bool init() override;
    ~LoadingBar() override;
    void loadTexture(const std::string& file, TextureResType type = TextureResType::Local);
    // Clamped to 0 … 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;
    void describe(nlohmann::json& out) const override;

protected:
    LoadingBar();

private:
    std::string picture_;
    Sprite* sprite_ = nullptr;  // not a child: drawn cropped by draw()
    float percent_ = 0;
};

}  // namespace fw::ui
