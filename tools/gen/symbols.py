"""The bubble pictures: ten glossy colours each carrying its own white symbol, the lucky
bubble, the four item bubbles and the aiming dot, packed into the bubble sheet.
"""
import math

import cairo

import atlas
import canvas
import palette

SIZE = 60


def _heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.85)
    ctx.curve_to(cx - s * 1.25, cy + s * 0.05, cx - s * 0.8, cy - s * 1.0, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.8, cy - s * 1.0, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.85)
    ctx.close_path()
    ctx.fill()


def _star(ctx, cx, cy, s):
    canvas.star_path(ctx, cx, cy + s * 0.05, s * 1.0, s * 0.45)
    ctx.fill()


def _sun(ctx, cx, cy, s):
    ctx.arc(cx, cy, s * 0.45, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_line_width(s * 0.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(8):
        a = i * math.pi / 4
        ctx.move_to(cx + s * 0.68 * math.cos(a), cy + s * 0.68 * math.sin(a))
        ctx.line_to(cx + s * 0.98 * math.cos(a), cy + s * 0.98 * math.sin(a))
    ctx.stroke()


def _leaf(ctx, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    ctx.move_to(0, -s)
    ctx.curve_to(s * 0.75, -s * 0.5, s * 0.75, s * 0.5, 0, s)
    ctx.curve_to(-s * 0.75, s * 0.5, -s * 0.75, -s * 0.5, 0, -s)
    ctx.close_path()
    ctx.fill()
    # vein cut out of the leaf
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.set_line_width(s * 0.12)
    ctx.move_to(0, -s * 0.6)
    ctx.line_to(0, s * 0.75)
    ctx.stroke()
    ctx.restore()


def _drop(ctx, cx, cy, s):
    ctx.move_to(cx, cy - s * 1.0)
    ctx.curve_to(cx + s * 0.35, cy - s * 0.45, cx + s * 0.75, cy, cx + s * 0.72, cy + s * 0.35)
    ctx.arc(cx, cy + s * 0.35, s * 0.72, 0, math.pi)
    ctx.curve_to(cx - s * 0.75, cy, cx - s * 0.35, cy - s * 0.45, cx, cy - s * 1.0)
    ctx.close_path()
    ctx.fill()


def _moon(ctx, cx, cy, s):
    ctx.push_group()
    ctx.arc(cx, cy, s * 0.9, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.arc(cx + s * 0.45, cy - s * 0.3, s * 0.75, 0, 2 * math.pi)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()


def _diamond(ctx, cx, cy, s):
    ctx.move_to(cx, cy - s)
    ctx.line_to(cx + s * 0.7, cy)
    ctx.line_to(cx, cy + s)
    ctx.line_to(cx - s * 0.7, cy)
    ctx.close_path()
    ctx.fill()


def _flower(ctx, cx, cy, s):
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        ctx.arc(cx + s * 0.5 * math.cos(a), cy + s * 0.5 * math.sin(a), s * 0.38, 0, 2 * math.pi)
        ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.arc(cx, cy, s * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def _ring(ctx, cx, cy, s):
    ctx.set_line_width(s * 0.32)
    ctx.arc(cx, cy, s * 0.62, 0, 2 * math.pi)
    ctx.stroke()


def _square(ctx, cx, cy, s):
    canvas.rounded_rect(ctx, cx - s * 0.68, cy - s * 0.68, s * 1.36, s * 1.36, s * 0.22)
    ctx.fill()


def _clover(ctx, cx, cy, s):
    for i in range(4):
        a = math.pi / 4 + i * math.pi / 2
        px, py = cx + s * 0.42 * math.cos(a), cy + s * 0.42 * math.sin(a)
        ctx.save()
        ctx.translate(px, py)
        ctx.rotate(a + math.pi / 2)
        _heart(ctx, 0, 0, s * 0.42)
        ctx.restore()
    ctx.set_line_width(s * 0.14)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx, cy)
    ctx.curve_to(cx + s * 0.2, cy + s * 0.5, cx + s * 0.3, cy + s * 0.8, cx + s * 0.55, cy + s)
    ctx.stroke()


SYMBOLS = {"heart": _heart, "star": _star, "sun": _sun, "leaf": _leaf, "drop": _drop,
           "moon": _moon, "diamond": _diamond, "flower": _flower, "ring": _ring,
           "square": _square, "clover": _clover}


def draw_symbol(ctx, name, cx, cy, s, colour=palette.WHITE, shade=None, halo=False):
    """The symbol in `colour` over a faint dark copy that lifts it off the bubble; with `halo`
    the copy rings it all round, for light bubbles."""
    offsets = [(0, s * 0.1)]
    if halo:
        d = s * 0.09
        offsets += [(-d, -d), (d, -d), (-d, d), (d, d)]
    for dx, dy in offsets:
        ctx.push_group()
        ctx.save()
        ctx.translate(dx, dy)
        canvas.rgba(ctx, shade or palette.SHADOW)
        SYMBOLS[name](ctx, cx, cy, s)
        ctx.restore()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.45 if not halo else 0.5)
    ctx.push_group()
    canvas.rgba(ctx, colour)
    SYMBOLS[name](ctx, cx, cy, s)
    ctx.pop_group_to_source()
    ctx.paint()


def colour_bubble(colour, symbol, size=SIZE, symbol_colour=palette.WHITE):
    s, ctx = canvas.surface(size, size)
    c = size / 2
    canvas.glossy_disc(ctx, c, c, c - 1, colour)
    # a white symbol vanishes on the silver bubble, so that one gets a dark symbol
    if max(colour) - min(colour) < 0.15:
        symbol_colour = palette.darker(colour, 0.62)
    draw_symbol(ctx, symbol, c, c + size * 0.03, size * 0.29, symbol_colour,
                halo=palette.grey(colour) > 0.6 and symbol_colour == palette.WHITE)
    return s


def _item_base(ctx, size, ring_colour):
    c = size / 2
    canvas.glossy_disc(ctx, c, c, c - 1, palette.ITEM_BASE, rim=ring_colour)
    ctx.arc(c, c, c - 3.5, 0, 2 * math.pi)
    canvas.rgba(ctx, ring_colour)
    ctx.set_line_width(2.5)
    ctx.stroke()


def _icon_row_clearer(ctx, c, s):
    canvas.rgba(ctx, palette.LASER)
    ctx.set_line_width(s * 0.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(c - s * 0.8, c)
    ctx.line_to(c + s * 0.8, c)
    ctx.stroke()
    for sign in (-1, 1):
        ctx.move_to(c + sign * s * 1.05, c)
        ctx.line_to(c + sign * s * 0.55, c - s * 0.45)
        ctx.line_to(c + sign * s * 0.55, c + s * 0.45)
        ctx.close_path()
        ctx.fill()
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(s * 0.08)
    ctx.move_to(c - s * 0.6, c)
    ctx.line_to(c + s * 0.6, c)
    ctx.stroke()


def _icon_rocket(ctx, c, s):
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(math.pi / 4)
    canvas.rgba(ctx, palette.FIRE)
    ctx.move_to(-s * 0.25, s * 0.55)
    ctx.line_to(0, s * 1.05)
    ctx.line_to(s * 0.25, s * 0.55)
    ctx.close_path()
    ctx.fill()
    canvas.rgba(ctx, palette.RED)
    for sign in (-1, 1):
        ctx.move_to(sign * s * 0.3, s * 0.1)
        ctx.line_to(sign * s * 0.62, s * 0.62)
        ctx.line_to(sign * s * 0.3, s * 0.5)
        ctx.close_path()
        ctx.fill()
    ctx.move_to(0, -s * 1.0)
    ctx.curve_to(s * 0.45, -s * 0.55, s * 0.38, s * 0.2, s * 0.3, s * 0.55)
    ctx.line_to(-s * 0.3, s * 0.55)
    ctx.curve_to(-s * 0.38, s * 0.2, -s * 0.45, -s * 0.55, 0, -s * 1.0)
    ctx.close_path()
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()
    ctx.arc(0, -s * 0.2, s * 0.16, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.BLUE)
    ctx.fill()
    ctx.restore()


def _icon_colour_clearer(ctx, c, s):
    colours = [palette.BUBBLES[i][0] for i in (0, 2, 3, 4, 6, 1)]
    for i, colour in enumerate(colours):
        a0 = -math.pi / 2 + i * math.pi / 3
        ctx.move_to(c, c)
        ctx.arc(c, c, s * 0.95, a0, a0 + math.pi / 3)
        ctx.close_path()
        canvas.rgba(ctx, colour)
        ctx.fill()
    ctx.arc(c, c, s * 0.95, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(s * 0.1)
    ctx.stroke()
    ctx.arc(c, c, s * 0.32, 0, 2 * math.pi)
    ctx.fill()


def _icon_bomb(ctx, c, s):
    cx, cy = c - s * 0.1, c + s * 0.15
    canvas.glossy_disc(ctx, cx, cy, s * 0.72, (0.12, 0.12, 0.16), rim=(0.02, 0.02, 0.05))
    canvas.rgba(ctx, palette.SILVER)
    ctx.rectangle(cx + s * 0.3, cy - s * 0.85, s * 0.3, s * 0.3)
    ctx.fill()
    ctx.set_line_width(s * 0.1)
    canvas.rgba(ctx, palette.GOLD_DARK)
    ctx.move_to(cx + s * 0.48, cy - s * 0.85)
    ctx.curve_to(cx + s * 0.55, cy - s * 1.1, cx + s * 0.85, cy - s * 1.1, cx + s * 0.9,
                 cy - s * 1.0)
    ctx.stroke()
    canvas.radial_glow(ctx, cx + s * 0.92, cy - s * 1.02, s * 0.38, palette.FIRE)
    canvas.rgba(ctx, palette.SPARK)
    canvas.sparkle_path(ctx, cx + s * 0.92, cy - s * 1.02, s * 0.3)
    ctx.fill()


ITEM_ICONS = [(_icon_row_clearer, palette.LASER), (_icon_rocket, palette.RED),
              (_icon_colour_clearer, palette.WHITE), (_icon_bomb, palette.FIRE)]


def item_bubble(index, size=SIZE):
    icon, ring = ITEM_ICONS[index]
    s, ctx = canvas.surface(size, size)
    _item_base(ctx, size, ring)
    icon(ctx, size / 2, size * 0.3)
    return s


def lucky_bubble(size=SIZE):
    s, ctx = canvas.surface(size, size)
    c = size / 2
    canvas.glossy_disc(ctx, c, c, c - 1, palette.LUCKY, rim=palette.GOLD_DARK)
    draw_symbol(ctx, "clover", c - 1, c, size * 0.27, palette.hex_colour("#1f9e3a"),
                shade=palette.WHITE)
    canvas.rgba(ctx, palette.WHITE)
    canvas.sparkle_path(ctx, c + size * 0.3, c - size * 0.28, size * 0.12)
    ctx.fill()
    return s


def aiming_dot(size=20):
    s, ctx = canvas.surface(size, size)
    c = size / 2
    ctx.arc(c, c, c - 1, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.BLUE_DARK, 0.85)
    ctx.fill()
    ctx.arc(c, c, c - 4, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()
    return s


def bubble_frames():
    frames = {}
    for i, (colour, symbol) in enumerate(palette.BUBBLES):
        frames[f"bubble{i + 1}.png"] = colour_bubble(colour, symbol)
    frames["bubble11.png"] = lucky_bubble()
    for index in range(4):
        frames[f"bubble{100 + index}.png"] = item_bubble(index)
    frames["pointLine.png"] = aiming_dot()
    return frames


def generate(root):
    atlas.write_sheet(root, "GameScene/bubble/bubbles.plist", bubble_frames())
