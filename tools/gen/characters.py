"""The heroine and the four cheer-squad members, drawn as simple friendly characters. Each
function draws onto a context centred on (0, 0), so callers choose the scale and frame.
"""
import math

import canvas
import palette

OUTLINE = palette.INK
SHOULDER = 12  # shoulders sit this far either side of the neck, a little below it
REST_ANGLE, CHEER_ANGLE = 40, 128  # arm turns: hanging, and raised clear of the head


def _outline(ctx, width=2.5):
    canvas.rgba(ctx, OUTLINE)
    ctx.set_line_width(width)
    ctx.stroke()


def _eye(ctx, x, y, r):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    canvas.rgba(ctx, OUTLINE)
    ctx.fill()
    ctx.arc(x - r * 0.35, y - r * 0.4, r * 0.4, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()


def _smile(ctx, x, y, w, open_mouth=False):
    if open_mouth:
        ctx.move_to(x - w, y)
        ctx.curve_to(x - w, y + w * 1.3, x + w, y + w * 1.3, x + w, y)
        ctx.close_path()
        canvas.rgba(ctx, palette.hex_colour("#b3263f"))
        ctx.fill_preserve()
        _outline(ctx, 2)
    else:
        ctx.move_to(x - w, y)
        ctx.curve_to(x - w * 0.5, y + w * 0.8, x + w * 0.5, y + w * 0.8, x + w, y)
        canvas.rgba(ctx, OUTLINE)
        ctx.set_line_width(2.5)
        ctx.stroke()


def _cheeks(ctx, x, y, dx, r):
    for sx in (-1, 1):
        ctx.arc(x + sx * dx, y, r, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.hex_colour("#ff7a9a"), 0.5)
        ctx.fill()


# --- heroine -----------------------------------------------------------------------------

def heroine_head(ctx, cheer=False):
    """Head about 80 px across, centred on (0, 0)."""
    # buns
    for sx in (-1, 1):
        ctx.arc(sx * 34, -26, 16, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.HAIR)
        ctx.fill_preserve()
        _outline(ctx)
    ctx.arc(0, 0, 36, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.SKIN)
    ctx.fill_preserve()
    _outline(ctx)
    # fringe
    ctx.move_to(-37, 2)
    ctx.curve_to(-38, -40, 38, -40, 37, 2)
    ctx.curve_to(28, -14, 12, -20, 2, -14)
    ctx.curve_to(-10, -20, -28, -14, -37, 2)
    ctx.close_path()
    canvas.rgba(ctx, palette.HAIR)
    ctx.fill_preserve()
    _outline(ctx)
    if cheer:
        for sx in (-1, 1):  # happy closed eyes
            ctx.move_to(sx * 13 - 6, 6)
            ctx.curve_to(sx * 13 - 3, -1, sx * 13 + 3, -1, sx * 13 + 6, 6)
            canvas.rgba(ctx, OUTLINE)
            ctx.set_line_width(3)
            ctx.stroke()
    else:
        _eye(ctx, -13, 5, 5.5)
        _eye(ctx, 13, 5, 5.5)
    _cheeks(ctx, 0, 15, 22, 5)
    _smile(ctx, 0, 17, 8, open_mouth=cheer)
    # hair clip
    canvas.rgba(ctx, palette.GOLD)
    canvas.star_path(ctx, 24, -22, 8, 3.5)
    ctx.fill_preserve()
    _outline(ctx, 1.5)


def heroine_body(ctx):
    """Dress and legs, the neck at (0, 0), about 70 px wide and 60 px tall."""
    for sx in (-1, 1):  # legs and shoes
        canvas.rounded_rect(ctx, sx * 12 - 6, 40, 12, 22, 5)
        canvas.rgba(ctx, palette.SKIN)
        ctx.fill_preserve()
        _outline(ctx, 2)
        canvas.ellipse(ctx, sx * 13, 62, 11, 6)
        canvas.rgba(ctx, palette.RED)
        ctx.fill_preserve()
        _outline(ctx, 2)
    ctx.move_to(-14, 0)
    ctx.line_to(14, 0)
    ctx.line_to(34, 46)
    ctx.curve_to(12, 52, -12, 52, -34, 46)
    ctx.close_path()
    ctx.set_source(canvas.vertical_gradient(0, 50, palette.lighter(palette.DRESS, 0.3),
                                            palette.DRESS))
    ctx.fill_preserve()
    _outline(ctx)
    ctx.move_to(-31, 40)
    ctx.curve_to(-10, 46, 10, 46, 31, 40)
    canvas.rgba(ctx, palette.DRESS_TRIM)
    ctx.set_line_width(4)
    ctx.stroke()
    canvas.rgba(ctx, palette.GOLD)
    canvas.star_path(ctx, 0, 20, 8, 3.5)
    ctx.fill()


def heroine_arm(ctx, angle_deg):
    """An arm hanging from the shoulder at (0, 0), turned by `angle_deg` (0 = straight down)."""
    ctx.save()
    ctx.rotate(math.radians(angle_deg))
    canvas.rounded_rect(ctx, -5.5, -4, 11, 34, 5.5)
    canvas.rgba(ctx, palette.SKIN)
    ctx.fill_preserve()
    _outline(ctx, 2)
    ctx.arc(0, 31, 7, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.SKIN)
    ctx.fill_preserve()
    _outline(ctx, 2)
    ctx.restore()


def heroine(ctx, cheer=False):
    """The whole heroine: about 110 px wide, 150 px tall, centred on (0, 0)."""
    arm = CHEER_ANGLE if cheer else REST_ANGLE
    ctx.save()
    ctx.translate(0, 8)
    heroine_body(ctx)
    ctx.restore()
    for side in (-1, 1):
        ctx.save()
        ctx.translate(side * SHOULDER, 4)
        heroine_arm(ctx, -side * arm)
        ctx.restore()
    ctx.save()
    ctx.translate(0, -34)
    heroine_head(ctx, cheer)
    ctx.restore()


# --- cheer squad -------------------------------------------------------------------------

def _ears(ctx, kind, colour):
    if kind == "pollanu":  # chick: a tuft
        for a in (-20, 0, 20):
            ctx.save()
            ctx.translate(0, -27)
            ctx.rotate(math.radians(a))
            ctx.save()
            ctx.scale(4, 9)
            ctx.arc(0, -0.8, 1, 0, 2 * math.pi)
            ctx.restore()
            canvas.rgba(ctx, colour)
            ctx.fill_preserve()
            _outline(ctx, 2)
            ctx.restore()
    elif kind == "durmasto":  # bear: round ears
        for sx in (-1, 1):
            ctx.arc(sx * 20, -21, 10, 0, 2 * math.pi)
            canvas.rgba(ctx, colour)
            ctx.fill_preserve()
            _outline(ctx)
            ctx.arc(sx * 20, -21, 5, 0, 2 * math.pi)
            canvas.rgba(ctx, palette.lighter(colour, 0.5))
            ctx.fill()
    elif kind == "keffrida":  # frog: eye bumps
        for sx in (-1, 1):
            ctx.arc(sx * 13, -22, 11, 0, 2 * math.pi)
            canvas.rgba(ctx, colour)
            ctx.fill_preserve()
            _outline(ctx)
    else:  # cat: pointed ears
        for sx in (-1, 1):
            ctx.move_to(sx * 8, -26)
            ctx.line_to(sx * 26, -34)
            ctx.line_to(sx * 26, -12)
            ctx.close_path()
            canvas.rgba(ctx, colour)
            ctx.fill_preserve()
            _outline(ctx)


def squad_member(ctx, kind):
    """A member about 60 px across (the body is the 30 px bumper), centred on (0, 0)."""
    colour, _ = palette.SQUAD[kind]
    _ears(ctx, kind, colour)
    ctx.arc(0, 0, 29, 0, 2 * math.pi)
    g = canvas.vertical_gradient(-29, 29, palette.lighter(colour, 0.35), colour)
    ctx.set_source(g)
    ctx.fill_preserve()
    _outline(ctx)
    # belly
    canvas.ellipse(ctx, 0, 13, 17, 12)
    canvas.rgba(ctx, palette.lighter(colour, 0.6))
    ctx.fill()
    if kind == "keffrida":
        _eye(ctx, -13, -22, 5)
        _eye(ctx, 13, -22, 5)
        _smile(ctx, 0, 0, 13, open_mouth=True)
    else:
        _eye(ctx, -10, -6, 4.5)
        _eye(ctx, 10, -6, 4.5)
        if kind == "pollanu":  # beak
            ctx.move_to(-6, 2)
            ctx.line_to(6, 2)
            ctx.line_to(0, 10)
            ctx.close_path()
            canvas.rgba(ctx, palette.FIRE)
            ctx.fill_preserve()
            _outline(ctx, 1.5)
        else:
            _smile(ctx, 0, 4, 6, open_mouth=True)
            if kind == "durmasto":
                ctx.arc(0, 1, 3.5, 0, 2 * math.pi)
                canvas.rgba(ctx, OUTLINE)
                ctx.fill()
            else:  # whiskers
                canvas.rgba(ctx, OUTLINE)
                ctx.set_line_width(1.5)
                for sx in (-1, 1):
                    for dy in (-2, 3):
                        ctx.move_to(sx * 14, 3 + dy)
                        ctx.line_to(sx * 25, 1 + dy * 1.6)
                ctx.stroke()
    _cheeks(ctx, 0, 4, 18, 4)


def pom_pom(ctx, kind, r=11):
    _, colour = palette.SQUAD[kind]
    for i in range(8):
        a = i * math.pi / 4
        ctx.arc(r * 0.45 * math.cos(a), r * 0.45 * math.sin(a), r * 0.6, 0, 2 * math.pi)
        canvas.rgba(ctx, colour)
        ctx.fill()
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.darker(colour, 0.4))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.arc(-r * 0.3, -r * 0.3, r * 0.35, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE, 0.5)
    ctx.fill()
