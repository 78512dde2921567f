/*
 * Turns styled UTF-8 text into lines of single-font runs, then into a size or an ARGB picture.
 * Both measureText and renderText use a Typesetter, which splits at newlines, wraps each paragraph
 * and picks a font for each code point, and both pass the result to extentOf, so they agree on the
 * size. renderText then draws run by run, outline under fill, onto a clear canvas. lines must run
 * before lineHeight and ascent, since it finds out whether the fallback font is in use.
 */
#include "ui/TextLayout.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "ui/Fonts.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fw::ui {

namespace {

// Sixteen times the design screen.
constexpr long long kMaxCanvasPixels = 640LL * 1136 * 16;

struct Run {
    TTF_Font* font;
    std::string text;
    bool fallback = false;  // the font is the fallback one
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

// One code point of UTF-8 text from `i` on; `i` moves past it. A broken byte reads as itself.
uint32_t decodeUtf8(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte tells how many bytes follow: 0xE4 gives 2. A stray continuation byte such as
    // 0x85 gives 0 and is read alone.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text falls back to one byte, so no read passes the end.
    if (i + extra >= text.size()) extra = 0;
    // For E4 B8 AD the mask is 0x0F and leaves 4; appending 0x38 and 0x2D, six bits each, gives
    // 0x4E2D.
    uint32_t code = extra ? lead & (0x3F >> extra) : lead;
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (byte(i + k) & 0x3F);
    i += 1 + extra;
    return code;
}

// Scripts written without spaces, from the CJK radicals on: a line may break between any two.
bool isIdeograph(uint32_t code) {
    return code >= 0x2E80;
}

// Splits text into lines and runs of one font each, and measures them.
class Typesetter {
public:
    // Keeps a reference to the style, which must outlive the typesetter.
    explicit Typesetter(const TextStyle& style)
        : style_(style), primary_(openFont(style.font, style.pixelSize)) {}

    bool hasFont() const { return primary_ != nullptr; }

    // Gives at least one line, even for empty text. A newline at the end adds an empty line, so
    // one word and a newline give two.
    std::vector<Line> lines(const std::string& text) {
        std::vector<Line> out;
        size_t start = 0;
        while (true) {
            size_t end = text.find('\n', start);
            std::string paragraph =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            wrap(paragraph, out);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }

    // One height serves all lines, so a single fallback glyph can widen the spacing of the whole
    // text.
    int lineHeight() const {
        int height = TTF_FontLineSkip(primary_);
        if (usedFallback_) height = std::max(height, TTF_FontLineSkip(fallback_));
        return height;
    }

    int ascent() const {
        int top = TTF_FontAscent(primary_);
        if (usedFallback_) top = std::max(top, TTF_FontAscent(fallback_));
        return top;
    }

private:
    // The primary font unless it lacks the glyph and the fallback has it.
    TTF_Font* fontFor(uint32_t code) {
        if (code < 0x80 || TTF_GlyphIsProvided32(primary_, code)) return primary_;
        if (!fallbackTried_) {
            // Set before the attempt, so a fallback that fails to open is not tried again for each
            // glyph.
            fallbackTried_ = true;
            fallback_ = openFont(kFallbackFont, style_.pixelSize);
        }
        if (fallback_ && TTF_GlyphIsProvided32(fallback_, code)) {
            usedFallback_ = true;
            return fallback_;
        }
        return primary_;
    }

    Line typeset(const std::string& text) {
        Line line;
        for (size_t i = 0; i < text.size();) {
            size_t from = i;
            TTF_Font* font = fontFor(decodeUtf8(text, i));
            if (line.runs.empty() || line.runs.back().font != font)
                line.runs.push_back({font, "", font != primary_});
            line.runs.back().text.append(text, from, i - from);
        }
        for (const Run& run : line.runs) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) line.width += w;
        }
        return line;
    }

    // Greedy word wrap inside the area's width: breaks after spaces, and anywhere between
    // ideographs (which have no spaces). A word wider than the box keeps a line of its own.
    void wrap(const std::string& paragraph, std::vector<Line>& out) {
        // The outline takes its width on both sides: a box of 200 with an outline of 2 leaves 196.
        int maxWidth = clampToInt(static_cast<double>(style_.area.width) - 2.0 * style_.outline);
        if (style_.area.width <= 0 || maxWidth <= 0) {
            out.push_back(typeset(paragraph));
            return;
        }
        std::string current;
        size_t i = 0;
        while (i < paragraph.size()) {
            // A piece is one ideograph or one word, plus the spaces after it; pieces join the
            // current line while they fit.
            size_t from = i;
            uint32_t code = decodeUtf8(paragraph, i);
            if (code != ' ' && !isIdeograph(code)) {
                // next reads one code point ahead, and i follows only when that one belongs to the
                // word, so the loop stops before the break.
                for (size_t next = i; i < paragraph.size(); i = next) {
                    uint32_t c = decodeUtf8(paragraph, next);
                    if (c == ' ' || isIdeograph(c)) break;
                }
            }
            while (i < paragraph.size() && paragraph[i] == ' ') ++i;
            std::string piece = paragraph.substr(from, i - from);
            std::string candidate = current + piece;
            // Spaces at the end are left out of the width, so they cannot force a break. With room
            // for 100, pieces that reach 80 and then 130 put the last one on a new line. Testing
            // current first stops a too wide first word from leaving a blank line above it.
            if (!current.empty() && typeset(trimmed(candidate)).width > maxWidth) {
                out.push_back(typeset(trimmed(current)));
                current = piece;
            } else {
                current = candidate;
            }
        }
        // Runs for an empty paragraph as well, which keeps the blank lines of the text.
        out.push_back(typeset(trimmed(current)));
    }

    static std::string trimmed(const std::string& text) {
        size_t end = text.find_last_not_of(' ');
        return end == std::string::npos ? "" : text.substr(0, end + 1);
    }

    const TextStyle& style_;
    TTF_Font* primary_;
    TTF_Font* fallback_ = nullptr;
    bool fallbackTried_ = false;
    bool usedFallback_ = false;
};

Size extentOf(const TextStyle& style, const std::vector<Line>& lines, int lineHeight) {
    if (style.area.width > 0 && style.area.height > 0) return style.area;
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // Two lines of 30 with an outline of 2 come to a height of 64. A box with a height but no
    // width is measured like one with neither.
    float margin = 2.0f * static_cast<float>(style.outline);
    float height = static_cast<float>(lines.size()) * static_cast<float>(lineHeight) + margin;
    // A box with only a width keeps it, and grows down line by line.
    return {style.area.width > 0 ? style.area.width : static_cast<float>(widest) + margin, height};
}

// Straight-alpha "over" of an ARGB8888 glyph picture onto the ARGB8888 canvas at (x, y), with
// the glyphs' alpha scaled by `alpha`. SDL's own blit would darken the edges on a clear canvas.
void blendOver(SDL_Surface* glyphs, SDL_Surface* canvas, int x, int y, uint8_t alpha) {
    SDL_Surface* source = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? glyphs
                              : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return;
    SDL_LockSurface(source);
    // Starting at -y skips the rows above the canvas: a y of -2 starts at row 2. Columns are cut
    // the same way.
    for (int row = std::max(0, -y); row < source->h && y + row < canvas->h; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(source->pixels) + row * source->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                               (y + row) * canvas->pitch);
        for (int col = std::max(0, -x); col < source->w && x + col < canvas->w; ++col) {
            uint32_t s = from[col];
            float sa = static_cast<float>(s >> 24) / 255.0f * static_cast<float>(alpha) / 255.0f;
            // Besides saving work, this keeps outA above zero for the division below.
            if (sa <= 0) continue;
            uint32_t d = to[x + col];
            float da = static_cast<float>(d >> 24) / 255.0f;
            float outA = sa + da * (1 - sa);
            // Colours are weighted by alpha and divided by the resulting alpha: white with sa 0.5
            // on a clear pixel gives 255 * 0.5 / 0.5, still pure white.
            auto channel = [&](int shift) {
                float sc = static_cast<float>((s >> shift) & 0xFF);
                float dc = static_cast<float>((d >> shift) & 0xFF);
                return static_cast<uint32_t>(std::lround((sc * sa + dc * da * (1 - sa)) / outA))
                       << shift;
            };
            to[x + col] = static_cast<uint32_t>(std::lround(outA * 255)) << 24 | channel(16) |
                          channel(8) | channel(0);
        }
    }
    SDL_UnlockSurface(source);
    if (source != glyphs) SDL_FreeSurface(source);
}

void drawRun(const Run& run, const TextStyle& style, SDL_Surface* canvas, int x, int y,
             Color4B color, int outline) {
    TTF_Font* font =
        outline > 0 ? openFont(run.fallback ? kFallbackFont : style.font, style.pixelSize, outline)
                    : run.font;
    if (!font) return;
    // Rendered opaque, because the colour's own alpha is applied once, in blendOver.
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!glyphs) return;
    // A font opened with an outline makes glyphs larger by that much on each side, so the picture
    // shifts back to stay centred on the fill.
    blendOver(glyphs, canvas, x - outline, y - outline, color.a);
    SDL_FreeSurface(glyphs);
}

}  // namespace

Size measureText(const std::string& text, const TextStyle& style) {
    Typesetter setter(style);
    if (!setter.hasFont()) return {};
    std::vector<Line> lines = setter.lines(text);
    return extentOf(style, lines, setter.lineHeight());
}

SDL_Surface* renderText(const std::string& text, const TextStyle& style) {
    Typesetter setter(style);
    if (!setter.hasFont() || text.empty()) return nullptr;
    std::vector<Line> lines = setter.lines(text);
    int lineHeight = setter.lineHeight();
    Size extent = extentOf(style, lines, lineHeight);
    int width = clampToInt(std::ceil(static_cast<double>(extent.width)));
    int height = clampToInt(std::ceil(static_cast<double>(extent.height)));
    if (width <= 0 || height <= 0) return nullptr;
    // Far beyond the screen: a huge font or box would take gigabytes for nothing to see.
    if (static_cast<long long>(width) * height > kMaxCanvasPixels) {
        logOnce("text of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is larger than any screen; it is not drawn");
        return nullptr;
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, 0);
    SDL_LockSurface(canvas);
    int inner = width - 2 * style.outline;
    int ascent = setter.ascent();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Centred, a line of 100 in a canvas of 200 with an outline of 2 starts at 2 + (196 - 100)
        // / 2 = 50.
        int x =
            style.outline + (style.alignment == TextHAlignment::Center  ? (inner - line.width) / 2
                             : style.alignment == TextHAlignment::Right ? inner - line.width
                                                                        : 0);
        int top = style.outline + static_cast<int>(i) * lineHeight;
        for (const Run& run : line.runs) {
            // Runs share a baseline: with a common ascent of 30, a font whose ascent is 24 starts
            // 6 pixels lower.
            int y = top + ascent - TTF_FontAscent(run.font);
            if (style.outline > 0)
                drawRun(run, style, canvas, x, y, style.outlineColor, style.outline);
            drawRun(run, style, canvas, x, y, style.color, 0);
            int w = 0, h = 0;
            TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
            x += w;
        }
    }
    SDL_UnlockSurface(canvas);
    return canvas;
}

}  // namespace fw::ui
