"""The text fonts and their licences: Quicksand Bold as it ships, its capitals font (the ASCII of
Quicksand Bold with every small letter drawn as its capital, for captions that read "LV:1" where
the game writes "Lv:1"), and a small subset of WenQuanYi Micro Hei holding ASCII and every
Chinese character the game's texts use, marked for installable embedding (its licences let anyone
change it; the original says "editable").
"""
import glob
import os
import shutil
import subprocess

from fontTools import subset
from fontTools.ttLib import TTFont

QUICKSAND = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
MICROHEI = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LICENCES = ["fonts-quicksand", "fonts-wqy-microhei", "fonts-league-spartan"]
ALWAYS = "钻石不足"
# The capitals font, as layouts name it.
CAPS = "Font/Quicksand-Caps.ttf"


def _wide_characters(root):
    """Every non-ASCII character in the tables and layouts, so no shown text lacks a glyph."""
    chars = set(ALWAYS)
    files = sorted(glob.glob(os.path.join(root, "csv", "*.csv")) +
                   glob.glob(os.path.join(root, "*.csb")))
    for path in files:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(ch for ch in f.read() if ord(ch) > 0x7E and not ch.isspace())
    return "".join(sorted(chars))


def _allow_installing(path):
    """fsType 0: the font may be installed, not only embedded for viewing or editing."""
    font = TTFont(path, recalcTimestamp=False)
    font["OS/2"].fsType = 0
    font.save(path)


def _capitals(out_path):
    """Quicksand Bold's ASCII, the small letters mapped to the capitals' glyphs."""
    font = TTFont(QUICKSAND, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_legacy = True
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x20, 0x7F))
    subsetter.subset(font)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for small in range(ord("a"), ord("z") + 1):
                table.cmap[small] = table.cmap[small - 32]
    # a changed font goes by a name of its own
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            postscript = record.nameID == 6  # no spaces there
            record.string = record.toUnicode().replace(
                "Quicksand", "QuicksandCaps" if postscript else "Quicksand Caps")
    font.save(out_path)


def generate(root):
    font_dir = os.path.join(root, "Font")
    os.makedirs(font_dir, exist_ok=True)
    shutil.copyfile(QUICKSAND, os.path.join(font_dir, "Quicksand-Bold.ttf"))
    _capitals(os.path.join(root, CAPS))
    subprocess.run(["/usr/bin/pyftsubset", MICROHEI, "--font-number=0",
                    f"--text={_wide_characters(root)}", "--unicodes=U+0020-007E",
                    "--no-recalc-timestamp", "--layout-features=*", "--name-IDs=*",
                    "--name-legacy", "--name-languages=*",
                    f"--output-file={os.path.join(font_dir, 'wqy-subset.ttf')}"], check=True)
    _allow_installing(os.path.join(font_dir, "wqy-subset.ttf"))
    licence_dir = os.path.join(root, "licenses")
    os.makedirs(licence_dir, exist_ok=True)
    for package in LICENCES:
        shutil.copyfile(f"/usr/share/doc/{package}/copyright",
                        os.path.join(licence_dir, f"{package}.copyright"))
