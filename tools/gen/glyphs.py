"""Digit-label glyph pictures: one row of equal cells, the map's characters in their order from
its first (the label's start character), each glyph drawn in the bold title face with an outline,
centred in its cell and scaled so that nothing is clipped. A map with a caption ("score:" before
the score) also holds the caption's letters, drawn as smaller capitals on the digits' baseline
(SCORE, as the result popups write it), each in the cell of its code counted from the start
character (blank cells between), and says in
"<picture>.json" how far the label advances after each glyph, so the caption and five digits fit
beside the progress bar.
"""
import json
import os

import cairo

import canvas
import palette

# picture, glyph width, glyph height, characters, fill top, fill bottom, caption letters
GLYPH_MAPS = [
    ("Font/yxjm-zzzzzzz.png", 30, 43, "0123456789:", palette.WHITE, palette.GOLD, "score"),
    ("Font/rw-zzzzz-3.png", 20, 26, "0123456789", palette.WHITE, palette.hex_colour("#fff0a0"), ""),
    ("Font/xs-zzzzzzz.png", 39, 51, "0123456789", palette.WHITE, palette.hex_colour("#bfe8ff"), ""),
    ("Font/ljljlj-zzzzzz.png", 45, 61, "0123456789", palette.GOLD, palette.FIRE, ""),
    ("Font/yxjm-zzzzzzz2.png", 26, 36, "0123456789", palette.hex_colour("#fff6b0"), palette.GOLD,
     ""),
]
CAPTION_SCALE = 0.7


def _fit_size(ctx, chars, width, height, outline_ratio):
    """The largest font size whose widest glyph plus outline fits the cell."""
    size = float(height)
    while size > 4:
        ctx.set_font_size(size)
        outline = size * outline_ratio
        fits = True
        for ch in chars:
            e = ctx.text_extents(ch)
            if e.width + 2 * outline + 2 > width or e.height + 2 * outline + 2 > height:
                fits = False
                break
        if fits:
            return size
        size -= 0.5
    return size


def glyph_map(width, height, chars, top, bottom, caption=""):
    """The picture, and the advance of each glyph when the map has a caption."""
    letters = sorted(set(caption))
    # a label finds a glyph by its code less the start character's: the map's own characters
    # stand in order (a shop map draws "×" in the cell of "/"), a caption letter at its code
    cell = {ch: ord(ch) - ord(chars[0]) for ch in letters}
    cell.update({ch: i for i, ch in enumerate(chars)})
    last = max(cell.values())
    s, ctx = canvas.surface(width * (last + 1), height)
    ctx.select_font_face(canvas.DIGIT_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    outline_ratio = 0.065
    size = _fit_size(ctx, chars, width, height, outline_ratio)
    ctx.set_font_size(size)
    outline = max(1.2, size * outline_ratio)
    # one baseline for every digit so a number sits level: centre the digits' common box
    digits = [ctx.text_extents(ch) for ch in "0123456789"]
    top_y = min(e.y_bearing for e in digits)
    bottom_y = max(e.y_bearing + e.height for e in digits)
    baseline = (height - (bottom_y - top_y)) / 2 - top_y
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # digits share one advance so a changing score does not shift sideways
    digit_advance = round(max(e.width for e in digits) + 2 * outline - 1)
    advances = {}
    for ch in list(chars) + letters:
        ctx.set_font_size(size * (CAPTION_SCALE if ch in letters else 1))
        shown = ch.upper() if ch in letters else ch
        e = ctx.text_extents(shown)
        x = cell[ch] * width + (width - e.width) / 2 - e.x_bearing
        y = baseline
        ctx.move_to(x, y)
        ctx.text_path(shown)
        canvas.rgba(ctx, palette.INK)
        ctx.set_line_width(outline * 2)
        ctx.stroke_preserve()
        ctx.set_source(canvas.vertical_gradient(y + top_y, y, top, bottom))
        ctx.fill()
        advances[ch] = digit_advance if ch.isdigit() else round(e.width + 1.5 * outline)
    return s, advances if letters else None


def generate(root):
    for name, width, height, chars, top, bottom, caption in GLYPH_MAPS:
        picture, advances = glyph_map(width, height, chars, top, bottom, caption)
        canvas.save_png(picture, root, name)
        if advances:
            with open(os.path.join(root, os.path.splitext(name)[0] + ".json"), "w") as f:
                f.write(json.dumps({"advances": advances}, sort_keys=True) + "\n")
