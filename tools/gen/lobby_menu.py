"""The main menu, the notice of the modes still to come and the daily sign-in calendar: their
layouts and the pictures only they use. Panels, buttons, ribbons and fonts are the level's own
(pictures.py, layouts.py), so the lobby reads as the same game.
"""
import math

import cairo

import canvas
import layouts
import palette
import pictures
import symbols
import tags

W, H = layouts.W, layouts.H
INK, WHITE, GOLD, MUTED = layouts.INK, layouts.WHITE, layouts.GOLD, layouts.MUTED

# The signed days a gift box of the calendar waits for, box 0 to 3.
GIFT_DAYS = (2, 7, 15, 28)
CYCLE_DAYS = 31


# --- pictures ----------------------------------------------------------------------------

def menu_background(root):
    s, ctx = canvas.surface(W, H)
    pictures.sky(ctx, W, H, [(30, 140, 1.0, 0.55), (420, 250, 1.1, 0.5), (480, 600, 0.8, 0.35),
                             (10, 700, 0.9, 0.35), (300, 420, 0.6, 0.3)])
    # a few big soft bubbles drifting behind the buttons
    pictures.floating_bubbles(ctx, ((96, 300, 28), (190, 236, 16), (600, 60, 22), (36, 60, 18),
                                    (580, 925, 20), (64, 915, 16)), 0.7,
                              kind=lambda i: (i * 3 + 1) % 10)
    pictures.ground(ctx, H - 230, palette.lighter(palette.GROUND_SAND, 0.3), palette.GROUND_SAND,
                    H - 200, H - 240, H - 170, H - 215, bend=0.35)
    canvas.save_jpeg(root, "Image/Menu/menu_bg.jpg", s)


def _clock(ctx, cx, cy, r):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(r * 0.14)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(r * 0.13)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.6)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.42, cy + r * 0.12)
    ctx.stroke()


def _target(ctx, cx, cy, r):
    for k, colour in enumerate((palette.WHITE, palette.RED, palette.WHITE, palette.RED)):
        ctx.arc(cx, cy, r * (1 - k * 0.24), 0, 2 * math.pi)
        canvas.rgba(ctx, colour)
        ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(r * 0.1)
    ctx.stroke()


def _bubble_trio(ctx, cx, cy, r):
    for (dx, dy), kind in (((-0.5, 0.3), 0), ((0.5, 0.3), 4), ((0, -0.45), 2)):
        colour, symbol = palette.BUBBLES[kind]
        canvas.glossy_disc(ctx, cx + dx * r, cy + dy * r, r * 0.55, colour)
        symbols.draw_symbol(ctx, symbol, cx + dx * r, cy + dy * r, r * 0.3)


def mode_card(label, note, fill, dark, icon):
    """A wide mode button: an icon disc at the left, the mode's name and a note beside it."""
    def draw(ctx, w, h):
        body_h = h - 18
        shape = lambda: canvas.rounded_rect(ctx, 8, 6, w - 16, body_h, 34)
        canvas.soft_shadow(ctx, shape, offset=(0, 5), spread=5)
        shape()
        canvas.rgba(ctx, dark)
        ctx.fill()
        canvas.rounded_rect(ctx, 8, 6, w - 16, body_h - 8, 34)
        ctx.set_source(canvas.vertical_gradient(6, body_h, palette.lighter(fill, 0.35), fill))
        ctx.fill()
        canvas.rounded_rect(ctx, 30, 12, w - 60, body_h * 0.26, body_h * 0.13)
        canvas.rgba(ctx, palette.WHITE, 0.3)
        ctx.fill()
        disc = body_h * 0.36
        ctx.arc(20 + disc + 12, 6 + body_h / 2 - 4, disc, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.darker(dark, 0.2), 0.55)
        ctx.fill()
        icon(ctx, 20 + disc + 12, 6 + body_h / 2 - 4, disc * 0.72)
        text_x = (20 + 2 * disc + 24 + w - 24) / 2
        canvas.outlined_text(ctx, label, text_x, body_h * 0.42, body_h * 0.3,
                             outline=palette.darker(dark, 0.3), width=body_h * 0.035,
                             shadow=False)
        canvas.outlined_text(ctx, note, text_x, body_h * 0.76, body_h * 0.15,
                             fill=palette.lighter(fill, 0.75), outline=palette.darker(dark, 0.3),
                             width=body_h * 0.02, font=canvas.TEXT_FONT, shadow=False)
    return draw


def _cart(ctx, r):
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(r * 0.14)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(-r * 0.72, -r * 0.5)
    ctx.line_to(-r * 0.48, -r * 0.5)
    ctx.line_to(-r * 0.3, r * 0.22)
    ctx.line_to(r * 0.5, r * 0.22)
    ctx.line_to(r * 0.66, -r * 0.3)
    ctx.line_to(-r * 0.4, -r * 0.3)
    ctx.stroke()
    for x in (-r * 0.2, r * 0.4):
        ctx.arc(x, r * 0.5, r * 0.12, 0, 2 * math.pi)
        ctx.fill()


def _chest(ctx, r):
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    canvas.rounded_rect(ctx, -r * 0.7, -r * 0.12, r * 1.4, r * 0.72, r * 0.08)
    canvas.rgba(ctx, palette.FRAME_WOOD_LIGHT)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(r * 0.08)
    ctx.stroke()
    ctx.move_to(-r * 0.7, -r * 0.12)
    ctx.curve_to(-r * 0.7, -r * 0.75, r * 0.7, -r * 0.75, r * 0.7, -r * 0.12)
    ctx.close_path()
    canvas.rgba(ctx, palette.FRAME_WOOD)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.stroke()
    ctx.rectangle(-r * 0.7, -r * 0.18, r * 1.4, r * 0.14)
    canvas.rgba(ctx, palette.GOLD)
    ctx.fill()
    canvas.rounded_rect(ctx, -r * 0.14, -r * 0.24, r * 0.28, r * 0.34, r * 0.05)
    canvas.rgba(ctx, palette.GOLD)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(r * 0.05)
    ctx.stroke()


def _arrow_back(ctx, r):
    canvas.rgba(ctx, palette.WHITE)
    ctx.move_to(-r * 0.62, 0)
    ctx.line_to(-r * 0.05, -r * 0.52)
    ctx.line_to(-r * 0.05, -r * 0.2)
    ctx.line_to(r * 0.6, -r * 0.2)
    ctx.line_to(r * 0.6, r * 0.2)
    ctx.line_to(-r * 0.05, r * 0.2)
    ctx.line_to(-r * 0.05, r * 0.52)
    ctx.close_path()
    ctx.fill()


def _present(ctx, r):
    size = r * 1.7
    ctx.save()
    ctx.translate(-size / 2, -size / 2)
    pictures.gift_box(ctx, size, size)
    ctx.restore()


def bottom_bar(ctx, w, h):
    pictures.blue_bar(ctx, h, lambda: canvas.rounded_rect(ctx, 4, 10, w - 8, h + 30, 34),
                      shadow_offset=(0, -3))


def badge(label, colour):
    def draw(ctx, w, h):
        canvas.outlined_pill(ctx, w, h, 3, colour, palette.WHITE, 3)
        canvas.outlined_text(ctx, label, w / 2, h / 2, h * 0.5, width=h * 0.06, shadow=False)
    return draw


def sign_panel(ctx, w, h):
    canvas.panel(ctx, 12, 10, w - 24, h - 30)
    # the calendar's tray and the gift track, sunk a little into the panel
    for y, height in ((114, 446), (578, 170)):
        canvas.rounded_rect(ctx, 34, y, w - 68, height, 22)
        canvas.rgba(ctx, palette.darker(palette.PANEL, 0.06))
        ctx.fill_preserve()
        canvas.rgba(ctx, palette.lighter(palette.PANEL_EDGE, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()


def day_cell(ctx, w, h):
    canvas.rounded_rect(ctx, 3, 3, w - 6, h - 8, 14)
    canvas.rgba(ctx, palette.darker(palette.PANEL_EDGE, 0.15))
    ctx.fill()
    canvas.rounded_rect(ctx, 3, 3, w - 6, h - 12, 14)
    ctx.set_source(canvas.vertical_gradient(0, h, palette.WHITE, palette.lighter(palette.GOLD,
                                                                                0.6)))
    ctx.fill()
    canvas.rounded_rect(ctx, 3, 3, w - 6, 24, 12)
    canvas.rgba(ctx, palette.PANEL_HEADER)
    ctx.fill()
    ctx.rectangle(3, 18, w - 6, 9)
    ctx.fill()


def day_out(ctx, w, h):
    """Over a cell the cycle does not reach: the cell greyed and struck through."""
    canvas.rounded_rect(ctx, 3, 3, w - 6, h - 12, 14)
    canvas.rgba(ctx, palette.SILVER, 0.85)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    canvas.rgba(ctx, palette.SILVER_DARK, 0.5)
    ctx.set_line_width(5)
    for x in range(-h, w, 16):
        ctx.move_to(x, h)
        ctx.line_to(x + h, 0)
    ctx.stroke()
    ctx.restore()


def today_frame(ctx, w, h):
    """A glowing gold frame around today's cell."""
    for width, alpha in ((10, 0.25), (6, 0.5)):
        canvas.rounded_rect(ctx, 6, 6, w - 12, h - 14, 16)
        canvas.rgba(ctx, palette.GOLD, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    canvas.rounded_rect(ctx, 6, 6, w - 12, h - 14, 16)
    canvas.rgba(ctx, palette.GOLD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()


def signed_mark(ctx, w, h):
    c = w / 2
    ctx.arc(c, c, c - 4, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.GREEN)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.WHITE)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(w * 0.12)
    ctx.move_to(w * 0.28, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.34)
    canvas.rgba(ctx, palette.WHITE)
    ctx.stroke()


def _lock(ctx, cx, cy, s):
    ctx.set_line_width(s * 0.16)
    ctx.arc(cx, cy - s * 0.2, s * 0.34, math.pi, 2 * math.pi)
    canvas.rgba(ctx, palette.SILVER_DARK)
    ctx.stroke()
    canvas.rounded_rect(ctx, cx - s * 0.5, cy - s * 0.2, s, s * 0.78, s * 0.12)
    canvas.rgba(ctx, palette.GOLD)
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(s * 0.07)
    ctx.stroke()
    ctx.arc(cx, cy + s * 0.14, s * 0.1, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.INK)
    ctx.fill()


def gift_ready(ctx, w, h):
    pictures.gift_box(ctx, w, h)


def gift_locked(ctx, w, h):
    ctx.push_group()
    pictures.gift_box(ctx, w, h, ribbon=palette.SILVER_DARK, box=palette.SILVER)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.8)
    _lock(ctx, w * 0.72, h * 0.7, w * 0.3)


def gift_opened(ctx, w, h):
    """The box with its lid off, empty: already taken."""
    s = min(w, h)
    body = (s * 0.16, s * 0.46, s * 0.68, s * 0.42)
    canvas.rounded_rect(ctx, *body, s * 0.05)
    canvas.rgba(ctx, palette.darker(palette.GOLD, 0.2))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(max(2, s * 0.03))
    ctx.stroke()
    canvas.ellipse(ctx, s / 2, s * 0.46, s * 0.34, s * 0.06)
    canvas.rgba(ctx, palette.darker(palette.GOLD, 0.55))
    ctx.fill()
    ctx.save()
    ctx.translate(s * 0.72, s * 0.3)
    ctx.rotate(0.5)
    canvas.rounded_rect(ctx, -s * 0.32, -s * 0.08, s * 0.64, s * 0.16, s * 0.04)
    canvas.rgba(ctx, palette.lighter(palette.GOLD, 0.1))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.stroke()
    ctx.restore()
    ctx.rectangle(s * 0.44, s * 0.46, s * 0.12, s * 0.42)
    canvas.rgba(ctx, palette.RED)
    ctx.fill()


def grey_pill(label):
    return pictures.pill_button(label, palette.SILVER, palette.SILVER_DARK)


ROUND = 110  # the menu's round buttons

PICTURES = [
    # name, width, height, draw, has a pressed look
    ("Image/Menu/mode_normal.png", 470, 150,
     mode_card("LEVELS", "39 levels to clear", palette.GREEN, palette.GREEN_DARK, _bubble_trio),
     True),
    ("Image/Menu/mode_timed.png", 470, 150,
     mode_card("TIME RUSH", "beat the clock", palette.BLUE, palette.BLUE_DARK,
               lambda c, x, y, r: _clock(c, x, y, r * 0.9)), True),
    ("Image/Menu/mode_limit.png", 470, 150,
     mode_card("SHOT LIMIT", "every shot counts", palette.RED, palette.RED_DARK, _target), True),
    ("Image/Menu/btn_shop.png", ROUND, ROUND,
     pictures.round_button(palette.GOLD, palette.GOLD_DARK, _cart), True),
    ("Image/Menu/btn_chest.png", ROUND, ROUND,
     pictures.round_button(palette.COPPER, palette.COPPER_DARK, _chest), True),
    ("Image/Menu/btn_back.png", ROUND, ROUND,
     pictures.round_button(palette.BLUE, palette.BLUE_DARK, _arrow_back), True),
    ("Image/Menu/btn_gift.png", ROUND, ROUND,
     pictures.round_button(palette.RED, palette.RED_DARK, _present), True),
    ("Image/Menu/gift_big.png", 130, 130, pictures.gift_box, True),
    ("Image/Menu/bottom_bar.png", W, 170, bottom_bar, False),
    ("Image/Menu/badge_soon.png", 110, 40, badge("SOON", palette.PANEL_HEADER), False),
    ("Image/Menu/badge_new.png", 84, 40, badge("NEW", palette.RED), False),
    ("Image/Menu/badge_free.png", 96, 40, badge("FREE", palette.GREEN_DARK), False),
    ("Image/SignIn/qd-panel.png", 620, 1000, sign_panel, False),
    ("Image/SignIn/qd-cell.png", 72, 84, day_cell, False),
    ("Image/SignIn/qd-signed.png", 56, 56, signed_mark, False),
    ("Image/SignIn/qd-cell-out.png", 72, 84, day_out, False),
    ("Image/SignIn/qd-today.png", 88, 100, today_frame, False),
    ("Image/SignIn/qd-libao.png", 104, 104, gift_ready, True),
    ("Image/SignIn/qd-libao-lock.png", 104, 104, gift_locked, False),
    ("Image/SignIn/qd-libao-open.png", 104, 104, gift_opened, False),
    ("Image/SignIn/btn_sign.png", 250, 100,
     pictures.pill_button("SIGN IN", palette.GREEN, palette.GREEN_DARK), True),
    ("Image/SignIn/btn_sign_off.png", 250, 100, grey_pill("SIGNED"), False),
    ("Image/SignIn/btn_makeup.png", 250, 100,
     pictures.pill_button("MAKE UP", palette.BLUE, palette.BLUE_DARK), True),
    ("Image/SignIn/btn_makeup_off.png", 250, 100, grey_pill("MAKE UP"), False),
]

RIBBONS = [
    ("Image/Menu/title_notice.png", "NOTICE"),
    ("Image/SignIn/title_sign.png", "DAILY SIGN-IN"),
]


# --- layouts -----------------------------------------------------------------------------

def _labelled(button_node, label, y_offset=-62):
    x, y = button_node["pos"]
    return [button_node, layouts.text((x, y + y_offset), label, size=20, colour=WHITE,
                                      outline=2)]


def menu_node():
    modes = [
        layouts.button(tags.menu.normalMode, "Image/Menu/mode_normal.png", (320, 640)),
        layouts.button(tags.menu.timedMode, "Image/Menu/mode_timed.png", (320, 480)),
        layouts.button(tags.menu.limitMode, "Image/Menu/mode_limit.png", (320, 320)),
        layouts.sprite("Image/Menu/badge_soon.png", (500, 538)),
        layouts.sprite("Image/Menu/badge_soon.png", (500, 378)),
    ]
    bar = [layouts.sprite("Image/Menu/bottom_bar.png", (320, 85))]
    for tag, picture, x, label in ((tags.menu.back, "btn_back", 86, "BACK"),
                                   (tags.menu.shop, "btn_shop", 242, "SHOP"),
                                   (tags.menu.gift, "btn_gift", 398, "GIFTS"),
                                   (tags.menu.chest, "btn_chest", 554, "CHEST")):
        bar += _labelled(layouts.button(tag, f"Image/Menu/{picture}.png", (x, 96)), label,
                         y_offset=-64)
    # The top of the screen is the balance bar's, which the menu adds over its layout.
    return layouts.root("MenuNode", [
        layouts.sprite("Image/Menu/menu_bg.jpg", layouts.MID),
        layouts.sprite("Image/LoginUI/logo.png", (320, 950), scale=0.7),
        layouts.sprite("GameScene/znzn1.png", (320, 798), scale=1.0),
    ] + modes + bar + [
        layouts.button(tags.menu.bigGift, "Image/Menu/gift_big.png", (560, 820)),
        layouts.sprite("Image/Menu/badge_free.png", (560, 760)),
        # the chest's "new" flag: kept in the layout, hidden by the menu
        dict(type="ImageView", tag=tags.menu.badge, picture="Image/Menu/badge_new.png",
             pos=[590, 150]),
    ])


def new_mode_node():
    # Also the notice of a refused purchase, so the picture and title fit both; a refusal's
    # line goes under the text.
    return layouts.root("OpenNewModeTimeState",
                        layouts.small_popup("Image/Menu/title_notice.png",
                                            tags.notice.close) + [
        layouts.sprite("GameScene/znzn2.png", (320, 656), scale=0.8),
        layouts.text((320, 520), "This mode is on its way! Play the levels meanwhile.", size=28,
                     tag=tags.notice.text, area=(440, 90)),
        layouts.text((320, 436), "", size=22, colour=MUTED, tag=tags.notice.line,
                     area=(440, 60)),
    ])


def _cell_place(day):
    row, col = divmod(day, 7)
    return 80 + col * 80, 880 - row * 84


def sign_in_node():
    children = [
        layouts.dim(),
        layouts.sprite("Image/SignIn/qd-panel.png", (320, 548)),
        layouts.sprite("Image/SignIn/title_sign.png", (320, 1030)),
        layouts.close_button(tags.sign_in.close, (574, 1014)),
        layouts.text((320, 952), "Sign in every day for 10 diamonds!", size=24),
    ]
    # Each cell's date is the calendar's to write (the cycle starts on any day of a month); a
    # cell past the month's end is covered as out of the cycle.
    for day in range(CYCLE_DAYS):
        children.append(layouts.sprite("Image/SignIn/qd-cell.png", _cell_place(day),
                                       tag=tags.sign_in.dayCell + day, children=[
            layouts.text((36, 68), f"DAY {day + 1}", size=14, colour=WHITE,
                         tag=tags.sign_in.dayDate + day),
            layouts.sprite("Icon/scdj-zs5.png", (36, 36), scale=0.36),
            layouts.sprite("Image/SignIn/qd-cell-out.png", (36, 42), tag=tags.sign_in.dayOut + day,
                           visible=False),
            layouts.sprite("Image/SignIn/qd-signed.png", (36, 34),
                           tag=tags.sign_in.signedMark + day),
        ]))
    # moved onto today's cell by the calendar
    children.append(layouts.sprite("Image/SignIn/qd-today.png", _cell_place(0), name="Today"))
    children.append(layouts.sprite("GameScene/znzn1.png", (480, 548), scale=0.62))
    for k, days in enumerate(GIFT_DAYS):
        x = 110 + k * 140
        children.append(dict(type="Button", tag=tags.sign_in.giftBox + k,
                             normal="Image/SignIn/qd-libao.png",
                             pressed="Image/SignIn/qd-libao_p.png",
                             disabled="Image/SignIn/qd-libao-open.png", pos=[x, 402]))
        children.append(layouts.text((x, 330), f"{days} DAYS", size=22, colour=MUTED,
                                     tag=tags.sign_in.giftLabel + k))
    # what the cycle cannot reach, when it starts late in its month
    children.append(layouts.text((320, 280), "", size=17, colour=MUTED,
                                 tag=tags.sign_in.cycleNote, area=(540, 44)))
    children += [
        dict(type="Button", tag=tags.sign_in.makeUp, normal="Image/SignIn/btn_makeup.png",
             pressed="Image/SignIn/btn_makeup_p.png",
             disabled="Image/SignIn/btn_makeup_off.png", pos=[180, 206]),
        dict(type="Button", tag=tags.sign_in.sign, normal="Image/SignIn/btn_sign.png",
             pressed="Image/SignIn/btn_sign_p.png", disabled="Image/SignIn/btn_sign_off.png",
             pos=[460, 206]),
        layouts.text((180, 136), "Missed a day? Hold 5 diamonds", size=16, colour=MUTED,
                     tag=tags.sign_in.makeUpHint, area=(260, 40)),
        layouts.text((460, 136), "+10 diamonds today", size=16, colour=MUTED,
                     tag=tags.sign_in.signHint, area=(260, 40)),
    ]
    return layouts.root("SignInNode", children)


def all_layouts():
    return {"MenuNode.csb": menu_node(), "OpenNewModeTimeState.csb": new_mode_node(),
            "SignInNode.csb": sign_in_node()}


def generate(root_dir):
    menu_background(root_dir)
    for name, w, h, draw, pressed in PICTURES:
        (canvas.save_button if pressed else canvas.save_picture)(root_dir, name, w, h, draw)
    for name, label in RIBBONS:
        pictures.save_title(root_dir, name, label)
    layouts.write_layouts(root_dir, all_layouts())
