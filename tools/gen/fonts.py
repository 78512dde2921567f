"""The text fonts and their licences: Quicksand Bold as it ships, and a small subset of
WenQuanYi Micro Hei holding ASCII and every Chinese character the game's texts use, marked for
installable embedding (its licences let anyone change it; the original says "editable").
"""
import glob
import os
import shutil
import subprocess

from fontTools.ttLib import TTFont

QUICKSAND = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
MICROHEI = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LICENCES = ["fonts-quicksand", "fonts-wqy-microhei", "fonts-league-spartan"]
ALWAYS = "钻石不足"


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


def generate(root):
    font_dir = os.path.join(root, "Font")
    os.makedirs(font_dir, exist_ok=True)
    shutil.copyfile(QUICKSAND, os.path.join(font_dir, "Quicksand-Bold.ttf"))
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
