// Named rectangles of sprite-sheet textures, and the cache filled from plist atlases.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Texture;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;
    Texture* getTexture() const { return texture_; }
    // Rectangle in texture pixels (y down, as packed); when rotated it is stored turned 90°
    // clockwise and `rect.size` is the unrotated size.
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed rectangle's centre from the original's centre (y up).
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame() = default;
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Reads a plist atlas (formats 2 and 3) and its texture (metadata "textureFileName", else the
    // plist's name with .png); logs one line and adds nothing when the file is missing.
    void addSpriteFramesWithFile(const std::string& plist);
    // The cache keeps the frame; null (one log line per name) when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void removeAll();

    // What a sprite-sheet plist describes, before its texture is loaded.
    struct SheetFrame {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
    };
    struct Sheet {
        std::string textureFile;
        std::vector<SheetFrame> frames;
    };
    // The sheet in the text of `plist` (which resolves the texture and names it in log lines);
    // nothing when the text is no XML. Numbers are kept within any picture's size.
    static std::optional<Sheet> parseSheet(const std::string& text, const std::string& plist);

private:
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, bool> loadedFiles_;
};

}  // namespace fw
