/*
 * Draws and reads PNG files through SDL surfaces in memory. writePicture paints and saves a
 * picture, and the two readers load the file anew on each call, so a check sees what is on disk.
 */
#include "TestPictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace fwtest {

void writePicture(const std::string& path, int width, int height,
                  const std::vector<ColourBlock>& blocks) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    for (const ColourBlock& block : blocks) {
        SDL_Rect area{static_cast<int>(block.rect.origin.x), static_cast<int>(block.rect.origin.y),
                      static_cast<int>(block.rect.size.width),
                      static_cast<int>(block.rect.size.height)};
        const fw::Color4B& c = block.colour;
        // SDL_FillRect overwrites without blending, so a half-clear block replaces what lies under
        // it, alpha included.
        SDL_FillRect(surface, &area, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    }
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

fw::Color4B pixelOf(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {0, 0, 0, 255};
    // A PNG may load with another pixel layout; the conversion gives the four bytes per pixel that
    // the read below relies on.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    fw::Color4B colour{0, 0, 0, 255};
    if (image && x >= 0 && y >= 0 && x < image->w && y < image->h) {
        // `pitch` counts bytes and may exceed 4 · width, so the row is found before the cast to
        // whole pixels.
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        SDL_GetRGBA(pixel, image->format, &colour.r, &colour.g, &colour.b, &colour.a);
    }
    SDL_FreeSurface(image);
    return colour;
}

fw::Size pictureSize(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return {};
    fw::Size size{static_cast<float>(image->w), static_cast<float>(image->h)};
    SDL_FreeSurface(image);
    return size;
}

}  // namespace fwtest
