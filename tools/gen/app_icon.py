"""The game's icon for desktop menus and the browser tab: three glossy bubbles on a sky tile,
drawn anew at every size so that the small ones stay sharp (below 48 px only the big bubble).
"""
import os

import canvas
import palette
import symbols

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def _icon(size):
    s, ctx = canvas.surface(size, size)
    margin = size * 0.04
    tile = size - 2 * margin
    canvas.rounded_rect(ctx, margin, margin, tile, tile, tile * 0.22)
    ctx.set_source(canvas.vertical_gradient(margin, size - margin, palette.SKY_TOP,
                                            palette.SKY_BOTTOM))
    ctx.fill()
    # (fraction of the tile: centre x, centre y, radius; bubble kind)
    if size < 48:
        bubbles = [(0.5, 0.52, 0.4, 0)]
    else:
        bubbles = [(0.68, 0.3, 0.2, 4), (0.73, 0.72, 0.17, 2), (0.39, 0.58, 0.31, 0)]
    for fx, fy, fr, kind in bubbles:
        colour, symbol = palette.BUBBLES[kind]
        cx, cy, r = margin + fx * tile, margin + fy * tile, fr * tile
        canvas.glossy_disc(ctx, cx, cy, r, colour)
        symbols.draw_symbol(ctx, symbol, cx, cy + r * 0.06, r * 0.58,
                            halo=palette.grey(colour) > 0.6)
    return s


def generate(root):
    folder = os.path.join(root, "..", "desktop", "icons")
    for size in SIZES:
        canvas.save_png(_icon(size), folder, f"dorvanteel-{size}.png")
