"""The level's pictures (background, ceiling bar, basins, frames, HUD, heroine poses, combo
word, gift icon) and the popup pictures the layouts use (panels, buttons, titles, icons). The
lobby's screens draw with the same pieces (sky, clouds, ground, floating bubbles, the blue bar,
round and pill buttons, gift boxes, ribbon titles), so every screen reads as the same game.
"""
import math

import cairo

import canvas
import characters
import palette
import symbols

W, H = 640, 1136


def cloud(ctx, x, y, scale, alpha):
    for dx, dy, r in ((0, 0, 38), (42, -14, 46), (88, 0, 36), (40, 14, 34), (-30, 10, 26),
                      (120, 12, 24)):
        ctx.arc(x + dx * scale, y + dy * scale, r * scale, 0, 2 * math.pi)
        ctx.close_path()
    canvas.rgba(ctx, palette.CLOUD, alpha)
    ctx.fill()


def sky(ctx, w, h, clouds):
    ctx.set_source(canvas.vertical_gradient(0, h, palette.SKY_TOP, palette.SKY_BOTTOM))
    ctx.paint()
    # soft sun glow top right
    canvas.radial_glow(ctx, w * 0.85, h * 0.08, w * 0.5, palette.WHITE, 0.45)
    for x, y, scale, alpha in clouds:
        cloud(ctx, x, y, scale, alpha)


def ground(ctx, fade_from, top, bottom, left, mid1, mid2, right, bend=0.3):
    """A band of ground from a curved top edge (heights at the left, two bends, the right) down
    to the bottom edge, shaded from `top` at `fade_from` to `bottom`."""
    ctx.set_source(canvas.vertical_gradient(fade_from, H, top, bottom))
    ctx.move_to(0, left)
    ctx.curve_to(W * bend, mid1, W * (1 - bend), mid2, W, right)
    ctx.line_to(W, H)
    ctx.line_to(0, H)
    ctx.close_path()
    ctx.fill()


def floating_bubbles(ctx, places, alpha, kind=lambda i: i % 10):
    """Soft see-through bubbles with their symbols, (x, y, radius) each, behind a screen."""
    for i, (x, y, r) in enumerate(places):
        colour, symbol = palette.BUBBLES[kind(i)]
        ctx.push_group()
        canvas.glossy_disc(ctx, x, y, r, colour)
        symbols.draw_symbol(ctx, symbol, x, y + r * 0.05, r * 0.55)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(alpha)


def background(root):
    s, ctx = canvas.surface(W, H)
    sky(ctx, W, H, [(60, 260, 0.9, 0.55), (420, 180, 1.1, 0.5), (250, 560, 0.8, 0.35),
                    (470, 720, 1.0, 0.4), (20, 880, 0.9, 0.35), (330, 980, 0.7, 0.3)])
    # warm sand behind the basins so the stage reads as the ground
    ground(ctx, H - 190, palette.lighter(palette.GROUND_SAND, 0.4), palette.GROUND_SAND,
           H - 150, H - 200, H - 120, H - 170)
    canvas.save_jpeg(root, "GameScene/backGround.jpg", s)


def title_background(root):
    s, ctx = canvas.surface(W, H)
    sky(ctx, W, H, [(40, 180, 1.0, 0.6), (470, 250, 0.9, 0.5), (120, 620, 0.8, 0.4),
                    (460, 860, 0.9, 0.45), (60, 1000, 1.0, 0.4)])
    # sun rays behind the heroine
    ctx.save()
    ctx.translate(340, 190)
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(0, 0)
        ctx.arc(0, 0, 900, a, a + math.pi / 16)
        ctx.close_path()
    canvas.rgba(ctx, palette.WHITE, 0.12)
    ctx.fill()
    ctx.restore()
    # the cloud the heroine stands on
    cloud(ctx, 292, 318, 1.05, 0.95)
    # floating bubbles, clear of the buttons
    floating_bubbles(ctx, ((50, 610, 30), (585, 630, 34), (110, 760, 26), (190, 330, 18),
                           (600, 140, 24), (40, 90, 20)), 0.85)
    # a grassy hill for the cheer squad, with the sand below
    ground(ctx, H - 170, palette.lighter(palette.GREEN, 0.35), palette.GREEN_DARK,
           H - 130, H - 175, H - 175, H - 130)
    ground(ctx, H - 60, palette.lighter(palette.GROUND_SAND, 0.3), palette.GROUND_SAND,
           H - 48, H - 62, H - 62, H - 48)
    # the squad's shadows on the grass
    for i in range(4):
        canvas.ellipse(ctx, 110 + 140 * i, H - 76, 44, 10)
        canvas.rgba(ctx, palette.SHADOW, 0.25)
        ctx.fill()
    canvas.save_jpeg(root, "Image/LoginUI/title_bg.jpg", s)


def logo(ctx, w, h):
    canvas.outlined_text(ctx, "DORVANTEEL", w / 2, h * 0.45, 82, fill=palette.GOLD,
                         fill_bottom=palette.FIRE, width=9)
    canvas.outlined_text(ctx, "bubble  bounce", w / 2, h * 0.86, 34, fill=palette.WHITE,
                         fill_bottom=palette.lighter(palette.BLUE, 0.5), width=5)


def baffle(ctx, w, h):
    """The ceiling bar: a candy-striped wooden beam."""
    canvas.rounded_rect(ctx, 2, 4, w - 4, h - 8, 16)
    ctx.set_source(canvas.vertical_gradient(0, h, palette.FRAME_WOOD_LIGHT, palette.FRAME_WOOD))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.darker(palette.FRAME_WOOD, 0.4))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.save()
    canvas.rounded_rect(ctx, 10, 16, w - 20, h - 32, 10)
    ctx.clip()
    for x in range(-40, w + 40, 36):
        ctx.move_to(x, h)
        ctx.line_to(x + 18, h)
        ctx.line_to(x + 48, 0)
        ctx.line_to(x + 30, 0)
        ctx.close_path()
    canvas.rgba(ctx, palette.GOLD, 0.55)
    ctx.fill()
    ctx.restore()
    for x in (26, w - 26):
        ctx.arc(x, h / 2, 8, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.SILVER)
        ctx.fill_preserve()
        canvas.rgba(ctx, palette.SILVER_DARK)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.rectangle(10, 8, w - 20, 5)
    canvas.rgba(ctx, palette.WHITE, 0.35)
    ctx.fill()


def obstacle(ctx, w, h):
    """One link of the chain the ceiling bar hangs from; links tile upwards."""
    for y0, half_width in ((0, w * 0.32), (h / 2, w * 0.14)):  # a link face on, one edge on
        canvas.ellipse(ctx, w / 2, y0 + h / 4, half_width, h * 0.3)
        canvas.rgba(ctx, palette.SILVER_DARK)
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        canvas.rgba(ctx, palette.SILVER)
        ctx.set_line_width(4)
        ctx.stroke()


def _basin_metal(kind):
    return {"copper": (palette.COPPER, palette.COPPER_DARK),
            "silver": (palette.SILVER, palette.SILVER_DARK),
            "gold": (palette.GOLD, palette.GOLD_DARK)}[kind]


def basin_back(kind):
    def draw(ctx, w, h):
        colour, dark = _basin_metal(kind)
        cx, rim_y, rx, ry = w / 2, h * 0.26, w * 0.47, h * 0.14
        canvas.ellipse(ctx, cx, rim_y, rx, ry)
        canvas.rgba(ctx, dark)
        ctx.fill()
        canvas.ellipse(ctx, cx, rim_y + ry * 0.25, rx * 0.86, ry * 0.75)
        canvas.rgba(ctx, palette.darker(dark, 0.45))
        ctx.fill()
        # treasure glinting inside
        for i, dx in enumerate((-0.45, -0.15, 0.15, 0.45)):
            ctx.arc(cx + dx * rx, rim_y + ry * 0.3, ry * 0.35, 0, 2 * math.pi)
            canvas.rgba(ctx, palette.GOLD if i % 2 == 0 else palette.lighter(palette.GOLD, 0.4))
            ctx.fill()
    return draw


def basin_front(kind):
    def draw(ctx, w, h):
        colour, dark = _basin_metal(kind)
        cx, rim_y, rx, ry = w / 2, h * 0.26, w * 0.47, h * 0.14
        canvas.ellipse(ctx, cx, rim_y, rx, ry, 0, math.pi)
        ctx.curve_to(cx - rx, h * 0.98, cx + rx, h * 0.98, cx + rx, rim_y)
        ctx.close_path()
        g = cairo.LinearGradient(cx - rx, 0, cx + rx, 0)
        g.add_color_stop_rgb(0, *dark)
        g.add_color_stop_rgb(0.35, *palette.lighter(colour, 0.5))
        g.add_color_stop_rgb(0.6, *colour)
        g.add_color_stop_rgb(1, *dark)
        ctx.set_source(g)
        ctx.fill_preserve()
        canvas.rgba(ctx, palette.INK)
        ctx.set_line_width(3)
        ctx.stroke()
        # front rim
        canvas.ellipse(ctx, cx, rim_y, rx, ry, 0, math.pi)
        canvas.rgba(ctx, palette.lighter(colour, 0.3))
        ctx.set_line_width(7)
        ctx.stroke()
        # a star emblem
        canvas.shiny_star(ctx, cx, h * 0.6, h * 0.16, palette.lighter(colour, 0.2), dark)
    return draw


def swap_hint(ctx, w, h):
    """A curved arrow from the waiting bubble to the shooter: tap to swap."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, colour, alpha in ((10, palette.INK, 0.5), (6, palette.WHITE, 0.95)):
        ctx.move_to(8, h * 0.35)
        ctx.curve_to(w * 0.35, h * 0.0, w * 0.65, h * 0.1, w - 16, h * 0.62)
        canvas.rgba(ctx, colour, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.move_to(w - 4, h * 0.85)
    ctx.line_to(w - 30, h * 0.62)
    ctx.line_to(w - 4, h * 0.42)
    ctx.close_path()
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK, 0.5)
    ctx.set_line_width(2)
    ctx.stroke()


def losing_line(warning):
    """The line a shot must not come to rest below: quiet white dashes, or red ones in a glow
    when the board nears it."""
    def draw(ctx, w, h):
        y = h / 2
        dash, gap = 18, 14
        # whole dashes only, centred: no stub at either end
        count = (w - 24 + gap) // (dash + gap)
        x0 = (w - (count * (dash + gap) - gap)) / 2
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_dash([dash, gap])
        if warning:
            for width, alpha in ((16, 0.16), (10, 0.3)):
                ctx.move_to(x0, y)
                ctx.line_to(w - x0, y)
                canvas.rgba(ctx, palette.RED, alpha)
                ctx.set_line_width(width)
                ctx.stroke()
        colour = palette.RED if warning else palette.WHITE
        for width, shade, alpha in ((7, palette.INK, 0.45 if warning else 0.25),
                                    (4, colour, 1.0 if warning else 0.75)):
            ctx.move_to(x0, y)
            ctx.line_to(w - x0, y)
            canvas.rgba(ctx, shade, alpha)
            ctx.set_line_width(width)
            ctx.stroke()
    return draw


def losing_aim(ctx, w, h):
    """Where an aimed shot would come to rest below the line: a red ring with a cross."""
    c = w / 2
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, colour, alpha in ((9, palette.INK, 0.45), (5, palette.RED, 1.0)):
        ctx.arc(c, c, c - 7, 0, 2 * math.pi)
        d = (c - 7) * 0.45
        ctx.move_to(c - d, c - d)
        ctx.line_to(c + d, c + d)
        ctx.move_to(c + d, c - d)
        ctx.line_to(c - d, c + d)
        canvas.rgba(ctx, colour, alpha)
        ctx.set_line_width(width)
        ctx.stroke()


def last_shot_glow(ctx, w, h):
    """A warm ring behind the loaded bubble when it is the last shot."""
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.RED, 0.75)
    ctx.arc(w / 2, h / 2, w * 0.36, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.GOLD, 0.95)
    ctx.set_line_width(5)
    ctx.stroke()


def last_shot_caption(ctx, w, h):
    """The words LAST SHOT! on a red pill beside the shots counter."""
    canvas.outlined_pill(ctx, w, h, 3, palette.RED, palette.RED_DARK, 3)
    canvas.outlined_text(ctx, "LAST SHOT!", w / 2, h / 2, h * 0.52, width=h * 0.08)


def bottom_frame(ctx, w, h):
    """The floor strip and the four divider posts the item slots sit on."""
    ctx.set_source(canvas.vertical_gradient(h - 26, h, palette.FRAME_WOOD_LIGHT,
                                            palette.FRAME_WOOD))
    canvas.rounded_rect(ctx, 0, h - 24, w, 24, 6)
    ctx.fill()
    ctx.rectangle(0, h - 24, w, 4)
    canvas.rgba(ctx, palette.WHITE, 0.3)
    ctx.fill()
    scale = 0.88
    for x in (145, 265, 375, 495):
        lx = (x - (320 - w * scale / 2)) / scale
        canvas.rounded_rect(ctx, lx - 6, h - 102 / scale + 4, 12, 102 / scale, 6)
        ctx.set_source(canvas.vertical_gradient(0, h, palette.FRAME_WOOD_LIGHT, palette.FRAME_WOOD))
        ctx.fill_preserve()
        canvas.rgba(ctx, palette.darker(palette.FRAME_WOOD, 0.4))
        ctx.set_line_width(2)
        ctx.stroke()


def item_slot(ctx, w, h):
    """A small ring on the post between two basins, so the basins' mouths stay in sight."""
    c, r = w / 2, 32
    canvas.soft_shadow(ctx, lambda: ctx.arc(c, c, r - 2, 0, 2 * math.pi), offset=(0, 3),
                       spread=4)
    ctx.arc(c, c, r, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(0, h, palette.HUD_BLUE_LIGHT, palette.HUD_BLUE))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.GOLD)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(c, c, r - 6, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.darker(palette.HUD_BLUE, 0.4))
    ctx.fill()
    # the stock badge under the count label at (x + 33, 25)
    ctx.arc(c + 37, c + 39, 13, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.RED)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(2.5)
    ctx.stroke()


def side_rail(ctx, w, h):
    ctx.set_source(canvas.vertical_gradient(0, h, palette.HUD_BLUE_LIGHT, palette.HUD_BLUE))
    canvas.rounded_rect(ctx, 0, 0, w, h, 6)
    ctx.fill()
    ctx.rectangle(w - 5, 0, 3, h)
    canvas.rgba(ctx, palette.GOLD, 0.9)
    ctx.fill()
    for y in range(22, int(h), 44):
        ctx.arc(w / 2 - 2, y, 3, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.WHITE, 0.5)
        ctx.fill()


# The HUD top frame is drawn at scale 0.89 around (319, 1067); these convert screen points.
HUD_SCALE, HUD_CENTRE = 0.89, (319, 1067)


def _hud_local(w, h, sx, sy):
    return ((sx - HUD_CENTRE[0]) / HUD_SCALE + w / 2, h / 2 - (sy - HUD_CENTRE[1]) / HUD_SCALE)


def blue_bar(ctx, h, shape, shadow_offset=(0, 4)):
    """The HUD's blue bar with its gold edge over a soft shadow; `shape` adds its outline."""
    canvas.soft_shadow(ctx, shape, offset=shadow_offset, spread=6)
    shape()
    ctx.set_source(canvas.vertical_gradient(0, h, palette.HUD_BLUE_LIGHT, palette.HUD_BLUE))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.GOLD)
    ctx.set_line_width(5)
    ctx.stroke()


def hud_top(ctx, w, h):
    blue_bar(ctx, h, lambda: canvas.rounded_rect(ctx, 4, -30, w - 8, h + 22, 30))
    # score plate: the label centres on x 99 and its digits run right towards the bar
    x0, y = _hud_local(w, h, 8, 1085)
    x1, _ = _hud_local(w, h, 196, 1085)
    canvas.rounded_rect(ctx, x0, y - 28, x1 - x0, 56, 28)
    canvas.rgba(ctx, palette.darker(palette.HUD_BLUE, 0.45))
    ctx.fill()
    # progress trough from x 200 to 522
    x0, y0 = _hud_local(w, h, 198, 1085)
    x1, _ = _hud_local(w, h, 524, 1085)
    canvas.rounded_rect(ctx, x0, y0 - 17, x1 - x0, 34, 17)
    canvas.rgba(ctx, palette.darker(palette.HUD_BLUE, 0.45))
    ctx.fill()
    # options socket
    x, y = _hud_local(w, h, 597, 1086)
    ctx.arc(x, y, 38, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.darker(palette.HUD_BLUE, 0.45))
    ctx.fill()


def progress_fill(ctx, w, h):
    canvas.rounded_rect(ctx, 0, 0, w, h, h / 2)
    ctx.set_source(canvas.vertical_gradient(0, h, palette.lighter(palette.GREEN, 0.5),
                                            palette.GREEN))
    ctx.fill()
    canvas.rounded_rect(ctx, 4, 3, w - 8, h * 0.3, h * 0.15)
    canvas.rgba(ctx, palette.WHITE, 0.45)
    ctx.fill()


def star_slot(fill, edge):
    """The place of a star not yet earned."""
    def draw(ctx, w, h):
        canvas.star_path(ctx, w / 2, h / 2 + 1, w * 0.46, w * 0.22)
        canvas.rgba(ctx, fill)
        ctx.fill_preserve()
        canvas.rgba(ctx, edge, 0.8)
        ctx.set_line_width(max(2.5, w * 0.04))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    return draw


def lit_star(ctx, w, h):
    canvas.shiny_star(ctx, w / 2, h / 2 + 1, w * 0.46)


def round_button_rim(ctx, c):
    """The white rim and soft shadow of a round button `2 * c` wide, centred at (c, c)."""
    canvas.soft_shadow(ctx, lambda: ctx.arc(c, c, c - 8, 0, 2 * math.pi), offset=(0, 4),
                       spread=4)
    ctx.arc(c, c, c - 5, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()


def choice_ring(ctx, w, h):
    """A glowing gold ring around the button of the setting in force."""
    c = w / 2
    canvas.radial_glow(ctx, c, c, c, palette.GLOW, 0.7)
    for width, colour in ((9, palette.GOLD_DARK), (5, palette.GOLD)):
        ctx.arc(c, c, c - 12, 0, 2 * math.pi)
        canvas.rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()


def round_button(fill, dark, draw_icon):
    def draw(ctx, w, h):
        c = w / 2
        round_button_rim(ctx, c)
        ctx.arc(c, c, c - 10, 0, 2 * math.pi)
        ctx.set_source(canvas.vertical_gradient(0, h, palette.lighter(fill, 0.35), dark))
        ctx.fill()
        ctx.save()
        ctx.translate(c, c)
        draw_icon(ctx, c - 10)
        ctx.restore()
    return draw


def _gear(ctx, r):
    canvas.rgba(ctx, palette.WHITE)
    for i in range(8):
        ctx.save()
        ctx.rotate(i * math.pi / 4)
        ctx.rectangle(-r * 0.14, -r * 0.72, r * 0.28, r * 0.3)
        ctx.restore()
    ctx.fill()
    ctx.arc(0, 0, r * 0.5, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(0, 0, r * 0.2, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.BLUE_DARK)
    ctx.fill()


def _note(ctx, r, crossed):
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(r * 0.13)
    ctx.move_to(-r * 0.18, r * 0.35)
    ctx.line_to(-r * 0.18, -r * 0.5)
    ctx.line_to(r * 0.42, -r * 0.62)
    ctx.line_to(r * 0.42, r * 0.22)
    ctx.stroke()
    for x, y in ((-r * 0.34, r * 0.38), (r * 0.26, r * 0.25)):
        canvas.ellipse(ctx, x, y, r * 0.2, r * 0.15)
        ctx.fill()
    if crossed:
        ctx.set_line_width(r * 0.16)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        canvas.rgba(ctx, palette.RED_DARK)
        ctx.move_to(-r * 0.6, -r * 0.6)
        ctx.line_to(r * 0.6, r * 0.6)
        ctx.stroke()


def _cross(ctx, r):
    ctx.set_line_width(r * 0.28)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    canvas.rgba(ctx, palette.WHITE)
    for a, b in ((-1, 1), (1, -1)):
        ctx.move_to(-r * 0.4 * a, -r * 0.4)
        ctx.line_to(r * 0.4 * a, r * 0.4)
    ctx.stroke()


def heroine_pose(cheer):
    def draw(ctx, w, h):
        ctx.translate(w / 2, h / 2 + 6)
        characters.heroine(ctx, cheer)
    return draw


def combo_word(ctx, w, h):
    canvas.outlined_text(ctx, "COMBO", w / 2, h / 2, 54, fill=palette.GOLD,
                         fill_bottom=palette.FIRE, width=6)


def gift_box(ctx, w, h, ribbon=palette.RED, box=palette.GOLD):
    """A wrapped present filling the picture."""
    s = min(w, h)
    ox, oy = (w - s) / 2, (h - s) / 2
    ctx.save()
    ctx.translate(ox, oy)
    canvas.radial_glow(ctx, s / 2, s / 2, s / 2, palette.GLOW, 0.6)
    body = (s * 0.16, s * 0.42, s * 0.68, s * 0.46)
    canvas.rounded_rect(ctx, *body, s * 0.05)
    ctx.set_source(canvas.vertical_gradient(body[1], body[1] + body[3], palette.lighter(box, 0.3),
                                            box))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(max(2, s * 0.03))
    ctx.stroke()
    lid = (s * 0.1, s * 0.3, s * 0.8, s * 0.16)
    canvas.rounded_rect(ctx, *lid, s * 0.04)
    canvas.rgba(ctx, palette.lighter(box, 0.2))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.stroke()
    canvas.rgba(ctx, ribbon)
    ctx.rectangle(s * 0.44, s * 0.3, s * 0.12, s * 0.58)
    ctx.fill()
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(s * 0.5 + sx * s * 0.13, s * 0.24)
        ctx.rotate(sx * 0.5)
        ctx.scale(s * 0.14, s * 0.08)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        canvas.rgba(ctx, ribbon)
        ctx.fill_preserve()
        canvas.rgba(ctx, palette.INK)
        ctx.stroke()
    ctx.restore()


def gem_outline(ctx, cx, cy, r):
    """The path of a cut diamond r wide each side of (cx, cy): a flat crown over a point."""
    ctx.move_to(cx - r, cy - r * 0.3)
    ctx.line_to(cx - r * 0.55, cy - r * 0.75)
    ctx.line_to(cx + r * 0.55, cy - r * 0.75)
    ctx.line_to(cx + r, cy - r * 0.3)
    ctx.line_to(cx, cy + r)
    ctx.close_path()


def gem_facets(ctx, cx, cy, r):
    """The path of the facet lines inside gem_outline's diamond."""
    ctx.move_to(cx - r, cy - r * 0.3)
    ctx.line_to(cx + r, cy - r * 0.3)
    ctx.move_to(cx - r * 0.3, cy - r * 0.3)
    ctx.line_to(cx, cy + r)
    ctx.line_to(cx + r * 0.3, cy - r * 0.3)


def diamonds_icon(ctx, w, h):
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.lighter(palette.DIAMOND, 0.5), 0.6)
    for dx, dy, s in ((-0.18, 0.12, 0.22), (0.2, 0.14, 0.2), (0, -0.06, 0.3)):
        cx, cy, r = w / 2 + dx * w, h / 2 + dy * h, s * w
        gem_outline(ctx, cx, cy, r)
        ctx.set_source(canvas.vertical_gradient(cy - r, cy + r, palette.lighter(palette.DIAMOND,
                                                                                0.6),
                                                palette.DIAMOND_DARK))
        ctx.fill_preserve()
        canvas.rgba(ctx, palette.INK)
        ctx.set_line_width(2.5)
        ctx.stroke()
        gem_facets(ctx, cx, cy, r)
        canvas.rgba(ctx, palette.WHITE, 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()


def coin(ctx, cx, cy, r, edge_width, ring_width=None, star=(0.4, 0.18), star_alpha=0.8):
    """A gold coin of radius r: inked edge, an inner ring when `ring_width` is given, and a star
    of `star` (outer, inner) times r."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(cy - r, cy + r, palette.lighter(palette.GOLD, 0.5),
                                            palette.GOLD_DARK))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(edge_width)
    ctx.stroke()
    if ring_width is not None:
        ctx.arc(cx, cy, r * 0.7, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.GOLD_DARK)
        ctx.set_line_width(ring_width)
        ctx.stroke()
    canvas.star_path(ctx, cx, cy, r * star[0], r * star[1])
    canvas.rgba(ctx, palette.WHITE, star_alpha)
    ctx.fill()


def coins_icon(ctx, w, h):
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.GLOW, 0.5)
    for dx, dy in ((-0.16, 0.16), (0.16, 0.12), (0, -0.08)):
        coin(ctx, w / 2 + dx * w, h / 2 + dy * h, w * 0.25, 2.5, ring_width=2)


def level_item_icon(index):
    """Pre-level items: the long aiming line, ten more shots, double score."""
    def draw(ctx, w, h):
        canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.GLOW, 0.5)
        if index == 0:
            for i in range(6):
                ctx.arc(w * 0.22 + i * w * 0.11, h * 0.8 - i * h * 0.11, w * 0.045, 0, 2 * math.pi)
                canvas.rgba(ctx, palette.WHITE)
                ctx.fill_preserve()
                canvas.rgba(ctx, palette.INK)
                ctx.set_line_width(2)
                ctx.stroke()
            canvas.glossy_disc(ctx, w * 0.76, h * 0.24, w * 0.17, palette.BUBBLES[4][0])
        elif index == 1:
            canvas.glossy_disc(ctx, w * 0.4, h * 0.55, w * 0.28, palette.BUBBLES[2][0])
            canvas.outlined_text(ctx, "+10", w * 0.6, h * 0.3, w * 0.3, fill=palette.WHITE,
                                 fill_bottom=palette.lighter(palette.GREEN, 0.3), width=w * 0.035)
        else:
            # a star of points wearing its "x2" as the ten more shots wear their "+10": an item,
            # not a count beside the reward's own "X1"
            canvas.shiny_star(ctx, w * 0.42, h * 0.56, w * 0.32)
            canvas.outlined_text(ctx, "x2", w * 0.7, h * 0.28, w * 0.3, fill=palette.WHITE,
                                 fill_bottom=palette.lighter(palette.FIRE, 0.3), width=w * 0.035)
    return draw


def game_item_icon(index):
    def draw(ctx, w, h):
        ctx.set_source_surface(symbols.item_bubble(index, w), 0, 0)
        ctx.paint()
    return draw


# --- popup pieces ------------------------------------------------------------------------

def panel_picture(ctx, w, h):
    canvas.panel(ctx, 12, 10, w - 24, h - 30)


def tip_panel(ctx, w, h):
    canvas.panel(ctx, 10, 8, w - 20, h - 26, radius=24, fill=palette.WHITE,
                 edge=palette.BLUE, border=5)


def pill_button(label, fill, dark):
    def draw(ctx, w, h):
        shape = lambda: canvas.rounded_rect(ctx, 8, 6, w - 16, h - 18, (h - 18) / 2)
        canvas.soft_shadow(ctx, shape, offset=(0, 5), spread=4)
        shape()
        canvas.rgba(ctx, dark)
        ctx.fill()
        canvas.rounded_rect(ctx, 8, 6, w - 16, h - 24, (h - 24) / 2)
        ctx.set_source(canvas.vertical_gradient(6, h - 18, palette.lighter(fill, 0.35), fill))
        ctx.fill()
        canvas.rounded_rect(ctx, 22, 11, w - 44, (h - 24) * 0.3, (h - 24) * 0.15)
        canvas.rgba(ctx, palette.WHITE, 0.35)
        ctx.fill()
        canvas.outlined_text(ctx, label, w / 2, (h - 18) / 2 + 4, (h - 24) * 0.5,
                             outline=palette.darker(dark, 0.3), width=(h - 24) * 0.07,
                             shadow=False)
    return draw


def ribbon_title(label, colour=palette.PANEL_HEADER):
    def draw(ctx, w, h):
        dark = palette.darker(colour, 0.35)
        for sx in (-1, 1):  # ribbon tails
            x = w / 2 + sx * (w / 2 - 8)
            ctx.move_to(x, h * 0.3)
            ctx.line_to(x - sx * 60, h * 0.3)
            ctx.line_to(x - sx * 60, h * 0.85)
            ctx.line_to(x, h * 0.85)
            ctx.line_to(x - sx * 22, h * 0.575)
            ctx.close_path()
            canvas.rgba(ctx, dark)
            ctx.fill()
        shape = lambda: canvas.rounded_rect(ctx, 40, h * 0.12, w - 80, h * 0.66, 16)
        canvas.soft_shadow(ctx, shape, offset=(0, 4), spread=4)
        shape()
        ctx.set_source(canvas.vertical_gradient(0, h, palette.lighter(colour, 0.3), colour))
        ctx.fill_preserve()
        canvas.rgba(ctx, dark)
        ctx.set_line_width(3)
        ctx.stroke()
        canvas.outlined_text(ctx, label, w / 2, h * 0.45, h * 0.4, width=h * 0.05)
    return draw


def shots_gift(ctx, w, h):
    for i, (dx, dy) in enumerate(((-0.2, 0.1), (0.12, 0.16), (-0.03, -0.1))):
        colour, symbol = palette.BUBBLES[(i * 3) % 10]
        canvas.glossy_disc(ctx, w * (0.5 + dx), h * (0.5 + dy), w * 0.2, colour)
        symbols.draw_symbol(ctx, symbol, w * (0.5 + dx), h * (0.5 + dy), w * 0.1)
    canvas.outlined_text(ctx, "+11", w * 0.68, h * 0.78, w * 0.28, fill=palette.WHITE,
                         fill_bottom=palette.lighter(palette.GREEN, 0.3), width=w * 0.03)


def items_gift(ctx, w, h):
    """A blue present for the item pack; the pack itself shows which items it gives."""
    gift_box(ctx, w, h, ribbon=palette.WHITE, box=palette.BLUE)


def lucky_gift(ctx, w, h):
    gift_box(ctx, w, h, ribbon=palette.GREEN, box=palette.GOLD)
    symbols.draw_symbol(ctx, "clover", w * 0.5, h * 0.66, w * 0.12,
                        palette.hex_colour("#1f9e3a"), shade=palette.WHITE)


def focus_ring(ctx, w, h):
    """The ring round the button keys and the gamepad act on, drawn stretched as nine pieces: its
    corners fit in the 40 px of each corner piece, its sides run straight between them. A warm
    halo keeps it plain on the cream panels as well as on the sky."""
    inset, radius = 12, 26

    def stroke(colour, width, alpha=1.0):
        canvas.rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, radius)
        canvas.rgba(ctx, colour, alpha)
        ctx.set_line_width(width)
        ctx.stroke()

    stroke(palette.PANEL_HEADER, 22, 0.45)
    stroke(palette.INK, 12)
    stroke(palette.GOLD, 7)
    stroke(palette.WHITE, 2, 0.9)


PICTURES = [
    # name, width, height, draw
    ("Image/Common/focus-ring.png", 96, 96, focus_ring),
    ("GameScene/baffle.png", 728, 70, baffle),
    ("GameScene/obstacle.png", 28, 73, obstacle),
    ("GameScene/yxjm-pl2.png", 150, 100, basin_back("copper")),
    ("GameScene/yxjm-pl1.png", 150, 100, basin_front("copper")),
    ("GameScene/yxjm-pz2.png", 136, 104, basin_back("silver")),
    ("GameScene/yxjm-pz1.png", 136, 104, basin_front("silver")),
    ("GameScene/yxjm-ph2.png", 160, 130, basin_back("gold")),
    ("GameScene/yxjm-ph1.png", 160, 130, basin_front("gold")),
    ("GameScene/yxjm-hhhhhh.png", 96, 54, swap_hint),
    ("GameScene/losing_line.png", 600, 24, losing_line(False)),
    ("GameScene/losing_line_warn.png", 600, 24, losing_line(True)),
    ("GameScene/losing_aim.png", 64, 64, losing_aim),
    ("GameScene/last_shot_glow.png", 110, 110, last_shot_glow),
    ("GameScene/last_shot.png", 150, 38, last_shot_caption),
    ("GameScene/yxjm-xia-dikuang.png", 728, 116, bottom_frame),
    ("GameScene/yxjm-xia-djc.png", 104, 104, item_slot),
    ("GameScene/wzqqqqqq.png", 20, 528, side_rail),
    ("GameScene/yxjm-shang-dikuang.png", 720, 152, hud_top),
    ("GameScene/yxjm-shang-jdt.png", 364, 26, progress_fill),
    ("GameScene/yxjm-shang-xxc.png", 40, 40,
     star_slot(palette.darker(palette.HUD_BLUE, 0.5), palette.WHITE)),
    ("GameScene/yxjm-shang-xx.png", 46, 46, lit_star),
    ("GameScene/znzn1.png", 130, 156, heroine_pose(True)),
    ("GameScene/znzn2.png", 130, 156, heroine_pose(False)),
    ("GameScene/ljljlj-zzzzzz1.png", 200, 72, combo_word),
    ("Image/Lobby/tb-zzlb.png", 90, 90, gift_box),
    ("tb-zzlb.png", 90, 90, gift_box),
    ("Icon/scdj-zs5.png", 120, 120, diamonds_icon),
    ("Icon/scdj-jb5.png", 120, 120, coins_icon),
    ("Icon/LevelItem_0.png", 120, 120, level_item_icon(0)),
    ("Icon/LevelItem_1.png", 120, 120, level_item_icon(1)),
    ("Icon/LevelItem_2.png", 120, 120, level_item_icon(2)),
    ("Icon/GameItem_0.png", 120, 120, game_item_icon(0)),
    ("Icon/GameItem_1.png", 120, 120, game_item_icon(1)),
    ("Icon/GameItem_2.png", 120, 120, game_item_icon(2)),
    ("Icon/GameItem_3.png", 120, 120, game_item_icon(3)),
    ("Image/LoginUI/logo.png", 600, 190, logo),
    ("Image/Popup/panel_large.png", 580, 700, panel_picture),
    ("Image/Popup/panel_small.png", 520, 440, panel_picture),
    ("Image/Popup/panel_tip.png", 560, 190, tip_panel),
    ("Image/Popup/star_big.png", 120, 120, lit_star),
    ("Image/Popup/star_big_empty.png", 120, 120,
     star_slot(palette.darker(palette.PANEL, 0.12), palette.PANEL_EDGE)),
    ("Image/Popup/gift_lucky.png", 200, 200, lucky_gift),
    ("Image/Popup/gift_items.png", 200, 200, items_gift),
    ("Image/Popup/gift_shots.png", 200, 200, shots_gift),
    ("Image/Popup/gift_pack.png", 200, 200, gift_box),
    ("Image/Popup/choice_ring.png", 136, 136, choice_ring),
]

# Buttons get a pressed picture beside them ("…_p.png").
BUTTONS = [
    ("Image/Popup/btn_close.png", 84, 84,
     round_button(palette.RED, palette.RED_DARK, _cross)),
    ("Image/Popup/btn_ok.png", 260, 100, pill_button("OK", palette.GREEN, palette.GREEN_DARK)),
    ("Image/Popup/btn_take.png", 260, 100, pill_button("TAKE", palette.GREEN, palette.GREEN_DARK)),
    ("Image/Popup/btn_next.png", 260, 100,
     pill_button("CONTINUE", palette.GREEN, palette.GREEN_DARK)),
    ("Image/Popup/btn_menu.png", 260, 100, pill_button("MENU", palette.BLUE, palette.BLUE_DARK)),
    ("Image/Popup/btn_shop.png", 260, 100, pill_button("SHOP", palette.GOLD, palette.GOLD_DARK)),
    ("Image/Popup/btn_help.png", 260, 100, pill_button("HELP", palette.BLUE, palette.BLUE_DARK)),
    ("Image/Popup/btn_leave.png", 200, 90, pill_button("LEAVE", palette.RED, palette.RED_DARK)),
    ("Image/Popup/btn_stay.png", 200, 90, pill_button("STAY", palette.GREEN, palette.GREEN_DARK)),
    ("Image/LoginUI/btn_start.png", 320, 120, pill_button("PLAY", palette.GREEN,
                                                          palette.GREEN_DARK)),
    ("Image/LoginUI/btn_exit.png", 220, 90, pill_button("EXIT", palette.RED, palette.RED_DARK)),
    ("Image/LoginUI/szanniu.png", 100, 100, round_button(palette.BLUE, palette.BLUE_DARK, _gear)),
    ("GameScene/an-sy1.png", 100, 100,
     round_button(palette.GREEN, palette.GREEN_DARK, lambda c, r: _note(c, r, False))),
    ("GameScene/an-sy2.png", 100, 100,
     round_button(palette.SILVER_DARK, palette.darker(palette.SILVER_DARK),
                  lambda c, r: _note(c, r, True))),
]

TITLES = [
    ("Image/Popup/title_lose.png", "SO CLOSE!"),
    ("Image/Popup/title_lose_low.png", "TOO LOW!"),
    ("Image/Popup/title_options.png", "OPTIONS"),
    ("Image/Popup/title_help.png", "HOW TO PLAY"),
    ("Image/Popup/title_sound.png", "SOUND"),
    ("Image/Popup/title_gift.png", "GIFT PACK"),
    ("Image/Popup/title_lucky.png", "LUCKY GIFT"),
    ("Image/Popup/title_items.png", "ITEM PACK"),
    ("Image/Popup/title_shots.png", "OUT OF SHOTS"),
    ("Image/Popup/title_reward.png", "YOU GOT"),
    ("Image/Popup/title_leave.png", "LEAVE LEVEL"),
    ("Image/Popup/title_unsaved.png", "NOT SAVED"),
]


def save_title(root, name, label):
    """A ribbon title at the one size every popup and screen places it."""
    canvas.save_picture(root, name, 480, 110, ribbon_title(label))


def generate(root):
    background(root)
    title_background(root)
    for name, w, h, draw in PICTURES:
        canvas.save_picture(root, name, w, h, draw)
    for name, w, h, draw in BUTTONS:
        canvas.save_button(root, name, w, h, draw)
    for name, label in TITLES:
        save_title(root, name, label)
