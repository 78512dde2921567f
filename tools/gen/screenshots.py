"""The software centre's screenshots, taken by the game itself: each is a headless run of a
short script ending in the game's own screenshot command, with the calendar pinned so that a
second run draws the same pictures. Writes desktop/screenshots/*.png and the list of them the
AppStream entry is built from. Needs the built game (DORVANTEEL, default build-test/dorvanteel)
and the level bot beside it; without them the step says so and leaves the pictures as they are.
"""
import os
import subprocess
import tempfile
from xml.sax.saxutils import escape

import tags

# 1 December 2026, noon: the first day of a sign-in month.
CLOCK = 1796126400
# Frames after the last shot of the bonus stage's level, when it is fullest.
STAGE_FRAMES = 400

# Name, caption, the game's options, and the script after the pinned clock. The first is the
# software centre's default.
SHOTS = [
    ("bonus-stage", "Everything cleared or cut loose tumbles into the bonus stage and scores",
     ["--level", "24"], None),
    ("aiming", "Aim along the dotted guide and clear groups of three or more",
     ["--level", "11"], "wait 240\ndown 320 700\nmove 230 900\nwait 3\n"),
    ("level-list", "39 levels to open, each with up to three stars",
     # Sign in, put away the reward, the calendar and the title's pack, start, put away the
     # menu's pack, open the level list.
     [], f"wait 300\nclick {tags.sign_in.sign}\nwait 2\nclick {tags.reward.yes}\n"
         f"click {tags.sign_in.close}\nclick {tags.gift.close}\nclick {tags.title.start}\n"
         f"wait 2\nclick {tags.gift.close}\nclick {tags.menu.normalMode}\nwait 40\n"),
    ("daily-sign-in", "Sign in every day for diamonds and gift boxes", [], "wait 300\n"),
]


def _stage_script(levelbot, folder):
    """Level 24 played by the bot's strong player to the stage's fill after its last shot."""
    won = os.path.join(folder, "won.txt")
    # The bot counts levels from 1.
    subprocess.run([levelbot, "--levels", "25", "--runs", "1", "--players", "strong",
                    "--script", won], check=True, stdout=subprocess.DEVNULL)
    with open(won, encoding="utf-8") as f:
        lines = [line for line in f.read().splitlines() if not line.startswith("dump")]
    last_shot = max(i for i, line in enumerate(lines) if line.startswith("up"))
    # After the last shot the bot also puts away what opens over the stage (the lucky gift):
    # its lines are kept, their waits cut off at the stage's fill.
    script, left = lines[:last_shot + 1], STAGE_FRAMES
    for line in lines[last_shot + 1:]:
        if left == 0:
            break
        if line.startswith("wait"):
            frames = min(left, int(line.split()[1]))
            left -= frames
            line = f"wait {frames}"
        script.append(line)
    if left:
        script.append(f"wait {left}")
    return "\n".join(script) + "\n"


def _entry(name, caption, first):
    kind = ' type="default"' if first else ""
    return (f"    <screenshot{kind}>\n      <caption>{escape(caption)}</caption>\n"
            f'      <image type="source" width="640" height="1136">'
            f"@DORVANTEEL_SCREENSHOT_URL@/{name}.png</image>\n    </screenshot>\n")


def generate(root):
    repo = os.path.abspath(os.path.join(root, ".."))
    game = os.environ.get("DORVANTEEL", os.path.join(repo, "build-test", "dorvanteel"))
    levelbot = os.path.join(os.path.dirname(game), "levelbot")
    if not (os.access(game, os.X_OK) and os.access(levelbot, os.X_OK)):
        print(f"  skipped: {game} and the level bot beside it are not built "
              "(scripts/setup.sh build-test, or set DORVANTEEL)")
        return
    out = os.path.join(repo, "desktop", "screenshots")
    os.makedirs(out, exist_ok=True)
    listing = []
    # The calendar's day is the local one: the same everywhere.
    env = dict(os.environ, TZ="UTC", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as folder:
        for i, (name, caption, options, script) in enumerate(SHOTS):
            body = script if script is not None else _stage_script(levelbot, folder)
            picture = os.path.join(out, f"{name}.png")
            script_file = os.path.join(folder, f"{name}.txt")
            with open(script_file, "w", encoding="utf-8") as f:
                f.write(f"clock {CLOCK}\n{body}screenshot {picture}\n")
            run = subprocess.run([game, "--headless", "--mute", "--data-dir",
                                  os.path.join(folder, f"data-{name}"), "--script", script_file]
                                 + options, env=env, capture_output=True, text=True)
            if run.returncode != 0:
                raise RuntimeError(f"the {name} screenshot's run failed:\n{run.stderr[-2000:]}")
            listing.append(_entry(name, caption, i == 0))
    with open(os.path.join(out, "screenshots.xml"), "w", encoding="utf-8") as f:
        f.write("".join(listing))
