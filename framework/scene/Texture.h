// Pictures loaded from files, and the cache that loads each file once.
// The cache holds every texture for the rest of the run; returned pointers stay valid until
// TextureCache::removeAll (tests only).
#pragma once

#include "base/Ref.h"
#include "base/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Surface;

namespace fw {

class Texture;

// Told when a texture dies, so that copies made from it (a renderer's) can go too.
class TextureObserver {
public:
    virtual ~TextureObserver() = default;
    virtual void textureDestroyed(const Texture* texture) = 0;
};

class Texture : public Ref {
public:
    static void addObserver(TextureObserver* observer);
    static void removeObserver(TextureObserver* observer);

    ~Texture() override;
    const std::string& getPath() const { return path_; }
    Size getPixelSize() const { return size_; }
    // Unique for the run, unlike the address, which a later texture may reuse.
    uint64_t getSerial() const { return serial_; }
    // The decoded picture; the renderer makes its own copies from it. Null once released.
    SDL_Surface* getImage() const { return image_; }
    // Frees the decoded picture once a renderer holds its own copy and nothing will read it
    // again (a window; headless screenshots draw from the pictures). The size stays.
    void releaseImage();
    // A rectangle of texels (y down) known to be fully opaque, or an empty one; set by the
    // renderer that uploads the picture, so that what lies under it need not be drawn.
    const Rect& getOpaqueRect() const { return opaqueRect_; }
    void setOpaqueRect(const Rect& rect) { opaqueRect_ = rect; }

    // Takes ownership of the surface; autoreleased.
    static Texture* createFromImage(SDL_Surface* surface, const std::string& path);

private:
    Texture() = default;
    static std::vector<TextureObserver*>& observers();
    std::string path_;
    Size size_;
    uint64_t serial_ = 0;
    Rect opaqueRect_;
    SDL_Surface* image_ = nullptr;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    // Loads the file through the search paths once; null (and one log line) when it is missing
    // or not a picture.
    Texture* addImage(const std::string& file);
    Texture* getTextureForKey(const std::string& file) const;
    void removeAll();

private:
    std::map<std::string, Texture*> textures_;
};

}  // namespace fw
