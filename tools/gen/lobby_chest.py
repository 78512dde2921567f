"""The upgrade chest: its frame with the two page tabs, the cheer-squad page (one card per member,
the member standing on a spot the chest fills with its armature) and the cornucopia page (the five
basins of the level with their values), and the pictures only they use. Panels, ribbons, basins,
buttons and fonts are the level's own, so the chest reads as the same game.
"""
import math

import cairo

import canvas
import fonts
import layouts
import palette
import pictures
import tags

W, H = layouts.W, layouts.H
INK, WHITE, GOLD, MUTED = layouts.INK, layouts.WHITE, layouts.GOLD, layouts.MUTED
GREEN = layouts.colour(palette.GREEN_DARK)

SQUAD = ("pollanu", "durmasto", "keffrida", "ormelvy")
SQUAD_NAMES = ("Pollanu", "Durmasto", "Keffrida", "Ormelvy")
# Basin slots 0..4 as the level lays them out: copper, silver, gold, silver, copper.
BASINS = ("pl", "pz", "ph", "pz", "pl")
BASIN_NAMES = ("COPPER", "SILVER", "GOLD", "SILVER", "COPPER")

# The price icons the shipped tables name (the chest loads them from the tables), drawn at one
# size whichever icon a table picks.
COIN, GEM = "Image/Common/gq-6.png", "Image/Common/gq-7.png"
ICON_SIZE = [44, 44]
# The game writes a level as "Lv:1"; this font draws its letters as capitals, as the level's
# captions are ("SCORE:0").
LEVEL_FONT = fonts.CAPS


# --- pictures ----------------------------------------------------------------------------

def chest_panel(ctx, w, h):
    canvas.panel(ctx, 12, 10, w - 24, h - 30)
    # a band of the level's blue behind the tabs
    canvas.rounded_rect(ctx, 34, 34, w - 68, 112, 22)
    ctx.set_source(canvas.vertical_gradient(34, 146, palette.HUD_BLUE_LIGHT, palette.HUD_BLUE))
    ctx.fill()


def tab(label, lit):
    """A page tab: bright and raised for the page shown, muted for the other."""
    fill, dark = ((palette.PANEL_HEADER, palette.darker(palette.PANEL_HEADER, 0.35)) if lit
                  else (palette.HUD_BLUE_LIGHT, palette.darker(palette.HUD_BLUE, 0.2)))

    def draw(ctx, w, h):
        top = 4 if lit else 12
        shape = lambda: canvas.rounded_rect(ctx, 6, top, w - 12, h - top - 10, 20)
        canvas.soft_shadow(ctx, shape, offset=(0, 4), spread=3)
        shape()
        canvas.rgba(ctx, dark)
        ctx.fill()
        canvas.rounded_rect(ctx, 6, top, w - 12, h - top - 16, 20)
        ctx.set_source(canvas.vertical_gradient(top, h, palette.lighter(fill, 0.35), fill))
        ctx.fill()
        canvas.outlined_text(ctx, label, w / 2, top + (h - top - 16) / 2 + 2, 30,
                             fill=palette.WHITE if lit else palette.lighter(fill, 0.7),
                             outline=palette.darker(dark, 0.3), width=3.5, shadow=False)
    return draw



def member_card(ctx, w, h):
    canvas.panel(ctx, 4, 4, w - 8, h - 12, radius=22, fill=palette.WHITE, edge=palette.BLUE,
                 border=4)
    # the member's stage on the left and a divider before the price
    canvas.rounded_rect(ctx, 16, 14, 144, h - 36, 18)
    ctx.set_source(canvas.vertical_gradient(14, h - 22, palette.lighter(palette.SKY_TOP, 0.5),
                                            palette.SKY_BOTTOM))
    ctx.fill()
    ctx.rectangle(w - 232, 20, 2, h - 48)
    canvas.rgba(ctx, palette.lighter(palette.BLUE, 0.5))
    ctx.fill()


def spot(ctx, w, h):
    """The spot a member stands on: a soft light and a little round stage under its feet."""
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.GLOW, 0.55)
    canvas.ellipse(ctx, w / 2, h * 0.86, w * 0.36, h * 0.09)
    ctx.set_source(canvas.vertical_gradient(h * 0.77, h * 0.95, palette.FRAME_WOOD_LIGHT,
                                            palette.FRAME_WOOD))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.darker(palette.FRAME_WOOD, 0.4))
    ctx.set_line_width(2)
    ctx.stroke()


def slot_card(ctx, w, h):
    canvas.panel(ctx, 4, 4, w - 8, h - 12, radius=18, fill=palette.WHITE,
                 edge=palette.PANEL_EDGE, border=4)


def _arrow_up(ctx, cx, cy, s, fill=palette.WHITE):
    ctx.move_to(cx, cy - s)
    ctx.line_to(cx + s * 0.85, cy - s * 0.05)
    ctx.line_to(cx + s * 0.35, cy - s * 0.05)
    ctx.line_to(cx + s * 0.35, cy + s)
    ctx.line_to(cx - s * 0.35, cy + s)
    ctx.line_to(cx - s * 0.35, cy - s * 0.05)
    ctx.line_to(cx - s * 0.85, cy - s * 0.05)
    ctx.close_path()
    canvas.rgba(ctx, fill)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.darker(palette.GREEN_DARK, 0.3))
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def level_up_button(ctx, w, h):
    pictures.pill_button("", palette.GREEN, palette.GREEN_DARK)(ctx, w, h)
    body = h - 24
    _arrow_up(ctx, 34, 6 + body / 2, body * 0.3)
    canvas.outlined_text(ctx, "LEVEL UP", w / 2 + 16, 6 + body / 2 + 1, body * 0.36,
                         outline=palette.darker(palette.GREEN_DARK, 0.3), width=body * 0.05,
                         shadow=False)


def _all_up_body(ctx, w, h, fill, dark):
    body = h - 18
    shape = lambda: canvas.rounded_rect(ctx, 8, 6, w - 16, body, body / 2)
    canvas.soft_shadow(ctx, shape, offset=(0, 5), spread=4)
    shape()
    canvas.rgba(ctx, dark)
    ctx.fill()
    canvas.rounded_rect(ctx, 8, 6, w - 16, body - 6, (body - 6) / 2)
    ctx.set_source(canvas.vertical_gradient(6, body, palette.lighter(fill, 0.35), fill))
    ctx.fill()
    canvas.rounded_rect(ctx, 26, 11, w - 52, body * 0.26, body * 0.13)
    canvas.rgba(ctx, palette.WHITE, 0.3)
    ctx.fill()
    return body


def all_up_button(ctx, w, h):
    """Everything on the page to the top at once; its price sits in the socket on the right."""
    body = _all_up_body(ctx, w, h, palette.HUD_BLUE_LIGHT, palette.HUD_BLUE)
    socket_w = 124
    canvas.rounded_rect(ctx, w - 16 - socket_w, 16, socket_w, body - 26, (body - 26) / 2)
    canvas.rgba(ctx, palette.darker(palette.HUD_BLUE, 0.45))
    ctx.fill()
    label_x = (16 + w - 16 - socket_w) / 2 + 4
    for dx in (-0.2, 0.2):
        _arrow_up(ctx, 40 + dx * 60, 6 + (body - 6) / 2, body * 0.2, palette.GOLD)
    canvas.outlined_text(ctx, "MAX ALL", label_x + 18, 6 + (body - 6) / 2, body * 0.36,
                         fill=palette.GOLD, fill_bottom=palette.FIRE, width=body * 0.05,
                         shadow=False)


def all_maxed(ctx, w, h):
    """"Everything at the top": a gold plate with a crown, plainly not a button to press."""
    body = _all_up_body(ctx, w, h, palette.GOLD, palette.GOLD_DARK)
    cy = 6 + (body - 6) / 2
    for sx in (-1, 1):
        canvas.shiny_star(ctx, w / 2 + sx * (w / 2 - 48), cy, body * 0.24, palette.WHITE,
                          palette.GOLD_DARK)
    _crown(ctx, w / 2 - 88, cy, body * 0.28)
    canvas.outlined_text(ctx, "ALL MAXED", w / 2 + 24, cy, body * 0.34, fill=palette.WHITE,
                         outline=palette.darker(palette.GOLD_DARK, 0.35), width=body * 0.05,
                         shadow=False)


def _crown(ctx, cx, cy, s):
    ctx.move_to(cx - s, cy + s * 0.6)
    ctx.line_to(cx - s, cy - s * 0.5)
    ctx.line_to(cx - s * 0.5, cy)
    ctx.line_to(cx, cy - s * 0.8)
    ctx.line_to(cx + s * 0.5, cy)
    ctx.line_to(cx + s, cy - s * 0.5)
    ctx.line_to(cx + s, cy + s * 0.6)
    ctx.close_path()
    ctx.set_source(canvas.vertical_gradient(cy - s, cy + s, palette.lighter(palette.GOLD, 0.6),
                                            palette.GOLD))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.darker(palette.GOLD_DARK, 0.35))
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    for dx in (-0.5, 0, 0.5):
        ctx.arc(cx + dx * s, cy + s * 0.25, s * 0.12, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.RED)
        ctx.fill()


def top_badge(ctx, w, h):
    """Behind a member's level-up button, so it shows once the button goes at the top level."""
    gold = canvas.vertical_gradient(0, h, palette.lighter(palette.GOLD, 0.5), palette.GOLD)
    canvas.outlined_pill(ctx, w, h, 3, gold, palette.GOLD_DARK, 3)
    _crown(ctx, 30, h / 2 + 1, h * 0.3)
    canvas.outlined_text(ctx, "TOP", w / 2 + 16, h / 2, h * 0.46, fill=palette.WHITE,
                         outline=palette.darker(palette.GOLD_DARK, 0.35), width=h * 0.06,
                         shadow=False)


def cornucopia(ctx, w, h):
    """A golden horn of plenty spilling coins and bubbles to the right."""
    canvas.radial_glow(ctx, w * 0.62, h * 0.55, w * 0.42, palette.GLOW, 0.6)
    # the horn: a curved cone from its tip at the upper left to its mouth at the right
    ctx.move_to(w * 0.08, h * 0.18)
    ctx.curve_to(w * 0.14, h * 0.62, w * 0.36, h * 0.86, w * 0.66, h * 0.84)
    ctx.line_to(w * 0.7, h * 0.36)
    ctx.curve_to(w * 0.44, h * 0.44, w * 0.24, h * 0.4, w * 0.08, h * 0.18)
    ctx.close_path()
    horn = ctx.copy_path()
    g = cairo.LinearGradient(0, h * 0.3, 0, h * 0.86)
    g.add_color_stop_rgb(0, *palette.lighter(palette.GOLD, 0.5))
    g.add_color_stop_rgb(0.5, *palette.GOLD)
    g.add_color_stop_rgb(1, *palette.GOLD_DARK)
    ctx.set_source(g)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(3.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # bands round the horn, kept inside it
    ctx.save()
    ctx.append_path(horn)
    ctx.clip()
    for t in (0.32, 0.52, 0.72):
        canvas.ellipse(ctx, w * (0.08 + 0.6 * t), h * (0.2 + 0.42 * t), w * 0.025 + w * 0.06 * t,
                       h * (0.05 + 0.3 * t))
        canvas.rgba(ctx, palette.FIRE, 0.75)
        ctx.set_line_width(6)
        ctx.stroke()
    ctx.restore()
    # the mouth
    canvas.ellipse(ctx, w * 0.68, h * 0.6, w * 0.08, h * 0.25)
    canvas.rgba(ctx, palette.darker(palette.GOLD_DARK, 0.4))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(3)
    ctx.stroke()
    # what spills out
    for i, (x, y, r) in enumerate(((0.8, 0.5, 0.07), (0.9, 0.72, 0.06), (0.76, 0.82, 0.055),
                                   (0.88, 0.36, 0.05))):
        colour, _ = palette.BUBBLES[(i * 3) % 10]
        canvas.glossy_disc(ctx, w * x, h * y, w * r, colour)
    for x, y in ((0.72, 0.36), (0.84, 0.6), (0.95, 0.88), (0.66, 0.92)):
        pictures.coin(ctx, w * x, h * y, w * 0.045, 2, star=(0.5, 0.22))
    for x, y, r in ((0.58, 0.2, 0.05), (0.94, 0.16, 0.04)):
        canvas.sparkle_path(ctx, w * x, h * y, w * r)
        canvas.rgba(ctx, palette.WHITE)
        ctx.fill()


def gift_button(ctx, w, h):
    def present(c, r):
        c.translate(-r, -r)
        pictures.gift_box(c, 2 * r, 2 * r)
    pictures.round_button(palette.RED, palette.RED_DARK, present)(ctx, w, h)


PICTURES = [
    # name, width, height, draw, has a pressed look
    ("Image/PropBox/panel_chest.png", 612, 870, chest_panel, False),
    ("Image/PropBox/tab_squad.png", 250, 90, tab("SQUAD", False), True),
    ("Image/PropBox/tab_squad_on.png", 250, 90, tab("SQUAD", True), False),
    ("Image/PropBox/tab_basins.png", 250, 90, tab("BASINS", False), True),
    ("Image/PropBox/tab_basins_on.png", 250, 90, tab("BASINS", True), False),
    ("Image/PropBox/member_card.png", 572, 140, member_card, False),
    ("Image/PropBox/spot.png", 120, 110, spot, False),
    ("Image/PropBox/slot_card.png", 108, 196, slot_card, False),
    ("Image/PropBox/cornucopia.png", 300, 200, cornucopia, False),
    ("Image/PropBox/btn_levelup.png", 190, 84, level_up_button, True),
    ("Image/PropBox/btn_allup.png", 380, 104, all_up_button, True),
    ("Image/PropBox/mjan.png", 380, 104, all_maxed, False),
    ("Image/PropBox/badge_top.png", 150, 50, top_badge, False),
    ("Image/PropBox/btn_gift.png", 100, 100, gift_button, True),
]


# --- layouts -----------------------------------------------------------------------------

def _pressable(tag, picture, pos, disabled=None):
    node = layouts.button(tag, picture, pos)
    if disabled:
        node["disabled"] = disabled
    return node


def icon(tag, picture, pos):
    return dict(type="ImageView", tag=tag, picture=picture, size=ICON_SIZE, pos=list(pos))


def chest_node():
    """The frame, under the balance bar the chest shows at the top of the screen: page tabs
    (the disabled look is the page shown), close button, and the gift button inside the frame
    beside the pages' all-up buttons, clear of the menu below."""
    return layouts.root("PropNode", [
        layouts.dim(),
        layouts.sprite("Image/PropBox/panel_chest.png", (320, 535)),
        layouts.sprite("Image/PropBox/title_chest.png", (320, 970)),
        layouts.close_button(tags.chest.close, (574, 950)),
        _pressable(tags.chest.squadTab, "Image/PropBox/tab_squad.png", (184, 865),
                   "Image/PropBox/tab_squad_on.png"),
        _pressable(tags.chest.cornucopiaTab, "Image/PropBox/tab_basins.png", (456, 865),
                   "Image/PropBox/tab_basins_on.png"),
        layouts.button(tags.chest.gift, "Image/PropBox/btn_gift.png", (GIFT_X, ALL_UP_Y)),
    ])


ROW_H = 140
ALL_UP_Y, ALL_UP_X = 186, 358
GIFT_X = 94


def all_up(button_tag, icon_tag, text_tag, picture):
    """The all-up button with its price in the socket on its right."""
    return [
        layouts.button(button_tag, "Image/PropBox/btn_allup.png", (ALL_UP_X, ALL_UP_Y)),
        icon(icon_tag, picture, (ALL_UP_X + 88, ALL_UP_Y + 5)),
        layouts.text((ALL_UP_X + 144, ALL_UP_Y + 5), "0", size=30, colour=WHITE, tag=text_tag,
                     outline=2),
    ]


def member_row(i):
    """Card of member i: the spot its armature stands on, level, score, price and level-up."""
    page = tags.chest_squad
    return dict(type="Node", tag=page.row + i, size=[W, ROW_H], pos=[0, 672 - i * ROW_H],
                children=[
        layouts.sprite("Image/PropBox/member_card.png", (320, 72)),
        layouts.sprite("Image/PropBox/spot.png", (104, 70), tag=page.spot + i),
        layouts.text((250, 108), SQUAD_NAMES[i], size=22, colour=MUTED),
        layouts.text((250, 72), "Lv:1", size=34, colour=GOLD, tag=page.level + i, outline=3,
                     font=LEVEL_FONT),
        layouts.text((214, 34), "SCORE", size=18, colour=MUTED),
        layouts.text((288, 34), "50", size=26, tag=page.score + i),
        icon(page.priceIcon + i, COIN, (412, 104)),
        layouts.text((486, 104), "200", size=28, tag=page.price + i),
        layouts.sprite("Image/PropBox/badge_top.png", (474, 55)),
        layouts.button(page.levelUp + i, "Image/PropBox/btn_levelup.png", (474, 52)),
    ])


def squad_page():
    return layouts.root("PropEndanUpNode",
                        [member_row(i) for i in range(4)] +
                        all_up(tags.chest_squad.allUp, tags.chest_squad.allUpIcon,
                               tags.chest_squad.allUpValue, GEM))


SLOT_PITCH, SLOT_Y = 112, 378


def basin_slot(s):
    """Slot s: the level's basin picture, its value and what the next level adds."""
    basin = BASINS[s]
    scale = {"pl": 0.6, "pz": 0.64, "ph": 0.56}[basin]
    page = tags.chest_cornucopia
    return dict(type="Node", tag=page.slot + s, size=[108, 196],
                pos=[320 + (s - 2) * SLOT_PITCH - 54, SLOT_Y], children=[
        layouts.sprite("Image/PropBox/slot_card.png", (54, 98)),
        layouts.sprite(f"GameScene/yxjm-{basin}2.png", (54, 136), scale=scale),
        layouts.sprite(f"GameScene/yxjm-{basin}1.png", (54, 136), scale=scale),
        layouts.text((54, 84), BASIN_NAMES[s], size=16, colour=MUTED),
        layouts.text((54, 56), "10", size=30, tag=page.slotValue + s),
        layouts.text((54, 26), "+2", size=22, colour=GREEN, tag=page.slotGain + s),
    ])


def cornucopia_page():
    page = tags.chest_cornucopia
    return layouts.root("PropCornucopiaUpNode", [
        layouts.sprite("Image/PropBox/cornucopia.png", (250, 720)),
        layouts.text((470, 750), "Lv:1", size=46, colour=GOLD, tag=page.level, outline=3,
                     font=LEVEL_FONT),
        layouts.text((470, 690), "More points in every basin", size=18, colour=MUTED,
                     area=(180, 50)),
    ] + [basin_slot(s) for s in range(5)] + [
        icon(page.priceIcon, COIN, (140, 298)),
        layouts.text((214, 298), "300", size=30, tag=page.price),
        layouts.button(page.levelUp, "Image/PropBox/btn_levelup.png", (430, 298)),
    ] + all_up(page.allUp, page.allUpIcon, page.allUpValue, GEM))


def all_layouts():
    return {"PropNode.csb": chest_node(), "PropEndanUpNode.csb": squad_page(),
            "PropCornucopiaUpNode.csb": cornucopia_page()}


def generate(root_dir):
    for name, w, h, draw, pressed in PICTURES:
        (canvas.save_button if pressed else canvas.save_picture)(root_dir, name, w, h, draw)
    pictures.save_title(root_dir, "Image/PropBox/title_chest.png", "UPGRADES")
    layouts.write_layouts(root_dir, all_layouts())
