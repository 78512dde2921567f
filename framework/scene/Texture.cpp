/*
 * Turns picture files into reference-counted textures and keeps one for each file name. A request
 * goes from the cache's map to the search paths and then to SDL_image, and only a decoded picture
 * enters the map, so a failed name is tried again next time. A dying texture tells the registered
 * observers before its surface is freed.
 */
#include "scene/Texture.h"

#include "base/Log.h"
#include "storage/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace fw {

std::vector<TextureObserver*>& Texture::observers() {
    // Never destroyed: renderers owned by other statics unregister during exit.
    static auto* list = new std::vector<TextureObserver*>;
    return *list;
}

void Texture::addObserver(TextureObserver* observer) {
    observers().push_back(observer);
}

void Texture::removeObserver(TextureObserver* observer) {
    std::erase(observers(), observer);
}

Texture::~Texture() {
    // The loop walks the live list, so an observer must not add or remove observers from inside
    // textureDestroyed.
    for (TextureObserver* observer : observers()) observer->textureDestroyed(this);
    SDL_FreeSurface(image_);
}

void Texture::releaseImage() {
    SDL_FreeSurface(image_);
    image_ = nullptr;
}

Texture* Texture::createFromImage(SDL_Surface* surface, const std::string& path) {
    static uint64_t serials = 0;
    auto* texture = new Texture();
    // Counting starts at 1, so the field's default of 0 never belongs to a texture made here.
    texture->serial_ = ++serials;
    texture->image_ = surface;
    texture->path_ = path;
    if (surface) texture->size_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    texture->autorelease();
    return texture;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* known = getTextureForKey(file)) return known;
    std::string path = Files::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logOnce("missing picture: " + file);
        return nullptr;
    }
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        logOnce("not a picture: " + file + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    Texture* texture = Texture::createFromImage(image, file);
    // The map needs a reference of its own, because createFromImage returns an autoreleased
    // texture.
    texture->retain();
    textures_[file] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAll() {
    for (auto& [file, texture] : textures_) texture->release();
    textures_.clear();
}

}  // namespace fw
