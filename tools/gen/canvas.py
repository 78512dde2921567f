"""Drawing helpers shared by every picture: surfaces, saving (a picture, a button with its
pressed look, a JPEG), rounded shapes with soft shadows, glossy discs and bold outlined text.
Everything is deterministic: no clocks, no unseeded noise.
"""
import math
import os
import subprocess
import tempfile

import cairo

import palette

TITLE_FONT = "League Spartan Black"
DIGIT_FONT = "League Spartan"
TEXT_FONT = "Quicksand"


def surface(width, height):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def save_png(s, root, name):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.write_to_png(path)
    return path


def save_picture(root, name, width, height, draw):
    """Draws `draw(ctx, width, height)` on a new surface and saves it as `name`; returns it."""
    s, ctx = surface(width, height)
    draw(ctx, width, height)
    save_png(s, root, name)
    return s


def save_button(root, name, width, height, draw):
    """A button's picture and its pressed look beside it ("…_p.png")."""
    s = save_picture(root, name, width, height, draw)
    save_png(pressed_variant(s), root, name.replace(".png", "_p.png"))
    return s


def save_jpeg(root, name, s):
    """cairo writes no JPEG: go through a temporary PNG, stripped of every metadata chunk."""
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "in.png")
        s.write_to_png(png)
        subprocess.run(["convert", png, "-strip", "-quality", "88", "-sampling-factor", "4:2:0",
                        path], check=True)


def rgba(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def outlined_pill(ctx, w, h, inset, fill, edge, line_width):
    """A pill filling the picture but for `inset`, filled (a colour or a cairo pattern) and
    outlined."""
    rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2)
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        rgba(ctx, fill)
    ctx.fill_preserve()
    rgba(ctx, edge)
    ctx.set_line_width(line_width)
    ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry, start=0.0, end=2 * math.pi):
    """Adds an elliptical arc (a whole ellipse by default) to the path."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, start, end)
    ctx.restore()


def soft_shadow(ctx, path_fn, offset=(0, 6), spread=8, alpha=0.35):
    """Fakes a blur by stacking widening translucent strokes of the shape."""
    ctx.save()
    ctx.translate(*offset)
    steps = max(1, int(spread))
    for i in range(steps, 0, -1):
        path_fn()
        rgba(ctx, palette.SHADOW, alpha / steps)
        ctx.set_line_width(i * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.restore()


def vertical_gradient(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, top[0], top[1], top[2], alpha)
    g.add_color_stop_rgba(1, bottom[0], bottom[1], bottom[2], alpha)
    return g


def panel(ctx, x, y, w, h, radius=28, fill=palette.PANEL, edge=palette.PANEL_EDGE, border=6,
          shadow=True):
    """A rounded panel with a soft shadow, a coloured border and a faint top sheen."""
    shape = lambda: rounded_rect(ctx, x, y, w, h, radius)
    if shadow:
        soft_shadow(ctx, shape)
    shape()
    rgba(ctx, edge)
    ctx.fill()
    rounded_rect(ctx, x + border, y + border, w - 2 * border, h - 2 * border, radius - border)
    ctx.set_source(vertical_gradient(y, y + h, palette.lighter(fill, 0.6), fill))
    ctx.fill()
    rounded_rect(ctx, x + border, y + border, w - 2 * border, h - 2 * border, radius - border)
    rgba(ctx, palette.darker(edge, 0.25))
    ctx.set_line_width(2)
    ctx.stroke()


def glossy_disc(ctx, cx, cy, r, colour, rim=None):
    """A shiny ball: radial body, dark rim, highlight at the upper left."""
    rim = rim or palette.darker(colour, 0.45)
    body = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05)
    light = palette.lighter(colour, 0.55)
    body.add_color_stop_rgb(0, *light)
    body.add_color_stop_rgb(0.55, *colour)
    body.add_color_stop_rgb(1, *palette.darker(colour, 0.3))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(body)
    ctx.fill_preserve()
    rgba(ctx, rim)
    ctx.set_line_width(max(1.5, r * 0.07))
    ctx.stroke()
    # highlight
    ellipse(ctx, cx - r * 0.32, cy - r * 0.5, r * 0.42, r * 0.24)
    hl = cairo.LinearGradient(0, cy - r * 0.75, 0, cy - r * 0.25)
    hl.add_color_stop_rgba(0, 1, 1, 1, 0.85)
    hl.add_color_stop_rgba(1, 1, 1, 1, 0.05)
    ctx.set_source(hl)
    ctx.fill()
    # soft bottom reflection
    ellipse(ctx, cx + r * 0.2, cy + r * 0.62, r * 0.35, r * 0.12)
    rgba(ctx, palette.WHITE, 0.22)
    ctx.fill()


def text_extents(ctx, text, font, size, bold=True):
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(text)


def outlined_text(ctx, text, cx, cy, size, fill=palette.WHITE, outline=palette.INK, width=None,
                  font=TITLE_FONT, bold=True, fill_bottom=None, shadow=True):
    """Bold title text centred on (cx, cy) with a thick outline and a drop shadow."""
    ext = text_extents(ctx, text, font, size, bold)
    x = cx - ext.x_bearing - ext.width / 2
    y = cy - ext.y_bearing - ext.height / 2
    width = width if width is not None else max(2.0, size * 0.16)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if shadow:
        ctx.move_to(x, y + size * 0.07)
        ctx.text_path(text)
        rgba(ctx, palette.SHADOW, 0.35)
        ctx.set_line_width(width * 2)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path(text)
    rgba(ctx, outline)
    ctx.set_line_width(width * 2)
    ctx.stroke_preserve()
    if fill_bottom:
        ctx.set_source(vertical_gradient(cy - ext.height / 2, cy + ext.height / 2, fill,
                                         fill_bottom))
    else:
        rgba(ctx, fill)
    ctx.fill()
    return ext


def star_path(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def sparkle_path(ctx, cx, cy, r, thin=0.22):
    """A four-pointed twinkle."""
    star_path(ctx, cx, cy, r, r * thin, points=4)


def radial_glow(ctx, cx, cy, r, colour, alpha=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(0.4, colour[0], colour[1], colour[2], alpha * 0.5)
    g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()


def shiny_star(ctx, cx, cy, r, colour=palette.GOLD, edge=palette.GOLD_DARK):
    star_path(ctx, cx, cy, r, r * 0.5)
    ctx.set_source(vertical_gradient(cy - r, cy + r, palette.lighter(colour, 0.5), colour))
    ctx.fill_preserve()
    rgba(ctx, edge)
    ctx.set_line_width(max(1.5, r * 0.1))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    star_path(ctx, cx - r * 0.12, cy - r * 0.15, r * 0.45, r * 0.2)
    rgba(ctx, palette.WHITE, 0.45)
    ctx.fill()


def pressed_variant(src):
    """The pressed look of a button picture: the same picture darkened a little."""
    w, h = src.get_width(), src.get_height()
    s, ctx = surface(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.scale(0.94, 0.94)
    ctx.translate(-w / 2, -h / 2)
    ctx.set_source_surface(src, 0, 0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.paint()
    return s
