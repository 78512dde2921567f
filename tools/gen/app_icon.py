"""The game's icon for desktop menus, the browser tab and the installed web app: three glossy
bubbles on a sky tile, drawn anew at every size so that the small ones stay sharp (below 48 px only
the big bubble). The web app's maskable icon fills its square with sky and keeps the bubbles inside
the middle circle that every launcher's mask leaves whole.
"""
import os

import canvas
import palette
import symbols

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
WEB_SIZES = [192, 512]
# A maskable icon's launcher may cut away all but the circle of 80 % of its width.
MASKABLE_SAFE = 0.8


def _icon(size, maskable=False):
    s, ctx = canvas.surface(size, size)
    if maskable:
        margin, tile = 0, size
        ctx.rectangle(0, 0, size, size)
    else:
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
    # The three bubbles reach 0.49 of the tile from its centre, the mask's circle only 0.4: they
    # draw nearer the centre, with a little room to spare.
    shrink = MASKABLE_SAFE * 0.5 * 0.95 / 0.49 if maskable else 1.0
    for fx, fy, fr, kind in bubbles:
        colour, symbol = palette.BUBBLES[kind]
        fx, fy, fr = 0.5 + (fx - 0.5) * shrink, 0.5 + (fy - 0.5) * shrink, fr * shrink
        cx, cy, r = margin + fx * tile, margin + fy * tile, fr * tile
        canvas.glossy_disc(ctx, cx, cy, r, colour)
        symbols.draw_symbol(ctx, symbol, cx, cy + r * 0.06, r * 0.58,
                            halo=palette.grey(colour) > 0.6)
    return s


def generate(root):
    folder = os.path.join(root, "..", "desktop", "icons")
    for size in SIZES:
        canvas.save_png(_icon(size), folder, f"dorvanteel-{size}.png")
    web = os.path.join(root, "..", "web", "icons")
    for size in WEB_SIZES:
        canvas.save_png(_icon(size), web, f"icon-{size}.png")
    canvas.save_png(_icon(512, maskable=True), web, "icon-maskable-512.png")
