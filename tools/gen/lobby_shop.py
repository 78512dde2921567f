"""The shop: its frame with three tabs and two gift buttons, the three pages of rows (diamonds,
item bubbles, coins), the price icons every price is shown with, and the glyph pictures of the
row amounts ("/" draws as "×") and prices ("/" draws as nothing). Widgets the game looks up
carry their tags: the frame's and the rows' as direct children of the page roots, a row's own
widgets inside the row.
"""
import math

import cairo

import canvas
import glyphs
import layouts
import palette
import pictures
import tags
from layouts import W, INK, WHITE, button, root, sprite, text

# Pages share the frame's inner area; rows are this big and this far apart.
ROW_W, ROW_H = 540, 112
ROW_X = (W - ROW_W) // 2
BUY_X = 430  # centre of the buy button inside a row
# Glyph pictures of the rows; the amount map starts at "/" and the price map at "."
AMOUNT_FONT = ("Font/shop-amount.png", 27, 42, "×0123456789", "/")
PRICE_FONT = ("Font/shop-price.png", 22, 36, ". 0123456789", ".")


# --- pictures ----------------------------------------------------------------------------

def _gem(ctx, cx, cy, r):
    pictures.gem_outline(ctx, cx, cy, r)
    ctx.set_source(canvas.vertical_gradient(cy - r, cy + r, palette.lighter(palette.DIAMOND, 0.6),
                                            palette.DIAMOND_DARK))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(max(1.5, r * 0.1))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    pictures.gem_facets(ctx, cx, cy, r)
    canvas.rgba(ctx, palette.WHITE, 0.7)
    ctx.set_line_width(max(1, r * 0.06))
    ctx.stroke()


def gem_icon(ctx, w, h):
    _gem(ctx, w / 2, h / 2 + 2, w * 0.42)


def _coin(ctx, cx, cy, r):
    pictures.coin(ctx, cx, cy, r, max(1.5, r * 0.1), ring_width=max(1, r * 0.08),
                  star=(0.42, 0.19), star_alpha=0.85)


def coin_icon(ctx, w, h):
    _coin(ctx, w / 2, h / 2, w * 0.42)


def cash_icon(ctx, w, h):
    """Real money: a banknote, for the diamond packs."""
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.18)
    canvas.rounded_rect(ctx, -w * 0.44, -h * 0.27, w * 0.88, h * 0.54, w * 0.06)
    ctx.set_source(canvas.vertical_gradient(-h * 0.27, h * 0.27,
                                            palette.lighter(palette.GREEN, 0.45), palette.GREEN))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.GREEN_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.arc(0, 0, h * 0.16, 0, 2 * math.pi)
    canvas.rgba(ctx, palette.WHITE, 0.85)
    ctx.fill()
    for sx in (-1, 1):
        ctx.arc(sx * w * 0.3, 0, h * 0.05, 0, 2 * math.pi)
        canvas.rgba(ctx, palette.GREEN_DARK)
        ctx.fill()
    ctx.restore()


def shop_panel(ctx, w, h):
    canvas.panel(ctx, 12, 10, w - 24, h - 30)


def row_back(ctx, w, h):
    canvas.panel(ctx, 4, 3, w - 8, h - 12, radius=22, fill=palette.WHITE,
                 edge=palette.lighter(palette.PANEL_EDGE, 0.3), border=4)


def icon_socket(ctx, w, h):
    ctx.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(0, h, palette.lighter(palette.HUD_BLUE_LIGHT, 0.5),
                                            palette.HUD_BLUE_LIGHT))
    ctx.fill()


def buy_button(ctx, w, h):
    pictures.pill_button("", palette.GREEN, palette.GREEN_DARK)(ctx, w, h)


def tab(draw_icon, label, shown):
    """A tab; the tab shown stands bright and joins the panel, the others sit back greyed."""
    def draw(ctx, w, h):
        fill = palette.PANEL_HEADER if shown else palette.lighter(palette.HUD_BLUE_LIGHT, 0.2)
        dark = palette.darker(fill, 0.35)
        top = 4 if shown else 14
        shape = lambda: canvas.rounded_rect(ctx, 6, top, w - 12, h - top + 20, 22)
        ctx.save()
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        shape()
        ctx.set_source(canvas.vertical_gradient(top, h, palette.lighter(fill, 0.35), fill))
        ctx.fill_preserve()
        canvas.rgba(ctx, dark)
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.restore()
        draw_icon(ctx, 40, (h + top) / 2, 20)
        # the label centred in the room right of the icon
        canvas.outlined_text(ctx, label, (66 + w - 10) / 2, (h + top) / 2, 26,
                             fill=palette.WHITE if shown else palette.lighter(fill, 0.7),
                             outline=palette.darker(dark, 0.2), width=3, shadow=False)
    return draw


def _tab_gem(ctx, x, y, r):
    _gem(ctx, x, y + 2, r)


def _tab_items(ctx, x, y, r):
    canvas.glossy_disc(ctx, x, y, r, palette.ITEM_BASE)
    canvas.shiny_star(ctx, x, y, r * 0.6)


def gift_pill(label, colour, dark):
    def draw(ctx, w, h):
        pictures.pill_button("", colour, dark)(ctx, w, h)
        ctx.save()
        ctx.translate(14, 0)
        pictures.gift_box(ctx, h - 14, h - 14)
        ctx.restore()
        canvas.outlined_text(ctx, label, w / 2 + 30, (h - 18) / 2 + 4, 28,
                             outline=palette.darker(dark, 0.3), width=3, shadow=False)
    return draw


PICTURES = [
    ("Image/Shop/sctb-rmb.png", 48, 48, cash_icon),
    ("Image/Common/gq-7.png", 44, 44, gem_icon),
    ("Image/Common/gq-6.png", 44, 44, coin_icon),
    ("Image/Shop/panel_shop.png", 600, 880, shop_panel),
    ("Image/Shop/row.png", ROW_W, ROW_H, row_back),
    ("Image/Shop/socket.png", 100, 100, icon_socket),
]

BUTTONS = [
    ("Image/Shop/btn_buy.png", 190, 92, buy_button),
    ("Image/Shop/btn_offer.png", 230, 86, gift_pill("OFFER", palette.RED, palette.RED_DARK)),
    ("Image/Shop/btn_gifts.png", 230, 86, gift_pill("GIFTS", palette.BLUE, palette.BLUE_DARK)),
]

TABS = [  # picture, icon, label, width (the label's room beside the icon)
    ("Image/Shop/tab_diamonds", _tab_gem, "DIAMONDS", 224),
    ("Image/Shop/tab_items", _tab_items, "ITEMS", 168),
    ("Image/Shop/tab_coins", lambda ctx, x, y, r: _coin(ctx, x, y, r * 0.95), "COINS", 168),
]
TAB_H, TAB_GAP, TABS_LEFT = 78, 10, 30


def generate_pictures(root_dir):
    for name, w, h, draw in PICTURES:
        canvas.save_picture(root_dir, name, w, h, draw)
    for name, w, h, draw in BUTTONS:
        canvas.save_button(root_dir, name, w, h, draw)
    for name, icon, label, width in TABS:
        canvas.save_button(root_dir, name + ".png", width, TAB_H, tab(icon, label, False))
        canvas.save_picture(root_dir, name + "_on.png", width, TAB_H, tab(icon, label, True))
    pictures.save_title(root_dir, "Image/Shop/title_shop.png", "SHOP")
    for name, width, height, chars, _ in (AMOUNT_FONT, PRICE_FONT):
        picture, _ = glyphs.glyph_map(width, height, chars, palette.WHITE, palette.GOLD)
        canvas.save_png(picture, root_dir, name)


# --- layouts -----------------------------------------------------------------------------

def atlas_text(tag, pos, value, font):
    picture, width, height, _, start = font
    return dict(type="TextAtlas", tag=tag, text=value, charMap=picture, itemWidth=width,
                itemHeight=height, startChar=start, pos=list(pos))


def row_y(i, rows):
    """Rows spread over the page: five close together, fewer further apart."""
    step = 118 if rows == 5 else 150
    return 510 + (rows - 1) * step / 2 - i * step


def row(tag, i, rows, children):
    y = round(row_y(i, rows))
    return dict(type="Node", tag=tag, pos=[ROW_X, y - ROW_H // 2], size=[ROW_W, ROW_H],
                children=[sprite("Image/Shop/row.png", (ROW_W // 2, ROW_H // 2))] + children)


def price_text(tag, value):
    return text((BUY_X + 20, ROW_H // 2 + 6), value, size=34, colour=WHITE, tag=tag, outline=3,
                area=(110, 46))


def price_on_button(button_tag, icon, icon_tag, price):
    """The buy button with its price icon and price drawn on it."""
    y = ROW_H // 2 + 4
    icon_node = sprite(icon, (BUY_X - 58, y + 2))
    if icon_tag is not None:
        icon_node["tag"] = icon_tag
    return [button(button_tag, "Image/Shop/btn_buy.png", (BUY_X, y)), icon_node, price]


def diamonds_page():
    rows = []
    for i in range(5):
        page = tags.shop_diamonds
        rows.append(row(page.row + i, i, 5, [
            sprite("Image/Shop/socket.png", (70, ROW_H // 2 + 4)),
            sprite("Icon/scdj-zs5.png", (70, ROW_H // 2 + 4), tag=page.icon + i, scale=0.72),
            atlas_text(page.amount + i, (200, ROW_H // 2 + 4), "/10", AMOUNT_FONT),
        ] + price_on_button(page.buy + i, "Image/Shop/sctb-rmb.png", page.priceIcon + i,
                            atlas_text(page.price + i, (BUY_X + 14, ROW_H // 2 + 6), "/1.00",
                                       PRICE_FONT))))
    return root("ShopDiamondsNode", rows)


def goods_page():
    rows = []
    for i in range(4):
        page = tags.shop_goods
        rows.append(row(page.row + i, i, 4, [
            sprite("Image/Shop/socket.png", (70, ROW_H // 2 + 4)),
            sprite(f"Icon/GameItem_{i}.png", (70, ROW_H // 2 + 4), tag=page.icon + i,
                   scale=0.72),
            sprite("Image/Levels/count_badge.png", (108, 30)),
            text((108, 30), "3", size=22, colour=WHITE, tag=page.amount + i),
            text((228, ROW_H // 2 + 4), "Row Sweeper", size=26, colour=INK, tag=page.name + i,
                 area=(150, 70)),
        ] + price_on_button(page.buy + i, "Image/Common/gq-7.png", page.priceIcon + i,
                            price_text(page.price + i, "10"))))
    return root("ShopGoodsNode", rows)


def gold_page():
    rows = []
    for i in range(5):
        page = tags.shop_gold
        rows.append(row(page.row + i, i, 5, [
            sprite("Image/Shop/socket.png", (70, ROW_H // 2 + 4)),
            sprite("Icon/scdj-jb5.png", (70, ROW_H // 2 + 4), scale=0.72),
            atlas_text(page.amount + i, (215, ROW_H // 2 + 4), "/500", AMOUNT_FONT),
        ] + price_on_button(page.buy + i, "Image/Common/gq-7.png", None,
                            price_text(page.price + i, "5"))))
    return root("ShopGoldNode", rows)


def shop_node():
    """The frame, under the balance bar the shop shows at the top of the screen; the gift
    buttons stand inside it, clear of the screen below."""
    children = [layouts.dim(), sprite("Image/Shop/panel_shop.png", (320, 528)),
                sprite("Image/Shop/title_shop.png", (320, 968)),
                layouts.close_button(tags.shop.close, (570, 950))]
    tab_tags = (tags.shop.diamondsTab, tags.shop.goodsTab, tags.shop.goldTab)
    left = TABS_LEFT
    for k, (name, _, _, width) in enumerate(TABS):
        tab_button = button(tab_tags[k], name + ".png", (left + width // 2, 858))
        tab_button["disabled"] = name + "_on.png"
        children.append(tab_button)
        left += width + TAB_GAP
    children += [button(tags.shop.gift, "Image/Shop/btn_offer.png", (190, 164)),
                 button(tags.shop.moreGifts, "Image/Shop/btn_gifts.png", (450, 164))]
    return root("ShopNode", children)


def all_layouts():
    return {"ShopNode.csb": shop_node(), "ShopDiamondsNode.csb": diamonds_page(),
            "ShopGoodsNode.csb": goods_page(), "ShopGoldNode.csb": gold_page()}


def generate(root_dir):
    generate_pictures(root_dir)
    layouts.write_layouts(root_dir, all_layouts())
