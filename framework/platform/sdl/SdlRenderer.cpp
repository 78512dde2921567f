/*
 * Draws pictures, rectangles and lines given in design coordinates (y up) through an SDL_Renderer
 * in output pixels (y down). beginFrame() or drawAhead() must come first, as they set the scale,
 * the clip and the background that the rest relies on. A picture is uploaded at its first drawing;
 * then it is either queued with others of the same texture and state, or copied turned and scaled,
 * or drawn as two triangles. The queue must be flushed before anything that draws past it or
 * changes the clip, or the order on screen breaks. Uploads and their scaled copies belong to this
 * class and go when their Texture does.
 */
#include "platform/sdl/SdlRenderer.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace fw {

// Uploads are kept by the Texture's address. The observer call removes them when a Texture dies,
// so that a new one at the same address does not find the old picture.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool releaseImages)
    : renderer_(renderer), releaseImages_(releaseImages) {
    Texture::addObserver(this);
}

// Stops listening before the maps are emptied. SDL textures die with their renderer, so the SDL
// renderer has to outlive this object.
SdlRenderer::~SdlRenderer() {
    Texture::removeObserver(this);
    for (auto& [key, kept] : scaled_)
        if (kept.copy) SDL_DestroyTexture(kept.copy);
    for (auto& [texture, upload] : textures_)
        if (upload.copy) SDL_DestroyTexture(upload.copy);
}

void SdlRenderer::beginFrame(const Rect& viewport, Size design, const std::optional<Rect>& within) {
    // Copies not drawn in the last few frames go: the scene moved on, or the window's size did.
    ++frame_;
    // The test keeps the unsigned subtraction from wrapping round in the first frames. If
    // kKeptFrames were 3, frame 10 would drop the copies last drawn in frame 6 or earlier. The
    // null upload matches no key, so only age counts here.
    if (frame_ > kKeptFrames) dropScaledCopies(nullptr, frame_ - kKeptFrames);
    beginOutput(viewport, design, within);
}

// Replays the list one command at a time, asking stop() before each, and returns the index of the
// first command not drawn, to be passed as `from` next time. If stop() is true at once, that is
// `from` itself. frame_ does not advance, so drawing ahead ages no scaled copy.
size_t SdlRenderer::drawAhead(const DrawList& list, size_t from, const Rect& viewport, Size design,
                              const std::function<bool()>& stop) {
    // The replayed commands may change the blend mode; the caller's is put back at the end.
    const BlendMode frameBlend = blend_;
    beginOutput(viewport, design, std::nullopt);
    size_t next = from;
    while (next < list.size() && !stop()) {
        list.replay(*this, next, next + 1);
        ++next;
    }
    // Whatever is still queued has to reach the current target now, before the caller switches to
    // another.
    flush();
    blend_ = frameBlend;
    return next;
}

// The viewport, the design size and the scale are set first because the clip is computed from
// them. The scale comes from the width alone: a 320 pixel viewport for a 640 wide design gives
// 0.5. A design of no width gets 1 instead of a division by zero.
void SdlRenderer::beginOutput(const Rect& viewport, Size design,
                              const std::optional<Rect>& within) {
    viewport_ = viewport;
    design_ = design;
    scale_ = design.width > 0 ? viewport.size.width / design.width : 1;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL_RenderClear ignores the clip and would wipe the whole target. A fill without a rectangle
    // respects it, so only the given area turns black and the rest keeps its picture.
    if (within) {
        setClip(*within);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_RenderClear(renderer_);
        // Nothing is drawn into the letter-box bars, however far a picture reaches past the
        // design.
        clearClip();
    }
    // Rectangles and lines blend like pictures do.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: queued quads still need the texture, and scaled copies are found by the
// upload's address, so both are dealt with before the texture and its entry go. A Texture that was
// never drawn has no entry.
void SdlRenderer::textureDestroyed(const Texture* texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    if (batchUpload_ == &it->second) {
        flush();
        batchUpload_ = nullptr;
    }
    // No frame number is below 0, so the age test is off and only this upload's copies go.
    dropScaledCopies(&it->second, 0);
    if (it->second.copy) SDL_DestroyTexture(it->second.copy);
    textures_.erase(it);
}

namespace {

// Whether every texel of the rectangle [x0, x1) × [y0, y1) is opaque.
bool opaqueWithin(SDL_Surface* image, int x0, int y0, int x1, int y1) {
    // Reads texels as 32-bit values straight from memory, so the caller must have checked for four
    // bytes a pixel and a surface that needs no locking. Opaque means that every alpha bit is set.
    const uint32_t mask = image->format->Amask;
    for (int y = y0; y < y1; ++y) {
        // Rows are found by the pitch in bytes, which may be more than the width times four.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(image->pixels) + static_cast<ptrdiff_t>(y) * image->pitch);
        for (int x = x0; x < x1; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

// A large opaque rectangle around the picture's centre (a panel's inside without its rounded,
// shadowed rim), or an empty one: the opaque runs through the centre, shrunk until opaque.
Rect opaqueCore(SDL_Surface* image) {
    // Without an alpha channel the whole picture is opaque, whatever its pixel layout.
    if (!image->format->Amask)
        return {0, 0, static_cast<float>(image->w), static_cast<float>(image->h)};
    // Layouts that opaqueWithin cannot read, and tiny pictures, count as having no opaque core,
    // which only costs blending.
    if (image->format->BytesPerPixel != 4 || SDL_MUSTLOCK(image) || image->w < 8 || image->h < 8)
        return {};
    const int cx = image->w / 2, cy = image->h / 2;
    auto opaqueAt = [&](int x, int y) { return opaqueWithin(image, x, y, x + 1, y + 1); };
    if (!opaqueAt(cx, cy)) return {};
    // x1 and y1 lie one past the last opaque texel, so the rectangle starts as the centre texel
    // alone and grows along its row and column.
    int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
    while (x0 > 0 && opaqueAt(x0 - 1, cy)) --x0;
    while (x1 < image->w && opaqueAt(x1, cy)) ++x1;
    while (y0 > 0 && opaqueAt(cx, y0 - 1)) --y0;
    while (y1 < image->h && opaqueAt(cx, y1)) ++y1;
    // The runs form a cross, and the corners between its arms may still be transparent. Each
    // failed try takes a sixteenth and one texel more off every side: 160 wide loses 11 left and
    // right and becomes 138. After six failures, or when nothing is left, the answer is empty.
    for (int tries = 0; tries < 6; ++tries) {
        if (opaqueWithin(image, x0, y0, x1, y1))
            return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0)};
        const int dx = (x1 - x0) / 16 + 1, dy = (y1 - y0) / 16 + 1;
        x0 += dx, x1 -= dx, y0 += dy, y1 -= dy;
        if (x0 >= x1 || y0 >= y1) break;
    }
    return {};
}

// A picture's `texels` drawn over `drawn` output pixels, one texel to a whole block of pixels
// (scale 1, 2, 3, …): the nearest texel is then sharp where blending neighbours would blur.
bool isWholeFactor(double drawn, double texels) {
    // 200 pixels for 100 texels is factor 2 and passes; 150 rounds to 2 as well but is 50 pixels
    // off; 40 rounds to 0 and fails. With no texels the division gives infinity or NaN, and that
    // fails too.
    const double factor = std::round(drawn / texels);
    return factor >= 1 && std::fabs(drawn - factor * texels) < 1e-3 * factor;
}

// Off a quarter turn, texel edges no longer run along pixel edges. The tolerance is a thousandth
// of a quarter turn, 0.09 degrees.
bool isQuarterTurns(double quarterTurns) {
    return std::fabs(quarterTurns - std::round(quarterTurns)) < 1e-3;
}

}  // namespace

// Uploads a picture when it is first asked for. A failure is stored as an entry without a copy, so
// later calls return null at once instead of trying again, until the Texture is destroyed.
SdlRenderer::Upload* SdlRenderer::textureFor(Texture* texture) {
    auto it = textures_.find(texture);
    if (it != textures_.end()) return it->second.copy ? &it->second : nullptr;
    SDL_Surface* image = texture->getImage();
    Upload upload;
    upload.copy = image ? SDL_CreateTextureFromSurface(renderer_, image) : nullptr;
    if (!upload.copy) {
        logOnce("cannot upload picture " + texture->getPath() + ": " + SDL_GetError());
    } else {
        // The texels have to be read before releaseImage() below lets them go.
        Rect core = opaqueCore(image);
        upload.opaque = core.size.width == static_cast<float>(image->w) &&
                        core.size.height == static_cast<float>(image->h);
        texture->setOpaqueRect(core);
        // Pictures are scaled and turned all the time; smooth edges read better than jagged.
        SDL_SetTextureScaleMode(upload.copy, SDL_ScaleModeLinear);
        if (releaseImages_) texture->releaseImage();
    }
    // The pointer handed out is to the entry in the map, not to the local. The queue and the keys
    // of the scaled copies hold that address, so an entry must not move while it lives.
    Upload& kept = textures_[texture] = upload;
    return kept.copy ? &kept : nullptr;
}

void SdlRenderer::setSampling(Upload& upload, bool nearest) {
    if (upload.nearest == nearest) return;
    // The renderer queues draws; the sampling is the texture's, so what is queued goes first.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(upload.copy, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    upload.nearest = nearest;
}

// Flips y, as the design's origin is at the bottom left and the output's at the top left. With the
// viewport at (0, 40), scale 0.5 and a design 1136 high, (100, 1136) becomes (50, 40) and (100, 0)
// becomes (50, 608).
Vec2 SdlRenderer::toOutput(Vec2 design) const {
    return {viewport_.origin.x + design.x * scale_,
            viewport_.origin.y + (design_.height - design.y) * scale_};
}

// Draws at once, past the queue. The corners have to run round the outline, since the two
// triangles share the diagonal from corner 0 to corner 2. A null texture gives plain colour.
void SdlRenderer::drawQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                           Color4B color) {
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toOutput(corners[i]);
        vertices[i].position = {p.x, p.y};
        vertices[i].color = {color.r, color.g, color.b, color.a};
        vertices[i].tex_coord = {uv[i].x, uv[i].y};
    }
    static const int kIndices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& source, bool rotated, const Size& size,
                              const Transform& transform, Color4B tint, bool flipX, bool flipY) {
    if (!texture || tint.a == 0) return;
    Upload* upload = textureFor(texture);
    if (!upload) return;
    SDL_Texture* copy = upload->copy;
    // An opaque picture drawn whole over what is below replaces it: no blending to pay for.
    SDL_BlendMode blend = blend_ == BlendMode::Additive     ? SDL_BLENDMODE_ADD
                          : upload->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND;
    // The blend mode is set before copyTurned, which reads it back from the texture for the scaled
    // copy. While batching it travels with the quad and flush() sets it.
    if (!batching_) {
        SDL_SetTextureBlendMode(copy, blend);
        if (copyTurned(*upload, source, rotated, size, transform, tint, flipX, flipY)) return;
    }
    Size pixels = texture->getPixelSize();
    // Corners counter-clockwise from the bottom-left; (px, py) the picture's own coordinates,
    // 0…1 with y down, mirrored by the flips.
    const Vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 corners[4];
    Vec2 uv[4];
    // A rotated 30×50 picture with its source at (10, 20) fills a region 50 wide and 30 high. Its
    // bottom-left corner has px = 0 and py = 1 and reads texel (10, 20); its top-left corner has
    // py = 0 and reads (60, 20), on the region's right edge.
    for (int i = 0; i < 4; ++i) {
        corners[i] = transform.apply({local[i].x * size.width, local[i].y * size.height});
        float px = flipX ? 1 - local[i].x : local[i].x;
        float py = flipY ? local[i].y : 1 - local[i].y;
        // A rotated frame is stored turned a quarter clockwise: its top row is the right column.
        Vec2 texel = rotated ? Vec2{source.origin.x + (1 - py) * source.size.height,
                                    source.origin.y + px * source.size.width}
                             : Vec2{source.origin.x + px * source.size.width,
                                    source.origin.y + py * source.size.height};
        uv[i] = {texel.x / pixels.width, texel.y / pixels.height};
    }
    if (batching_) {
        queueQuad(*upload, blend, landsOnWholePixels(source, size, transform), corners, uv, tint);
        return;
    }
    // Without batching only sheared pictures get this far, as copyTurned takes all others; their
    // texels never line up with pixels, so they are smoothed.
    setSampling(*upload, false);
    drawQuad(copy, corners, uv, tint);
}

// Tests whether nearest sampling suits a queued picture: no shear, whole-number scales both ways
// and quarter turns only. Its position is not looked at.
bool SdlRenderer::landsOnWholePixels(const Rect& source, const Size& size,
                                     const Transform& transform) const {
    if (std::fabs(transform.a * transform.c + transform.b * transform.d) > 1e-3) return false;
    return isWholeFactor(size.width * std::hypot(transform.a, transform.b) * scale_,
                         source.size.width) &&
           isWholeFactor(size.height * std::hypot(transform.c, transform.d) * scale_,
                         source.size.height) &&
           isQuarterTurns(std::atan2(-transform.b, transform.a) * 2 / std::numbers::pi);
}

// One SDL_RenderGeometry call takes one texture with one blend mode and one sampling, so a change
// in any of the three draws the queue first. That also keeps the drawing order.
void SdlRenderer::queueQuad(Upload& upload, int blend, bool nearest, const Vec2 (&corners)[4],
                            const Vec2 (&uv)[4], Color4B color) {
    if (batchUpload_ != &upload || batchBlend_ != blend || batchNearest_ != nearest) flush();
    batchUpload_ = &upload;
    batchBlend_ = blend;
    batchNearest_ = nearest;
    // Indices count from the start of the queue: the second quad begins at vertex 4 and adds 4, 5,
    // 6, 4, 6, 7.
    const int first = static_cast<int>(batchVertices_.size());
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toOutput(corners[i]);
        batchVertices_.push_back(
            {{p.x, p.y}, {color.r, color.g, color.b, color.a}, {uv[i].x, uv[i].y}});
    }
    for (int index : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(first + index);
}

void SdlRenderer::flush() {
    // Has to come before batchUpload_ is followed, which may be null while nothing is queued.
    if (batchVertices_.empty()) return;
    Upload& upload = *batchUpload_;
    setSampling(upload, batchNearest_);
    SDL_SetTextureBlendMode(upload.copy, static_cast<SDL_BlendMode>(batchBlend_));
    // The tints are in the vertex colours, so a tint that copyTurned left on the texture is set
    // back to white.
    SDL_SetTextureColorMod(upload.copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(upload.copy, 255);
    SDL_RenderGeometry(renderer_, upload.copy, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
}

// Splits the transform into centre, size, angle and flips, which is what SDL_RenderCopyExF takes.
// True means the picture is dealt with, even if there was nothing to see; false leaves a sheared
// one to the caller.
bool SdlRenderer::copyTurned(Upload& upload, const Rect& source, bool rotated, const Size& size,
                             const Transform& transform, Color4B tint, bool flipX, bool flipY) {
    float scaleX = std::hypot(transform.a, transform.b);
    float scaleY = std::hypot(transform.c, transform.d);
    if (scaleX == 0 || scaleY == 0) return true;  // nothing to see
    // Columns not at right angles: a shear only geometry can draw.
    if (std::fabs(transform.a * transform.c + transform.b * transform.d) > 1e-3f * scaleX * scaleY)
        return false;
    // A mirrored transform is a turn of a picture flipped upside down (y up on screen).
    bool mirrored = transform.a * transform.d - transform.b * transform.c < 0;
    // SDL turns clockwise with y down, the design counter-clockwise with y up, hence -b: a quarter
    // turn to the left has a = 0 and b = 1 and gives -90.
    double degrees = std::atan2(-transform.b, transform.a) * 180 / std::numbers::pi;
    Vec2 centre = toOutput(transform.apply({size.width / 2, size.height / 2}));
    float width = size.width * scaleX * scale_, height = size.height * scaleY * scale_;
    // Two flips cancel out: flipY within a mirrored transform draws the picture upright.
    bool flipV = flipY != mirrored;
    bool flipH = flipX;
    SDL_Rect from{clampToInt(double{source.origin.x}), clampToInt(double{source.origin.y}),
                  clampToInt(double{source.size.width}), clampToInt(double{source.size.height})};
    if (rotated) {
        // Stored a quarter turn clockwise: copy the turned region turned back, its sides
        // swapped; the picture's x is the region's y, so the flips swap too.
        std::swap(from.w, from.h);
        std::swap(width, height);
        std::swap(flipH, flipV);
        degrees -= 90;
    }
    // The box is laid out unturned round the centre and SDL turns it there. A rotated 30×50
    // picture drawn at 60×100 is a 100×60 box here, and its extra -90 degrees bring it back to
    // 60×100 on screen.
    SDL_FRect to{centre.x - width / 2, centre.y - height / 2, width, height};
    const bool nearest = isWholeFactor(width, from.w) && isWholeFactor(height, from.h) &&
                         isQuarterTurns(degrees / 90);
    setSampling(upload, nearest);
    SDL_Texture* texture = upload.copy;
    const SDL_Rect* part = &from;
    // Smoothly scaled to one size again and again (the backdrop, the bubbles): drawn from a
    // copy kept at that size, blitted or only turned, instead of stretched every frame.
    if (!nearest) {
        // On success this also cuts `to` down to the copy's whole-pixel size.
        if (SDL_Texture* scaled = keptScaledCopy(upload, from, to)) {
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &blend);
            SDL_SetTextureBlendMode(scaled, blend);
            texture = scaled;
            // The copy holds just this region, so all of it is drawn.
            part = nullptr;
        }
    }
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    // The tint is set at every drawing, since one texture or copy serves draws of different tints.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_, texture, part, &to, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

// Returns a copy of the region at its drawn size, or null to have it stretched as usual. The size
// is part of the key: 120.7×80.2 is kept as 120×80, and a resized window leads to new entries
// while the old ones age out.
SDL_Texture* SdlRenderer::keptScaledCopy(Upload& upload, const SDL_Rect& from, SDL_FRect& to) {
    // The renderer draws whole pixels: the size it would stretch to.
    const int width = static_cast<int>(to.w), height = static_cast<int>(to.h);
    if (width <= 0 || height <= 0) return nullptr;
    const ScaledKey key{&upload, from.x, from.y, from.w, from.h, width, height};
    auto [it, first] = scaled_.try_emplace(key);
    it->second.lastFrame = frame_;
    // Seen once, it may be a picture growing or shrinking frame by frame: stretched as it is.
    if (first) return nullptr;
    // Made at the second request for the same size, which may come in the same frame. If that
    // fails the entry stays without a copy, and the next request tries again.
    if (!it->second.copy) it->second.copy = stretchedCopy(upload.copy, from, width, height);
    if (it->second.copy) to = {to.x, to.y, static_cast<float>(width), static_cast<float>(height)};
    return it->second.copy;
}

// Draws the region once into a new target texture, using the sampling the source has at that
// moment. Null means SDL could not create the target. It runs in the middle of a frame, so the
// renderer state it changes is saved first.
SDL_Texture* SdlRenderer::stretchedCopy(SDL_Texture* source, const SDL_Rect& from, int width,
                                        int height) {
    Uint32 format = 0;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    // Drawn into the copy as it is, alpha and all; the frame's target, clip and colour after.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Blending over the transparent background would multiply the alpha in twice later on; without
    // it, texels go over unchanged. The white modulation is not undone, as copyTurned and flush()
    // set their own before they draw.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopy(renderer_, source, &from, nullptr);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer_, target);
    // A null rectangle switches clipping off, as it was if the frame had none.
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    return copy;
}

// Entries seen only once have no copy yet and do not count.
size_t SdlRenderer::keptScaledCopies() const {
    return static_cast<size_t>(std::count_if(scaled_.begin(), scaled_.end(),
                                             [](const auto& entry) { return entry.second.copy; }));
}

// Either reason is enough to drop an entry: it belongs to the given upload, or it was last used
// before the given frame. Null and 0 switch the two tests off.
void SdlRenderer::dropScaledCopies(const Upload* upload, uint64_t unusedSince) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.upload == upload || it->second.lastFrame < unusedSince) {
            if (it->second.copy) SDL_DestroyTexture(it->second.copy);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Needs no flush: each queued quad brings its own blend mode, and queueQuad compares it with the
// queue's.
void SdlRenderer::setBlendMode(BlendMode mode) {
    blend_ = mode;
}

// Rounds outwards so that pixels covered in part are included. From 10.4 to 20.2 the left edge is
// 10 and the width is ceil(10.2) = 11, which takes in pixels 10 to 20.
SDL_Rect SdlRenderer::outputRect(const Rect& designRect) const {
    // Design y grows up, output y down: the rectangle's top edge is its output origin.
    Vec2 topLeft = toOutput({designRect.getMinX(), designRect.getMaxY()});
    Vec2 bottomRight = toOutput({designRect.getMaxX(), designRect.getMinY()});
    const double left = std::floor(topLeft.x), top = std::floor(topLeft.y);
    return {clampToInt(left), clampToInt(top), clampToInt(std::ceil(bottomRight.x - left)),
            clampToInt(std::ceil(bottomRight.y - top))};
}

// Quads queued so far belong to the old clip and are drawn first. The new one is cut to the design
// area, so a large rectangle cannot open up the letter-box bars.
void SdlRenderer::setClip(const Rect& designRect) {
    flush();
    const SDL_Rect design = outputRect({0, 0, design_.width, design_.height});
    const SDL_Rect wanted = outputRect(designRect);
    SDL_Rect clip{};
    // Without an overlap the clip gets no size and nothing shows; a null clip would do the reverse
    // and let everything through.
    if (!SDL_IntersectRect(&design, &wanted, &clip)) clip = {design.x, design.y, 0, 0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

// Goes back to the design area and not to a null clip, which would allow drawing into the bars.
void SdlRenderer::clearClip() {
    flush();
    const SDL_Rect design = outputRect({0, 0, design_.width, design_.height});
    SDL_RenderSetClipRect(renderer_, &design);
}

// Flushes so that the rectangle lies over the pictures queued before it. With no texture, SDL uses
// the renderer's blend mode set in beginOutput; setBlendMode has no effect here.
void SdlRenderer::fillRect(const Size& size, const Transform& transform, Color4B color) {
    if (color.a == 0) return;
    flush();
    const Vec2 corners[4] = {transform.apply({0, 0}), transform.apply({size.width, 0}),
                             transform.apply({size.width, size.height}),
                             transform.apply({0, size.height})};
    const Vec2 uv[4] = {};
    drawQuad(nullptr, corners, uv, color);
}

// Fewer than two points make no line. Lines are one output pixel wide whatever the scale, and the
// draw colour stays changed afterwards; beginOutput sets it to black again before it clears.
void SdlRenderer::drawPolyline(const std::vector<Vec2>& points, bool closed, Color4B color) {
    if (points.size() < 2) return;
    flush();
    std::vector<SDL_FPoint> output;
    output.reserve(points.size() + 1);
    for (const Vec2& p : points) {
        Vec2 o = toOutput(p);
        output.push_back({o.x, o.y});
    }
    // SDL joins neighbouring points only, so the first is repeated to close the outline; reserve()
    // has room for it.
    if (closed) output.push_back(output.front());
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, output.data(), static_cast<int>(output.size()));
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, Color4B color) {
    drawPolyline({from, to}, false, color);
}

// Draws the outline as 32 straight pieces. Point 8 lies at a quarter of the circle, straight above
// the centre, and the last at 348.75 degrees; closing the line adds the final piece.
void SdlRenderer::drawCircle(Vec2 centre, float radius, Color4B color) {
    constexpr int kSegments = 32;
    std::vector<Vec2> points;
    for (int i = 0; i < kSegments; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        points.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    drawPolyline(points, true, color);
}

// Only the outline is drawn; the inside is not filled.
void SdlRenderer::drawPolygon(const std::vector<Vec2>& points, Color4B color) {
    drawPolyline(points, true, color);
}

}  // namespace fw
