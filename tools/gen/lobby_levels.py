"""The level list and what opens over it: the map of the 39 levels as a winding road that climbs
from a meadow through the clouds to the stars, the top bar of lives, diamonds and coins, the
pre-level popup with its three items, and the add-life popup. Widgets the game looks up carry
their tags as direct children of the layout root (the level buttons inside the scroll view).
"""
import math
import os

import cairo

import canvas
import layouts
import palette
import pictures
import tags
from layouts import W, H, GOLD, INK, WHITE, button, root, sprite, text

LEVELS = 39
# The map: four pictures stacked in the scroll view, level 1 at the bottom.
MAP_PART_H = 1150
MAP_PARTS = 4
MAP_H = MAP_PART_H * MAP_PARTS
FIRST_LEVEL_Y, LEVEL_STEP = 140, 108
TOP_BAR_H = 110
# The list runs on under the top bar, so nothing of the menu shows past the bar's rounded edge.
LIST_H = H
# The level button is 104 wide so that the stars sit centred on its lower rim at (52, 0).
BUTTON_SIZE = 104
# One button colour for each ten levels, as the road climbs.
BUTTON_COLOURS = [(palette.GREEN, palette.GREEN_DARK), (palette.BLUE, palette.BLUE_DARK),
                  (palette.hex_colour("#a54ee0"), palette.hex_colour("#62239a")),
                  (palette.GOLD, palette.GOLD_DARK)]
ITEM_X = (170, 320, 470)


def level_position(i):
    """Centre of level button i in the scroll view's inner space (y up)."""
    y = FIRST_LEVEL_Y + i * LEVEL_STEP
    return 320 + 178 * math.sin(i * 0.52), y


def button_picture(i):
    return f"Image/Levels/level_btn_{i // 10}.png"


# --- pictures ----------------------------------------------------------------------------

def _map_sky(ctx):
    """Meadow light at the bottom, deep sky and night at the top (cairo's y runs down)."""
    g = cairo.LinearGradient(0, MAP_H, 0, 0)
    for stop, colour in ((0.0, palette.SKY_BOTTOM), (0.22, palette.lighter(palette.SKY_TOP, 0.3)),
                         (0.5, palette.SKY_TOP), (0.72, palette.hex_colour("#8f7de8")),
                         (1.0, palette.hex_colour("#2a2160"))):
        g.add_color_stop_rgb(stop, *colour)
    ctx.rectangle(0, 0, W, MAP_H)
    ctx.set_source(g)
    ctx.fill()


def _hills(ctx):
    for base, amp, phase, colour in ((300, 60, 0.0, palette.lighter(palette.GREEN, 0.35)),
                                     (200, 45, 1.7, palette.GREEN),
                                     (90, 30, 3.1, palette.darker(palette.GREEN, 0.15))):
        ctx.move_to(0, MAP_H)
        for x in range(0, W + 1, 16):
            ctx.line_to(x, MAP_H - base - amp * math.sin(x / 110 + phase))
        ctx.line_to(W, MAP_H)
        ctx.close_path()
        canvas.rgba(ctx, colour)
        ctx.fill()
    # flowers dotted over the front hill
    for k in range(26):
        x = (k * 97) % W
        y = MAP_H - 20 - (k * 37) % 70
        colour = palette.BUBBLES[(k * 3) % 10][0]
        for a in range(5):
            ang = a * 2 * math.pi / 5
            ctx.arc(x + 5 * math.cos(ang), y + 5 * math.sin(ang), 4, 0, 2 * math.pi)
            ctx.close_path()
        canvas.rgba(ctx, colour)
        ctx.fill()
        ctx.arc(x, y, 3, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.GOLD)
        ctx.fill()


def _clouds(ctx):
    for k in range(14):
        y = MAP_H - 900 - k * 230
        x = 40 + (k * 211) % 520
        pictures.cloud(ctx, x - 60, y, 0.8 + (k % 3) * 0.25, 0.55 if y > MAP_H * 0.3 else 0.25)


def _stars(ctx):
    for k in range(90):
        x = (k * 151 + 37) % W
        y = (k * 89) % int(MAP_H * 0.3)
        r = 2 + (k % 4)
        alpha = max(0.2, 1 - y / (MAP_H * 0.3))
        canvas.sparkle_path(ctx, x, y, r * 2)
        canvas.rgba(ctx, palette.SPARK, alpha)
        ctx.fill()
    # a crescent moon over the last levels: a disc less a disc
    ctx.push_group()
    ctx.arc(130, 240, 58, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.lighter(palette.GOLD, 0.6))
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    ctx.arc(158, 218, 52, 0, 2 * math.pi)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()


def _floating_bubbles(ctx):
    """Bubbles drifting beside the road: the game's own, with their symbols."""
    places = []
    for k in range(20):
        x, y = level_position(1 + k * 2)
        side = -1 if x > 320 else 1
        places.append((min(W - 40, max(40, x + side * (150 + (k % 3) * 30))),
                       MAP_H - y - 40 + (k % 4) * 18, 16 + (k % 3) * 6))
    pictures.floating_bubbles(ctx, places, 0.8)


def _road(ctx):
    """A sandy road through every level, with stepping stones between the buttons."""
    points = [level_position(i) for i in range(LEVELS)]
    points = [(points[0][0], -40)] + points

    def path():
        ctx.move_to(points[0][0], MAP_H - points[0][1])
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            my = (y0 + y1) / 2
            ctx.curve_to(x0, MAP_H - my, x1, MAP_H - my, x1, MAP_H - y1)

    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for width, colour, alpha in ((52, palette.SHADOW, 0.18), (44, palette.darker(
            palette.GROUND_SAND, 0.25), 1.0), (36, palette.GROUND_SAND, 1.0)):
        path()
        canvas.rgba(ctx, colour, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    path()
    ctx.set_dash([4, 22])
    canvas.rgba(ctx, palette.WHITE, 0.9)
    ctx.set_line_width(9)
    ctx.stroke()
    ctx.set_dash([])


def _map(root_dir):
    s, ctx = canvas.surface(W, MAP_H)
    _map_sky(ctx)
    _stars(ctx)
    _clouds(ctx)
    _hills(ctx)
    _road(ctx)
    _floating_bubbles(ctx)
    # the goal above the last level
    x, y = level_position(LEVELS - 1)
    canvas.radial_glow(ctx, x, MAP_H - y - 120, 90, palette.GLOW, 0.8)
    canvas.shiny_star(ctx, x, MAP_H - y - 120, 46)
    for part in range(MAP_PARTS):
        piece, pctx = canvas.surface(W, MAP_PART_H)
        pctx.set_source_surface(s, 0, -(MAP_PARTS - 1 - part) * MAP_PART_H)
        pctx.paint()
        canvas.save_jpeg(root_dir, f"Image/Levels/map_{part}.jpg", piece)


def level_button(fill, dark):
    def draw(ctx, w, h):
        c = w / 2
        pictures.round_button_rim(ctx, c)
        canvas.glossy_disc(ctx, c, c, c - 11, fill, rim=dark)
    return draw


def padlock(ctx, w, h):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    canvas.ellipse(ctx, w / 2, h * 0.42, w * 0.24, h * 0.26, math.pi, 2 * math.pi)
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(w * 0.16)
    ctx.stroke()
    canvas.ellipse(ctx, w / 2, h * 0.42, w * 0.24, h * 0.26, math.pi, 2 * math.pi)
    canvas.rgba(ctx, palette.SILVER)
    ctx.set_line_width(w * 0.08)
    ctx.stroke()
    canvas.rounded_rect(ctx, w * 0.14, h * 0.4, w * 0.72, h * 0.52, w * 0.1)
    ctx.set_source(canvas.vertical_gradient(h * 0.4, h * 0.92, palette.lighter(palette.GOLD, 0.3),
                                            palette.GOLD_DARK))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.arc(w / 2, h * 0.6, w * 0.07, 0, 2 * math.pi)
    ctx.fill()
    ctx.rectangle(w * 0.47, h * 0.6, w * 0.06, h * 0.18)
    ctx.fill()


def small_star(ctx, w, h):
    canvas.shiny_star(ctx, w / 2, h / 2 + 1, w * 0.44)


def star_slot(ctx, w, h):
    """Where a star not yet earned would stand: a shadow of the small star."""
    canvas.star_path(ctx, w / 2, h / 2 + 1, w * 0.4, w * 0.2)
    canvas.rgba(ctx, palette.INK, 0.45)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.WHITE, 0.85)
    ctx.set_line_width(2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def heart(ctx, w, h, colour=palette.RED):
    def shape():
        ctx.move_to(w / 2, h * 0.9)
        ctx.curve_to(w * 0.05, h * 0.58, w * 0.02, h * 0.12, w * 0.3, h * 0.12)
        ctx.curve_to(w * 0.42, h * 0.12, w * 0.5, h * 0.22, w / 2, h * 0.3)
        ctx.curve_to(w * 0.5, h * 0.22, w * 0.58, h * 0.12, w * 0.7, h * 0.12)
        ctx.curve_to(w * 0.98, h * 0.12, w * 0.95, h * 0.58, w / 2, h * 0.9)
        ctx.close_path()
    shape()
    ctx.set_source(canvas.vertical_gradient(h * 0.1, h * 0.9, palette.lighter(colour, 0.4), colour))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.darker(colour, 0.5))
    ctx.set_line_width(max(2, w * 0.05))
    ctx.stroke()
    canvas.ellipse(ctx, w * 0.32, h * 0.3, w * 0.1, h * 0.06)
    canvas.rgba(ctx, palette.WHITE, 0.7)
    ctx.fill()


def top_bar(ctx, w, h):
    pictures.blue_bar(ctx, h, lambda: canvas.rounded_rect(ctx, -20, -40, w + 40, h + 30, 30))


def top_plate(ctx, w, h):
    canvas.outlined_pill(ctx, w, h, 2, palette.darker(palette.HUD_BLUE, 0.45),
                         palette.HUD_BLUE_LIGHT, 2)


def _plus(ctx, r):
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(r * 0.32)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx, dy in ((1, 0), (0, 1)):
        ctx.move_to(-r * 0.5 * dx, -r * 0.5 * dy)
        ctx.line_to(r * 0.5 * dx, r * 0.5 * dy)
    ctx.stroke()


def _arrow_back(ctx, r):
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(r * 0.22)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(r * 0.45, 0)
    ctx.line_to(-r * 0.45, 0)
    ctx.move_to(-r * 0.05, -r * 0.42)
    ctx.line_to(-r * 0.48, 0)
    ctx.line_to(-r * 0.05, r * 0.42)
    ctx.stroke()


def _bag(ctx, r):
    """A shopping bag with a star on it."""
    canvas.rounded_rect(ctx, -r * 0.5, -r * 0.22, r, r * 0.78, r * 0.12)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()
    ctx.arc(0, -r * 0.22, r * 0.27, math.pi, 2 * math.pi)
    ctx.set_line_width(r * 0.12)
    ctx.stroke()
    canvas.shiny_star(ctx, 0, r * 0.17, r * 0.26)


def _gift(ctx, r):
    ctx.save()
    ctx.translate(-r, -r * 1.04)
    pictures.gift_box(ctx, 2 * r, 2 * r)
    ctx.restore()


def item_button(icon_file, chosen):
    """A pre-level item in its frame; chosen, the frame glows green."""
    def draw(ctx, w, h):
        edge = palette.GREEN if chosen else palette.PANEL_EDGE
        canvas.panel(ctx, 8, 6, w - 16, h - 18, radius=22, fill=palette.WHITE, edge=edge,
                     border=7 if chosen else 5)
        icon = cairo.ImageSurface.create_from_png(icon_file)
        scale = (w - 40) / icon.get_width()
        ctx.save()
        ctx.translate(20, 14)
        ctx.scale(scale, scale)
        ctx.set_source_surface(icon, 0, 0)
        ctx.paint()
        ctx.restore()
    return draw


def check_mark(ctx, w, h):
    ctx.arc(w / 2, h / 2, w / 2 - 3, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.GREEN)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(w * 0.27, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.7)
    ctx.line_to(w * 0.74, h * 0.32)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(w * 0.13)
    ctx.stroke()


def count_badge(ctx, w, h):
    ctx.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.RED)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(3)
    ctx.stroke()


TIP_ARROW_H = 22


def tip_bubble(ctx, w, h):
    """A speech bubble; its arrow is a picture of its own, which the game moves under the item
    the tip speaks of."""
    body = h - TIP_ARROW_H + 4
    shape = lambda: canvas.rounded_rect(ctx, 6, 4, w - 12, body - 6, 22)
    canvas.soft_shadow(ctx, shape, offset=(0, 3), spread=4)
    shape()
    canvas.rgba(ctx, palette.HUD_BLUE)
    ctx.fill()
    canvas.rounded_rect(ctx, 12, 10, w - 24, body - 18, 17)
    canvas.rgba(ctx, palette.GOLD)
    ctx.set_line_width(2.5)
    ctx.stroke()


def tip_arrow(ctx, w, h):
    """The tip's arrow, pointing down; its top runs into the bubble's lower edge."""
    ctx.move_to(2, 0)
    ctx.line_to(w / 2, h - 2)
    ctx.line_to(w - 2, 0)
    ctx.close_path()
    canvas.rgba(ctx, palette.HUD_BLUE)
    ctx.fill()


def score_plate(ctx, w, h):
    canvas.outlined_pill(ctx, w, h, 3, palette.darker(palette.PANEL, 0.1), palette.PANEL_EDGE, 3)


def level_badge(ctx, w, h):
    c = w / 2
    canvas.soft_shadow(ctx, lambda: ctx.arc(c, c, c - 8, 0, 2 * math.pi), offset=(0, 4),
                       spread=4)
    canvas.glossy_disc(ctx, c, c, c - 8, palette.BLUE, rim=palette.BLUE_DARK)


def big_heart(ctx, w, h):
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.GLOW, 0.6)
    ctx.save()
    ctx.translate(w * 0.15, h * 0.15)
    heart(ctx, w * 0.7, h * 0.7)
    ctx.restore()
    canvas.outlined_text(ctx, "+10", w * 0.68, h * 0.78, w * 0.26, fill=palette.WHITE,
                         fill_bottom=palette.lighter(palette.GREEN, 0.3), width=w * 0.03)


PICTURES = [
    ("GameScene/xx-1.png", 40, 40, small_star),
    ("Image/Levels/star_slot.png", 40, 40, star_slot),
    ("Image/Levels/padlock.png", 44, 52, padlock),
    ("Image/Levels/level_btn_locked.png", BUTTON_SIZE, BUTTON_SIZE,
     level_button(palette.SILVER, palette.SILVER_DARK)),
    ("Image/Levels/top_bar.png", W, TOP_BAR_H, top_bar),
    ("Image/Levels/top_plate.png", 196, 56, top_plate),
    ("Image/Levels/icon_life.png", 56, 56, heart),
    ("Image/Levels/check.png", 46, 46, check_mark),
    ("Image/Levels/count_badge.png", 40, 40, count_badge),
    ("Image/Levels/tip_bubble.png", 470, 84, tip_bubble),
    ("Image/Levels/tip_arrow.png", 36, TIP_ARROW_H, tip_arrow),
    ("Image/Levels/score_plate.png", 360, 58, score_plate),
    ("Image/Levels/level_badge.png", 120, 120, level_badge),
    ("Image/Levels/life_big.png", 200, 200, big_heart),
]

BUTTONS = [
    ("Image/Levels/btn_back.png", 100, 100,
     pictures.round_button(palette.BLUE, palette.BLUE_DARK, _arrow_back)),
    ("Image/Levels/btn_shop.png", 100, 100,
     pictures.round_button(palette.GOLD, palette.GOLD_DARK, _bag)),
    ("Image/Levels/btn_gift.png", 100, 100,
     pictures.round_button(palette.RED, palette.RED_DARK, _gift)),
    ("Image/Common/btn_plus.png", 52, 52,
     pictures.round_button(palette.GREEN, palette.GREEN_DARK, _plus)),
    ("Image/Levels/btn_play.png", 300, 110,
     pictures.pill_button("PLAY", palette.GREEN, palette.GREEN_DARK)),
    ("Image/Levels/btn_get.png", 260, 100,
     pictures.pill_button("GET +10", palette.GREEN, palette.GREEN_DARK)),
] + [(button_picture(10 * k), BUTTON_SIZE, BUTTON_SIZE, level_button(*colours))
     for k, colours in enumerate(BUTTON_COLOURS)]

TITLES = [("Image/Levels/title_level.png", "LEVEL"),
          ("Image/Levels/title_lives.png", "MORE LIVES")]


def generate_pictures(root_dir):
    _map(root_dir)
    for name, w, h, draw in PICTURES:
        canvas.save_picture(root_dir, name, w, h, draw)
    for name, w, h, draw in BUTTONS:
        canvas.save_button(root_dir, name, w, h, draw)
    for k in range(3):  # the item's own icon in a frame; chosen (disabled), the frame glows
        icon = os.path.join(root_dir, f"Icon/LevelItem_{k}.png")
        canvas.save_button(root_dir, f"Image/Levels/item_{k}.png", 130, 130,
                           item_button(icon, False))
        canvas.save_picture(root_dir, f"Image/Levels/item_{k}_on.png", 130, 130,
                            item_button(icon, True))
    for name, label in TITLES:
        pictures.save_title(root_dir, name, label)


# --- layouts -----------------------------------------------------------------------------

def level_button_node(i):
    x, y = level_position(i)
    # An open level shows its number and the three places of its stars (the game draws the
    # stars earned over them, at (52, 0) of the button, 40 apart).
    slots = [sprite("Image/Levels/star_slot.png", (52 + 40 * (k - 1), 0), scale=0.88)
             for k in range(3)]
    number = text((52, 60), str(i + 1), size=40, colour=WHITE, outline=3)
    opened = dict(type="Node", tag=tags.level_list.openMark + i, pos=[0, 0], size=[BUTTON_SIZE, BUTTON_SIZE],
                  children=[number] + slots)
    lock = sprite("Image/Levels/padlock.png", (52, 58), tag=tags.level_list.lockedMark + i,
                  visible=False)
    node = button(tags.level_list.levelButton + i, button_picture(i), (round(x, 1), y), children=[opened, lock])
    node["disabled"] = "Image/Levels/level_btn_locked.png"
    return node


def round_node():
    maps = [sprite(f"Image/Levels/map_{k}.jpg", (W // 2, MAP_PART_H // 2 + k * MAP_PART_H))
            for k in range(MAP_PARTS)]
    scroll = dict(type="ScrollView", tag=tags.level_list.list, pos=[0, 0], anchor=[0, 0], size=[W, LIST_H],
                  inner=[W, MAP_H], scrollBar=False,
                  children=maps + [level_button_node(i) for i in range(LEVELS)])
    return root("NormalStateRoundNode", [
        scroll,
        button(tags.level_list.back, "Image/Levels/btn_back.png", (66, 66)),
        button(tags.level_list.shop, "Image/Levels/btn_shop.png", (574, 66)),
        button(tags.level_list.gift, "Image/Levels/btn_gift.png", (574, 180)),
    ])


TOP_GROUPS = [  # x centre, icon, icon scale, text tag, button tag
    (110, "Image/Levels/icon_life.png", 0.9, tags.top_bar.lives, tags.top_bar.addLife),
    (320, "Icon/scdj-zs5.png", 0.5, tags.top_bar.diamonds, tags.top_bar.addDiamond),
    (530, "Icon/scdj-jb5.png", 0.5, tags.top_bar.coins, tags.top_bar.addCoin),
]


def top_node():
    y = H - TOP_BAR_H // 2 + 4
    children = [sprite("Image/Levels/top_bar.png", (W // 2, H - TOP_BAR_H // 2))]
    for x, icon, scale, text_tag, button_tag in TOP_GROUPS:
        children += [sprite("Image/Levels/top_plate.png", (x, y)),
                     sprite(icon, (x - 76, y), scale=scale),
                     text((x + 2, y - 1), "0", size=28, colour=WHITE, tag=text_tag, outline=2,
                          area=(108, 40)),
                     button(button_tag, "Image/Common/btn_plus.png", (x + 76, y))]
    return root("StateTopInforNoe", children)


def select_item_node():
    children = layouts.large_popup("Image/Levels/title_level.png", tags.pre_level.close) + [
        sprite("Image/Levels/level_badge.png", (320, 808)),
        text((320, 806), "1", size=54, colour=WHITE, tag=tags.pre_level.levelNumber,
             outline=4),
    ]
    for k, x in enumerate((215, 320, 425)):
        y = 716 if k == 1 else 704
        children.append(sprite("Image/Popup/star_big_empty.png", (x, y), scale=0.62))
        children.append(sprite("Image/Popup/star_big.png", (x, y), scale=0.62,
                               tag=tags.pre_level.star + k))
    children += [
        sprite("Image/Levels/score_plate.png", (320, 632)),
        text((218, 632), "BEST", size=24, colour=INK),
        text((360, 632), "0", size=30, colour=INK, name="Text_RecordNum", area=(200, 44)),
        text((320, 566), "Pick boosters for this level", size=22, colour=INK,
             tag=tags.pre_level.caption),
    ]
    for k, x in enumerate(ITEM_X):
        item = button(tags.pre_level.itemButton + k, f"Image/Levels/item_{k}.png", (x, 470))
        item["disabled"] = f"Image/Levels/item_{k}_on.png"
        children += [
            item,
            sprite("Image/Levels/count_badge.png", (x + 46, 430)),
            text((x + 46, 430), "2", size=22, colour=WHITE, tag=tags.pre_level.stock + k),
            sprite("Image/Levels/check.png", (x + 44, 516), tag=tags.pre_level.chosenMark + k,
                   visible=False),
            dict(type="Sprite", tag=tags.pre_level.priceIcon + k, picture="Image/Common/gq-6.png",
                 pos=[x - 30, 378]),
            text((x + 36, 378), "0", size=26, colour=INK, tag=tags.pre_level.price + k,
                 area=(80, 36), align="left"),
        ]
    tip_text = text((235, 48), "", size=22, colour=WHITE, tag=tags.pre_level.tipText,
                    area=(420, 52))
    # under the middle item until the game moves it under the item chosen
    tip_arrow_node = sprite("Image/Levels/tip_arrow.png", (235, TIP_ARROW_H // 2 - 1),
                            tag=tags.pre_level.tipArrow)
    children += [
        button(tags.pre_level.start, "Image/Levels/btn_play.png", (320, 288)),
        dict(type="ImageView", tag=tags.pre_level.tip, picture="Image/Levels/tip_bubble.png", pos=[320, 560],
             opacity=0, touchable=False, children=[tip_text, tip_arrow_node]),
    ]
    return root("NormalStateSelectItemNode", children)


def buy_power_node():
    return root("ConfirmBuyPowerNode",
                layouts.small_popup("Image/Levels/title_lives.png", tags.add_life.no) + [
        sprite("Image/Levels/life_big.png", (320, 640), scale=0.8),
        text((320, 540), "Out of lives? Take ten more!", size=26, colour=INK, area=(420, 40)),
        button(tags.add_life.buy, "Image/Levels/btn_get.png", (320, 440)),
    ])


def all_layouts():
    return {"NormalStateRoundNode.csb": round_node(), "StateTopInforNoe.csb": top_node(),
            "NormalStateSelectItemNode.csb": select_item_node(),
            "ConfirmBuyPowerNode.csb": buy_power_node()}


def generate(root_dir):
    generate_pictures(root_dir)
    layouts.write_layouts(root_dir, all_layouts())
