"""UI layouts (JSON node trees) of the title, the sound settings, the level's options and help
pages, guide tips, result popups, gift packs and the reward popup. Widgets the game looks up
carry their tags as direct children of the layout root.
"""
import json

import atlas
import palette
import tags

W, H = 640, 1136
MID = (W // 2, H // 2)
SHEET = "GameScene/bubble/bubbles.plist"


def colour(rgb):
    """A palette colour as a layout's opaque RGBA bytes."""
    return [int(c * 255) for c in rgb] + [255]


INK = colour(palette.INK)
WHITE = [255, 255, 255, 255]
GOLD = colour(palette.GOLD)
# Captions and notes that stay in the background of a panel.
MUTED = colour(palette.darker(palette.PANEL_EDGE, 0.45))


def sprite(picture, pos, **extra):
    return dict(type="Sprite", picture=picture, pos=list(pos), **extra)


def frame_sprite(frame, pos, **extra):
    return dict(type="Sprite", frame=frame, plist=SHEET, pos=list(pos), **extra)


def button(tag, picture, pos, **extra):
    return dict(type="Button", tag=tag, normal=picture, pressed=picture.replace(".png", "_p.png"),
                pos=list(pos), **extra)


def text(pos, content, size=30, colour=INK, tag=None, area=None, align="center", **extra):
    node = dict(type="Text", text=content, fontSize=size, color=colour, align=align,
                pos=list(pos), **extra)
    if tag is not None:
        node["tag"] = tag
    if area:
        node["area"] = list(area)
    return node


def digits(tag, pos, value="0", picture="Font/yxjm-zzzzzzz.png", size=(30, 43)):
    return dict(type="TextAtlas", tag=tag, text=value, charMap=picture, itemWidth=size[0],
                itemHeight=size[1], startChar="0", pos=list(pos), scale=1.2)


def root(name, children):
    return {"version": 1, "root": {"type": "Node", "name": name, "size": [W, H],
                                   "children": children}}


def dim():
    """A soft veil over the screen behind a popup, so the popup reads first. The game finds it by
    its name: popups over one another show one veil only."""
    return dict(type="Panel", name="veil", size=[W, H], color=[40, 20, 70, 110])


def close_button(tag, pos):
    return button(tag, "Image/Popup/btn_close.png", pos)


def large_popup(title, close_tag, title_tag=None):
    """Panel, ribbon title and close button of the tall popups; a tagged title is chosen by the
    game."""
    parts = [dim(), sprite("Image/Popup/panel_large.png", (320, 578))]
    if title:
        parts.append(sprite(title, (320, 900), **({"tag": title_tag} if title_tag else {})))
    parts.append(close_button(close_tag, (566, 884)))
    return parts


def small_popup(title, close_tag=None):
    parts = [dim(), sprite("Image/Popup/panel_small.png", MID), sprite(title, (320, 780))]
    if close_tag is not None:
        parts.append(close_button(close_tag, (540, 762)))
    return parts


def start_node():
    return root("StartNode", [
        sprite("Image/LoginUI/title_bg.jpg", MID),
        sprite("Image/LoginUI/logo.png", (320, 700)),
        button(tags.title.start, "Image/LoginUI/btn_start.png", (320, 450)),
        button(tags.title.settings, "Image/LoginUI/szanniu.png", (196, 270)),
        button(tags.title.exit, "Image/LoginUI/btn_exit.png", (420, 270)),
    ] + [dict(type="Sprite", frame=f"{name}_body.png",
              plist=f"animation/ouEnDanAnimation/{name}0.plist", pos=[110 + 140 * i, 120],
              scale=1.3)
         for i, name in enumerate(("pollanu", "durmasto", "keffrida", "ormelvy"))])


def sound_node():
    return root("SetSoundNode", small_popup("Image/Popup/title_sound.png", tags.sound.close) + [
        # moved onto the button of the state the sound is in by the title
        sprite("Image/Popup/choice_ring.png", (220, 590), tag=tags.sound.active),
        button(tags.sound.on, "GameScene/an-sy1.png", (220, 590)),
        button(tags.sound.off, "GameScene/an-sy2.png", (420, 590)),
        text((220, 500), "ON"),
        text((420, 500), "OFF"),
        text((320, 420), "Music and sound effects", size=24),
    ])


def options_node():
    return root("NormalStateSetupNode", large_popup("Image/Popup/title_options.png", 219) + [
        button(221, "Image/Popup/btn_menu.png", (320, 730)),
        button(222, "Image/Popup/btn_shop.png", (320, 610)),
        button(225, "Image/Popup/btn_help.png", (320, 490)),
        button(224, "GameScene/an-sy1.png", (250, 350)),
        text((390, 350), "MUSIC", size=34),
    ])


def _help_frame(frame):
    return lambda at: frame_sprite(frame, at, scale=0.8)


def _help_picture(picture, scale):
    return lambda at: sprite(picture, at, scale=scale)


# What each line of the help shows (placed at a point) and what it says.
HELP_LINES = [
    (_help_frame("bubble1.png"), "Drag above the shooter to aim, lift to fire."),
    (_help_frame("bubble4.png"), "Touch three or more of one color to clear them."),
    (_help_frame("bubble9.png"), "Tap the waiting bubble to swap it in."),
    (_help_frame("bubble11.png"), "Loose bubbles drop into the basins: gold pays most!"),
    (_help_picture("Image/Popup/star_big.png", 0.45),
     "Win: clear the board with a score past the first star."),
    (_help_picture("GameScene/losing_aim.png", 0.8),
     "Lose: a bubble rests below the dashed line, or the shots run out."),
    (_help_frame("bubble101.png"), "Item bubbles clear a row, fly through, clear a color or blast."),
]


def help_node():
    children = large_popup("Image/Popup/title_help.png", 226)
    for i, (picture, line) in enumerate(HELP_LINES):
        y = 820 - i * 72
        children.append(picture((104, y)))
        children.append(text((346, y), line, size=21, area=(392, 66), align="left"))
    children.append(button(423, "Image/Popup/btn_ok.png", (320, 316)))
    return root("NormalStateHelpNode", children)


def leave_level_node():
    return root("LeaveLevelNode", small_popup("Image/Popup/title_leave.png", 243) + [
        text((320, 640), "Leave this level?", size=32),
        text((320, 572), "Your score here is lost, and so is the life you spent to play it.",
             size=22, colour=MUTED, area=(420, 64)),
        button(241, "Image/Popup/btn_leave.png", (210, 450)),
        button(242, "Image/Popup/btn_stay.png", (430, 450)),
    ])


TIPS = [
    ("pointLine.png", "Drag your finger above the shooter to aim, then lift it to fire!"),
    ("bubble2.png", "Three or more touching bubbles of one color pop together."),
    ("bubble5.png", "Tap the waiting bubble on the left to swap it with the shooter."),
    ("bubble11.png", "Bubbles that lose their hold fall into the basins for points."),
    ("bubble7.png", "Clear in a row to bring the cheer squad out: bounces score!"),
    ("bubble103.png", "Out of luck? The item bubbles at the bottom clear the way."),
]


def tip_node(index):
    frame, line = TIPS[index]
    return root(f"Tip_{index}", [
        sprite("Image/Popup/panel_tip.png", (320, 430)),
        frame_sprite(frame, (100, 438), scale=1.2 if frame != "pointLine.png" else 2.5),
        text((360, 438), line, size=26, area=(400, 96), align="left"),
    ])


def result_rows(level_tag, score_tag):
    return [
        text((230, 660), "LEVEL", size=34),
        digits(level_tag, (400, 660)),
        text((230, 580), "SCORE", size=34),
        digits(score_tag, (400, 580)),
    ]


def win_node():
    stars = []
    for i, (x, y) in enumerate(((200, 770), (320, 800), (440, 770))):
        stars.append(sprite("Image/Popup/star_big_empty.png", (x, y)))
        stars.append(sprite("Image/Popup/star_big.png", (x, y), tag=tags.won.star + i))
    return root("FinishWinNode", large_popup(None, tags.won.close) + stars +
                result_rows(tags.won.level, tags.won.score) + [
        sprite("Icon/scdj-jb5.png", (230, 495), scale=0.55),
        text((400, 495), "0", size=44, colour=GOLD, tag=tags.won.coins, outline=3),
        button(tags.won.yes, "Image/Popup/btn_next.png", (320, 340)),
    ])


def lose_node():
    return root("FinishLoseNode", large_popup("Image/Popup/title_lose.png", tags.lost.close,
                                              title_tag=tags.lost.title) + [
        sprite("GameScene/znzn2.png", (320, 770)),
    ] + result_rows(tags.lost.level, tags.lost.score) + [
        text((320, 470), "Pass the first star to win the level!", size=26, tag=tags.lost.reason,
             area=(460, 80)),
        button(tags.lost.yes, "Image/Popup/btn_ok.png", (320, 340)),
    ])


GIFTS = [
    ("GiftLuckyNode", "Image/Popup/title_lucky.png", "Image/Popup/gift_lucky.png",
     "Lucky you! A surprise gift.", None),
    ("GiftItemNode", "Image/Popup/title_items.png", "Image/Popup/gift_items.png",
     "Out of items? Take a fresh set!", None),
    ("GiftShotsNode", "Image/Popup/title_shots.png", "Image/Popup/gift_shots.png",
     "Take +11 shots and keep playing!",
     "That was your last shot. Take the offer to play on; close it and the level is lost."),
    ("GiftPackNode", "Image/Popup/title_gift.png", "Image/Popup/gift_pack.png",
     "A gift pack just for you!", None),
]
# Cells the game fills with what a pack gives (a picture over its amount), centred in a row.
GIFT_CONTENT_CELLS = 5


def gift_content_cell(index):
    return dict(type="Node", tag=tags.gift.content + index, pos=[320, 612], visible=False,
                children=[
        sprite("tb-zzlb.png", (0, 16), tag=tags.gift.contentPicture, scale=0.7),
        text((0, -38), "X1", size=28, colour=GOLD, tag=tags.gift.contentAmount, outline=3),
    ])


def gift_node(name, title, picture, offer, note):
    children = large_popup(title, tags.gift.close) + [sprite(picture, (320, 752), scale=0.8)]
    children += [gift_content_cell(i) for i in range(GIFT_CONTENT_CELLS)]
    children.append(text((320, 500), offer, size=28, tag=tags.gift.text, area=(460, 76)))
    if note:
        children.append(text((320, 432), note, size=21, colour=MUTED, area=(460, 56)))
    children.append(button(tags.gift.take, "Image/Popup/btn_take.png", (320, 340)))
    return root(name, children)


def reward_node():
    return root("GetItemConfirmNode", small_popup("Image/Popup/title_reward.png") + [
        sprite("tb-zzlb.png", (320, 630), tag=tags.reward.picture),
        text((320, 525), "X1", size=44, colour=GOLD, tag=tags.reward.amount, outline=3),
        button(tags.reward.yes, "Image/Popup/btn_ok.png", (320, 425)),
    ])


def save_notice_node():
    """The progress cannot be saved right now, and why; play goes on once it is read."""
    return root("SaveNoticeNode", small_popup("Image/Popup/title_unsaved.png") + [
        sprite("GameScene/znzn2.png", (320, 660), scale=0.7),
        text((320, 530), "", size=24, tag=tags.save_notice.reason, area=(440, 110)),
        button(tags.save_notice.ok, "Image/Popup/btn_ok.png", (320, 420)),
    ])


def all_layouts():
    layouts = {"StartNode.csb": start_node(), "SetSoundNode.csb": sound_node(),
               "SaveNoticeNode.csb": save_notice_node(),
               "NormalStateSetupNode.csb": options_node(),
               "NormalStateHelpNode.csb": help_node(), "FinishWinNode.csb": win_node(),
               "LeaveLevelNode.csb": leave_level_node(),
               "FinishLoseNode.csb": lose_node(), "GetItemConfirmNode.csb": reward_node()}
    for i in range(len(TIPS)):
        layouts[f"Tip_{i}.csb"] = tip_node(i)
    for name, title, picture, offer, note in GIFTS:
        layouts[f"{name}.csb"] = gift_node(name, title, picture, offer, note)
    return layouts


def write_layouts(root_dir, trees):
    for name, tree in sorted(trees.items()):
        atlas.write_text(root_dir, name, json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


def generate(root_dir):
    write_layouts(root_dir, all_layouts())
