// A push button with normal, pressed and disabled pictures (files or sprite-sheet frames) and an
// optional title text. Disabled, it shows its disabled picture (or the normal one greyed); held
// down, its pressed picture (or the normal one slightly enlarged). Its size is the normal
// picture's unless set; the pictures stretch over it.
#pragma once

#include "ui/Widget.h"

#include <string>

namespace fw {
class Sprite;
}

namespace fw::ui {

class Text;

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);
    bool init() override;
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::Local);
    const std::string& getNormalPicture() const { return normal_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);

    void setContentSize(const Size& size) override;
    void describe(nlohmann::json& out) const override;

protected:
    Button();
    void onPressStateChanged() override;

private:
    void refreshPicture();
    void placeTitle();
    Text* ensureTitle();
    std::string normal_, pressed_, disabled_;
    bool sizedByHand_ = false;  // a set size wins over the normal picture's
    TextureResType type_ = TextureResType::Local;
    Sprite* picture_ = nullptr;  // child
    Text* title_ = nullptr;      // child, created on first use
};

}  // namespace fw::ui
