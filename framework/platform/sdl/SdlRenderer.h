// The renderer of both backends: draws design-space quads, rectangles and lines with an
// SDL_Renderer (a window's, or a software one on an off-screen surface), letter-boxed into the
// viewport. Keeps one SDL texture per framework texture, dropped when the texture dies.
#pragma once

#include "scene/Renderer.h"
#include "scene/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace fw {

class DrawList;

class SdlRenderer : public Renderer, public TextureObserver {
public:
    // Does not own `renderer`; it must outlive this object. With `releaseImages` a picture's
    // decoded copy is freed once uploaded (a window's renderer, the only one of the run).
    explicit SdlRenderer(SDL_Renderer* renderer, bool releaseImages = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the whole output to black (the letter-box bars) and maps the design area onto
    // `viewport` (output pixels, origin top-left). With `within` (design coordinates) only that
    // part is cleared, and all drawing is clipped to it: the rest keeps the last frame.
    void beginFrame(const Rect& viewport, Size design,
                    const std::optional<Rect>& within = std::nullopt);
    // Draws `list` from command `from` on onto the current target, mapped as a frame onto
    // `viewport`, until `stop` says so or the list ends; returns where it stopped. The frame's own
    // blending is left as it was; no frame is counted.
    size_t drawAhead(const DrawList& list, size_t from, const Rect& viewport, Size design,
                     const std::function<bool()>& stop);

    void drawTexture(Texture* texture, const Rect& source, bool rotated, const Size& size,
                     const Transform& transform, Color4B tint, bool flipX, bool flipY) override;
    void fillRect(const Size& size, const Transform& transform, Color4B color) override;
    void drawLine(Vec2 from, Vec2 to, Color4B color) override;
    void drawCircle(Vec2 centre, float radius, Color4B color) override;
    void drawPolygon(const std::vector<Vec2>& points, Color4B color) override;
    void setClip(const Rect& designRect) override;
    void clearClip() override;
    void setBlendMode(BlendMode mode) override;
    float outputScale() const override { return scale_; }

    void textureDestroyed(const Texture* texture) override;

    // Pictures drawn one after another from one texture, in one blending and sampling, go to
    // the renderer as one batch of triangles (a window's GPU renderer; software renderers draw
    // copies faster than triangles). Flushed by anything else drawn and by flush().
    void setBatching(bool batching) { batching_ = batching; }
    // Hands the pending batch to the renderer: before presenting or reading the frame back.
    void flush();
    // The stretched copies kept for pictures drawn at one size frame after frame.
    size_t keptScaledCopies() const;

private:
    // Maps the design area onto `viewport` and clears the output (only `within`, when given).
    void beginOutput(const Rect& viewport, Size design, const std::optional<Rect>& within);
    // A picture as uploaded to the renderer, with what the drawing of it may skip.
    struct Upload {
        SDL_Texture* copy = nullptr;
        bool opaque = false;   // no transparent pixel: drawn without blending when not faded
        bool nearest = false;  // the sampling the copy is set to now
    };
    Upload* textureFor(Texture* texture);
    // Pictures whose texels land on whole pixels (scale 1, 2, …, square turns) sample the
    // nearest texel, others blend neighbours.
    void setSampling(Upload& upload, bool nearest);
    // Drawn at a whole scale and turned by whole quarter turns: each texel covers whole pixels.
    bool landsOnWholePixels(const Rect& source, const Size& size, const Transform& transform) const;
    // Design point → output pixel.
    Vec2 toOutput(Vec2 design) const;
    // A design rectangle → the output pixels it covers.
    SDL_Rect outputRect(const Rect& designRect) const;
    // The quick path for pictures only turned, scaled and mirrored (no shear); false otherwise.
    bool copyTurned(Upload& upload, const Rect& source, bool rotated, const Size& size,
                    const Transform& transform, Color4B tint, bool flipX, bool flipY);
    // A copy of `from` stretched to the size of `to`, kept while it is drawn every frame; null
    // the first time a size is drawn. Sets `to` to the copy's whole pixels.
    SDL_Texture* keptScaledCopy(Upload& upload, const SDL_Rect& from, SDL_FRect& to);
    SDL_Texture* stretchedCopy(SDL_Texture* source, const SDL_Rect& from, int width, int height);
    // Frees the copies of `upload` and those last drawn before frame `unusedSince`.
    void dropScaledCopies(const Upload* upload, uint64_t unusedSince);
    void drawQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                  Color4B color);
    void drawPolyline(const std::vector<Vec2>& points, bool closed, Color4B color);
    // `blend` is an SDL_BlendMode.
    void queueQuad(Upload& upload, int blend, bool nearest, const Vec2 (&corners)[4],
                   const Vec2 (&uv)[4], Color4B color);

    struct ScaledKey {
        const Upload* upload;
        int x, y, w, h;  // the picture's part
        int width, height;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Kept {
        SDL_Texture* copy = nullptr;
        uint64_t lastFrame = 0;
    };
    static constexpr uint64_t kKeptFrames = 8;

    SDL_Renderer* renderer_;
    bool releaseImages_;
    std::map<ScaledKey, Kept> scaled_;
    uint64_t frame_ = 0;
    std::unordered_map<const Texture*, Upload> textures_;
    bool batching_ = false;
    Upload* batchUpload_ = nullptr;
    int batchBlend_ = 0;
    bool batchNearest_ = false;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    Rect viewport_;
    BlendMode blend_ = BlendMode::Alpha;
    Size design_{640, 1136};
    float scale_ = 1;
};

}  // namespace fw
