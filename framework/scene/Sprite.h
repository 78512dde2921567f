// A node that draws one picture: a whole texture or a sprite-sheet frame. Its content size is
// the picture's (original) size and its anchor the centre. A missing picture draws nothing.
#pragma once

#include "scene/Node.h"

#include <string>

namespace fw {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    static Sprite* create();
    // From a picture file found through the search paths.
    static Sprite* create(const std::string& file);
    // From a frame of the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    // These return false when the picture is missing (after one log line); the sprite stays
    // usable and draws nothing.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithTexture(Texture* texture);

    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    Texture* getTexture() const { return texture_; }
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The file or frame name last shown ("" for none).
    const std::string& getPictureName() const { return pictureName_; }

    // Flip the picture only (children are not mirrored).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;
    void describe(nlohmann::json& out) const override;

protected:
    Sprite();
    ~Sprite() override;

private:
    Texture* texture_ = nullptr;    // retained (it may come from outside the cache)
    SpriteFrame* frame_ = nullptr;  // retained
    void show(Texture* texture, SpriteFrame* frame);
    std::string pictureName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace fw
