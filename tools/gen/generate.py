"""Regenerates every resource of the game into the given folder (normally res/). Each part is
deterministic, so a second run changes no file.
"""
import os
import sys

import app_icon
import armatures
import fonts
import glyphs
import layouts
import lobby_chest
import lobby_levels
import lobby_menu
import lobby_shop
import particles
import pictures
import screenshots
import sounds
import symbols
import tags

STEPS = [("bubbles", symbols.generate), ("pictures", pictures.generate),
         ("glyph pictures", glyphs.generate), ("armatures", armatures.generate),
         ("particles", particles.generate), ("layouts", layouts.generate),
         ("lobby menu", lobby_menu.generate),
         ("lobby chest", lobby_chest.generate),
         ("fonts", fonts.generate), ("sounds", sounds.generate),
         ("icons", app_icon.generate)]
STEPS += [("level list", lobby_levels.generate), ("shop", lobby_shop.generate),
          ("layout tags", tags.generate)]
# Last: the game draws its screenshots from everything above.
STEPS += [("screenshots", screenshots.generate)]


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} RES_DIR", file=sys.stderr)
        return 2
    root = argv[1]
    os.makedirs(root, exist_ok=True)
    only = os.environ.get("GEN_ONLY", "")
    for name, step in STEPS:
        if only and name not in only.split(","):
            continue
        print(f"generating {name}")
        step(root)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
