"""Digit-label glyph pictures: one row of equal cells starting at "0", each glyph drawn in the
bold title face with an outline, centred in its cell and scaled so that nothing is clipped.
"""
import cairo

import canvas
import palette

# picture, glyph width, glyph height, characters, fill top, fill bottom
GLYPH_MAPS = [
    ("Font/yxjm-zzzzzzz.png", 30, 43, "0123456789:", palette.WHITE, palette.GOLD),
    ("Font/rw-zzzzz-3.png", 20, 26, "0123456789", palette.WHITE, palette.hex_colour("#fff0a0")),
    ("Font/xs-zzzzzzz.png", 39, 51, "0123456789", palette.WHITE, palette.hex_colour("#bfe8ff")),
    ("Font/ljljlj-zzzzzz.png", 45, 61, "0123456789", palette.GOLD, palette.FIRE),
    ("Font/yxjm-zzzzzzz2.png", 26, 36, "0123456789", palette.hex_colour("#fff6b0"), palette.GOLD),
]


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


def glyph_map(width, height, chars, top, bottom):
    s, ctx = canvas.surface(width * len(chars), height)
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
    for i, ch in enumerate(chars):
        e = ctx.text_extents(ch)
        x = i * width + (width - e.width) / 2 - e.x_bearing
        ctx.move_to(x, baseline)
        ctx.text_path(ch)
        canvas.rgba(ctx, palette.INK)
        ctx.set_line_width(outline * 2)
        ctx.stroke_preserve()
        ctx.set_source(canvas.vertical_gradient(baseline + top_y, baseline, top, bottom))
        ctx.fill()
    return s


def generate(root):
    for name, width, height, chars, top, bottom in GLYPH_MAPS:
        canvas.save_png(glyph_map(width, height, chars, top, bottom), root, name)
