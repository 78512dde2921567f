"""The one palette of the game's art: every colour a picture uses comes from here.

Colours are (r, g, b) floats in 0..1. Bubble colours pair with a symbol so that the kinds stay
apart in grey scale and for colour-blind players.
"""


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# Sky and scenery
SKY_TOP = hex_colour("#6ec6ff")
SKY_BOTTOM = hex_colour("#e8f7ff")
CLOUD = hex_colour("#ffffff")
GROUND_SAND = hex_colour("#ffe7c2")

# Frames, panels and text
INK = hex_colour("#3b2a63")          # outlines and dark text
PANEL = hex_colour("#fff8ec")
PANEL_EDGE = hex_colour("#f2b84b")
PANEL_HEADER = hex_colour("#ff8a3d")
FRAME_WOOD = hex_colour("#9a5b2e")
FRAME_WOOD_LIGHT = hex_colour("#d99152")
HUD_BLUE = hex_colour("#4a3f9c")
HUD_BLUE_LIGHT = hex_colour("#7d6fe0")
WHITE = (1.0, 1.0, 1.0)
SHADOW = (0.15, 0.08, 0.25)

# Buttons
GREEN = hex_colour("#48c94f")
GREEN_DARK = hex_colour("#23872b")
RED = hex_colour("#f0524f")
RED_DARK = hex_colour("#a8262f")
BLUE = hex_colour("#3fa7f5")
BLUE_DARK = hex_colour("#1f69b3")
GOLD = hex_colour("#ffcc33")
GOLD_DARK = hex_colour("#c98a00")
SILVER = hex_colour("#d5dde6")
SILVER_DARK = hex_colour("#7d8a99")
COPPER = hex_colour("#e08a4f")
COPPER_DARK = hex_colour("#95502a")
DIAMOND = hex_colour("#4fe0f5")
DIAMOND_DARK = hex_colour("#1d8fb8")

# Bubble kinds 1..10: (colour, symbol). Luminance steps apart as well as hue.
BUBBLES = [
    (hex_colour("#ef3b4f"), "heart"),
    (hex_colour("#ff9a1f"), "star"),
    (hex_colour("#ffd92e"), "sun"),
    (hex_colour("#3cc651"), "leaf"),
    (hex_colour("#1fb9f0"), "drop"),
    (hex_colour("#3550d8"), "moon"),
    (hex_colour("#a54ee0"), "diamond"),
    (hex_colour("#ff7ac8"), "flower"),
    (hex_colour("#e6ebf2"), "ring"),
    (hex_colour("#8a5433"), "square"),
]
LUCKY = hex_colour("#ffc21f")
ITEM_BASE = hex_colour("#2c2f7a")

# Effects
SPARK = hex_colour("#fff3a6")
GLOW = hex_colour("#ffe066")
LASER = hex_colour("#7ff7ff")
FIRE = hex_colour("#ff7a1a")

# The cheer squad and the heroine
SQUAD = {
    "pollanu": (hex_colour("#ffd23f"), hex_colour("#ff6f59")),   # yellow chick, red pom-poms
    "durmasto": (hex_colour("#6cb8ff"), hex_colour("#ffffff")),  # blue bear, white pom-poms
    "keffrida": (hex_colour("#7ddb5a"), hex_colour("#ff9ad5")),  # green frog, pink pom-poms
    "ormelvy": (hex_colour("#b98cf0"), hex_colour("#ffe14d")),   # purple cat, gold pom-poms
}
SKIN = hex_colour("#ffd9bf")
HAIR = hex_colour("#ff6f3c")
DRESS = hex_colour("#3fa7f5")
DRESS_TRIM = hex_colour("#ffffff")


def darker(colour, amount=0.35):
    return tuple(max(0.0, c * (1 - amount)) for c in colour)


def lighter(colour, amount=0.45):
    return tuple(min(1.0, c + (1 - c) * amount) for c in colour)


def grey(colour):
    r, g, b = colour
    return 0.299 * r + 0.587 * g + 0.114 * b
