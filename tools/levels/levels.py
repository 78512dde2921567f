"""Authors the 39 levels: board shapes, colours, templates and colour lists, then shots and star
thresholds from the play-testing bot (tools/levelbot), which plays every board on the game's own
code as a strong and a casual player; its report is written beside the tables.

    /usr/bin/python3 tools/levels/levels.py [--bot build-test/levelbot] [--runs 12]
"""
import argparse
import csv
import io
import math
import os
import random
import subprocess
import tempfile

from board import group, held_cells, neighbours, width
from tables import OUT, write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def rows_of(lo, hi):
    return {(r, c) for r in range(lo, hi) for c in range(width(r))}


def hexdist(a, b):
    # Cube distance on the offset grid (odd rows shifted right).
    def cube(rc):
        r, c = rc
        x = c - (r - (r & 1)) // 2
        return x, -x - r, r
    (x1, y1, z1), (x2, y2, z2) = cube(a), cube(b)
    return max(abs(x1 - x2), abs(y1 - y2), abs(z1 - z2))


def blob(centre, radius, lo, hi):
    return {k for k in rows_of(lo, hi) if hexdist(k, centre) <= radius}


def pillar(col, r_from, r_to):
    """Two cells wide on even rows, one on odd rows: each cell hangs from the one above."""
    cells = set()
    for r in range(r_from, r_to + 1):
        cells |= {(r, col), (r, col + 1)} if r % 2 == 0 else {(r, col)}
    return cells


def stem(col, r_from, r_to):
    """One cell wide: even rows at col, odd rows at col - 1."""
    return {(r, col if r % 2 == 0 else col - 1) for r in range(r_from, r_to + 1)}


def shape(kind, lo, hi, rng):
    """The cells of one part of a board, in the board's own rows lo .. hi - 1."""
    h = hi - lo
    top = lambda k: rows_of(hi - k, hi)
    if kind == "full":
        return rows_of(lo, hi)
    if kind == "gaps":
        cells = rows_of(lo, hi)
        for _ in range(max(1, h // 4)):
            centre = (lo + rng.randrange(1, h - 3), rng.randrange(2, 8))
            cells -= blob(centre, 1, lo, hi)
        return cells
    if kind == "pillars":
        # Columns hanging from a solid ceiling; the first reaches the bottom row.
        k = max(3, h // 3)
        cells = top(k)
        for n, col in enumerate((0, 3, 6, 8) if h > 9 else (1, 4, 7)):
            cells |= pillar(col, lo if n == 0 else lo + rng.randrange(0, max(1, h // 3)), hi - 1)
        return cells
    if kind == "hanging":
        # Flowers of seven on one-cell stems: cutting a stem drops the whole flower.
        k = max(2, h // 4)
        cells = top(k)
        for col in (2, 7) if h < 10 else (1, 5, 8):
            centre = (lo + 1, col - 1 if (lo + 1) % 2 else col)
            cells |= stem(col, lo + 3, hi - 1) | blob(centre, 1, lo, hi)
        return cells
    if kind == "funnel":
        cells = set()
        for r in range(lo, hi):
            half = 120 + ((r - lo) / max(1, h - 1)) * 200
            cells |= {(r, c) for c in range(width(r))
                      if abs(60 * c + (80 if r % 2 else 50) - 320) <= half}
        return cells
    if kind == "waves":
        cells = rows_of(lo, hi)
        for (r, c) in rows_of(lo, hi - 3):
            if (c + (r - lo) // 2) % 5 == 0:
                cells.discard((r, c))
        return cells
    raise ValueError(kind)



def colour(cells, ncol, cluster, rng, biggest=3):
    """Patches of one to `biggest` bubbles: a shot clears a patch plus what hangs from it."""
    out = {}
    for (r, c) in sorted(cells, key=lambda rc: (-rc[0], rc[1])):
        near = [out[n] for n in neighbours(r, c) if n in out]
        choices = near if near and rng.random() < cluster else list(range(1, ncol + 1))
        rng.shuffle(choices)
        for col in choices + list(range(1, ncol + 1)):
            out[(r, c)] = col
            if len(group((r, c), col, out)) <= biggest:
                break
    return out


def held_only(cells, h):
    keep = held_cells(cells, h - 1)
    return {k: v for k, v in cells.items() if k in keep}


def stack(kinds, heights, ncol, cluster, rng):
    """Builds the board from the bottom part up; returns the cells and the part heights."""
    cells, base = {}, 0
    total = sum(heights)
    for kind, h in zip(kinds, heights):
        cells.update({k: 0 for k in shape(kind, base, base + h, rng)})
        base += h
    coloured = colour(set(cells), ncol, cluster, rng)
    return held_only(coloured, total)


# (rows per template bottom first, shapes bottom first, colours, cluster[, board seed])
LEVELS = [
    ([5], ["full"], 3, 0.7),
    ([11], ["hanging"], 3, 0.7),
    ([7], ["gaps"], 3, 0.7),
    ([7], ["pillars"], 3, 0.65),
    ([9], ["funnel"], 3, 0.65),
    ([7], ["waves"], 3, 0.65),
    ([5, 3], ["pillars", "full"], 4, 0.65),
    ([5, 3], ["gaps", "full"], 4, 0.6),
    ([5, 3], ["hanging", "full"], 4, 0.6),
    ([4, 3], ["funnel", "full"], 4, 0.6),
    ([4, 5], ["waves", "gaps"], 4, 0.6),
    ([5, 4], ["pillars", "full"], 4, 0.6),
    ([6, 5], ["hanging", "gaps"], 4, 0.55),
    ([5, 2], ["gaps", "full"], 5, 0.6),
    ([5, 4], ["pillars", "waves"], 5, 0.6),
    ([5, 4], ["hanging", "full"], 5, 0.55),
    ([6, 6], ["funnel", "gaps"], 5, 0.55),
    ([4, 3], ["waves", "full"], 5, 0.55),
    ([5, 5], ["pillars", "gaps"], 5, 0.55),
    ([5, 4], ["hanging", "waves"], 5, 0.5),
    ([5, 3, 2], ["gaps", "pillars", "full"], 5, 0.5),
    ([4, 4, 2], ["funnel", "waves", "full"], 5, 0.55),
    ([5, 5, 2], ["hanging", "gaps", "full"], 5, 0.55),
    ([5, 4, 2], ["pillars", "waves", "full"], 5, 0.5),
    ([5, 4, 2], ["gaps", "hanging", "full"], 5, 0.5),
    ([4, 4, 2], ["waves", "pillars", "full"], 5, 0.5),
    ([4, 5, 2], ["hanging", "gaps", "full"], 5, 0.5),
    ([4, 4, 2], ["pillars", "waves", "full"], 5, 0.45),
    ([4, 5, 2], ["funnel", "hanging", "full"], 5, 0.45),
    ([5, 3, 2], ["gaps", "waves", "full"], 5, 0.45),
    ([4, 4, 2], ["waves", "pillars", "full"], 6, 0.55, 979420),
    ([4, 4, 2], ["pillars", "hanging", "full"], 6, 0.5, 183851),
    ([3, 3, 2], ["funnel", "hanging", "full"], 6, 0.4, 626841),
    ([4, 2, 2], ["hanging", "full", "full"], 6, 0.45, 598211),
    ([5, 2, 2], ["gaps", "hanging", "full"], 6, 0.55, 543780),
    ([4, 4, 2], ["funnel", "waves", "full"], 6, 0.35, 431169),
    ([4, 3, 2], ["hanging", "waves", "full"], 6, 0.4, 563644),
    ([3, 3, 3], ["pillars", "hanging", "full"], 6, 0.45, 915156),
    ([5, 3, 2], ["hanging", "full", "full"], 6, 0.55, 406094),
]

# Shots: the casual player (a third of its shots anywhere safe) should win the first levels
# nearly always and the last band about one time in three, falling smoothly in between; the
# strong player (the best aim every shot) always wins, with a little to spare.
STRONG_SPARE = 2
MOST_SHOTS = 80


def casual_win_target(level):
    t = (level - 1) / 38
    return 0.915 - 0.595 * t ** 1.2


# Stars: three are always within the strong player's reach and grow rarer for the casual one.
def casual_three_star_target(level):
    return 0.55 - 0.45 * (level - 1) / 38


def casual_two_star_target(level):
    return 0.85 - 0.35 * (level - 1) / 38


STRONG_THREE_STARS = 0.7


def opening(cells, ncol):
    """Colours of the lowest pairs first, so the first shots can clear; then the palette."""
    low = min(r for r, _ in cells)
    firsts = []
    for (r, c) in sorted(k for k in cells if k[0] <= low + 1):
        col = cells[(r, c)]
        pair = any(cells.get(n) == col for n in neighbours(r, c))
        if pair and col not in firsts:
            firsts.append(col)
    return firsts[:3] + list(range(1, ncol + 1))


def round_to(value, step):
    return int(step * max(1, round(value / step)))


def share_above(values, share):
    """The value that `share` of the values lie strictly above (as near as the runs allow)."""
    values = sorted(values)
    k = min(len(values) - 1, max(0, int(math.floor(len(values) * (1 - share)))))
    return values[k] - 1 if k < len(values) else values[-1]


def boards():
    rng = random.Random(20261222)
    out = []
    for heights, kinds, ncol, cluster, *seed in LEVELS:
        assert sum(heights) <= 42
        # A level with a seed of its own was picked among many boards by the bot's runs.
        cells = stack(kinds, heights, ncol, cluster, random.Random(seed[0]) if seed else rng)
        out.append((heights, cells, opening(cells, ncol)))
    return out


def write_levels(built, shots, thresholds):
    mode_rows, ball_rows = [], []
    for level, (heights, cells, colours) in enumerate(built):
        ids, base = [], 0
        for k, h in enumerate(heights):
            tid = (level + 1) * 10 + k
            ids.append(str(tid))
            rows = [[cells.get((r, c), 0) for c in range(10)]
                    for r in range(base + h - 1, base - 1, -1)]
            write("Templet%d.csv" % tid, "Level %d part %d: bubble kind per cell, top line first"
                  % (level + 1, k + 1), ["Col%d" % i for i in range(1, 11)], rows)
            base += h
        pct1, pct2, pct3 = thresholds[level]
        mode_rows.append([level + 1, "#".join(ids), 10000 + level + 1, shots[level], pct1, pct2,
                          pct3, 60 + 5 * level, 2])
        ball_rows.append([level + 1, "#".join(str(c) for c in colours)])
    write("ModeSetSingle.csv", "Normal mode levels: templates bottom first, colours, shots, stars",
          ["Level", "IndexGroupID", "BallList", "Balls", "ScorePct1", "ScorePct2", "ScorePct3",
           "Gold3", "ScorePercent"], mode_rows)
    write("BallList.csv", "Colour lists: the first shots in order, then random among them",
          ["ListId", "ColorList"], ball_rows)


def remove_old_templates(built):
    keep = {"Templet%d.csv" % ((level + 1) * 10 + k)
            for level, (heights, _, _) in enumerate(built) for k in range(len(heights))}
    for name in os.listdir(OUT):
        if name.startswith("Templet") and name.endswith(".csv") and name not in keep:
            os.remove(os.path.join(OUT, name))


def play(bot, runs, *extra, keep=None):
    """Every level by both players; the runs as dictionaries, by (level, player). `keep` names a
    file that keeps the runs as the bot wrote them."""
    with tempfile.NamedTemporaryFile("r", suffix=".csv") as out:
        subprocess.run([bot, "--runs", str(runs), "--runs-out", out.name] + list(extra),
                       check=True, stdout=subprocess.DEVNULL)
        text = out.read()
    if keep:
        with open(keep, "w") as copy:
            copy.write(text)
    table = {}
    for row in csv.DictReader(io.StringIO(text)):
        table.setdefault((int(row["level"]), row["player"]), []).append(
            {k: (int(v) if v.lstrip("-").isdigit() else v) for k, v in row.items()})
    return table


def author(bot, runs, boards_only=False):
    built = boards()
    remove_old_templates(built)
    first = [(round_to(8 * len(cells), 50), 0, 0) for _, cells, _ in built]
    # Shots the bot needs: both players with shots to spare, stopped when the board drops.
    write_levels(built, [200] * len(built), [(p, p + 100, p + 200) for p, _, _ in first])
    if boards_only:
        return
    need = play(bot, runs, "--shots", "200", "--until-cleared")
    shots = []
    for level in range(1, len(built) + 1):
        casual = sorted(r["shotsUsed"] if r["cleared"] else 999 for r in need[(level, "casual")])
        strong = max(r["shotsUsed"] for r in need[(level, "strong")])
        k = max(0, int(math.ceil(casual_win_target(level) * len(casual))) - 1)
        shots.append(min(MOST_SHOTS, max(casual[k], strong + STRONG_SPARE)))
    # Scores with those shots: the bonus stage pays for the shots left over.
    write_levels(built, shots, [(p, p + 100, p + 200) for p, _, _ in first])
    runs_file = tempfile.NamedTemporaryFile(suffix=".csv", delete=False).name
    scored = play(bot, runs, keep=runs_file)
    thresholds = []
    for level in range(1, len(built) + 1):
        pct1 = first[level - 1][0]
        casual = [r["score"] for r in scored[(level, "casual")]]
        strong = [r["score"] for r in scored[(level, "strong")]]
        pct3 = min(share_above(casual, casual_three_star_target(level)),
                   share_above(strong, STRONG_THREE_STARS))
        pct2 = share_above(casual, casual_two_star_target(level))
        pct3 = max(pct1 + 100, (pct3 // 50) * 50)
        pct2 = min(pct3 - 50, max(pct1 + 50, (pct2 // 50) * 50))
        thresholds.append((pct1, pct2, pct3))
    write_levels(built, shots, thresholds)
    for level, (heights, cells, colours) in enumerate(built):
        print("level %2d rows %2d bubbles %3d colours %d balls %3d stars %d/%d/%d"
              % (level + 1, sum(heights), len(cells), len(set(colours)), shots[level],
                 *thresholds[level]))
    # The report the designer reads, written by the bot from those runs and the final tables
    # (the thresholds change no shot, so playing again gives the same report).
    subprocess.run([bot, "--from-runs", runs_file, "--report", os.path.join(OUT, "LevelReport.csv"),
                    "--plot", os.path.join(OUT, "LevelReport.png")], check=True)
    os.remove(runs_file)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bot", default=os.path.join(ROOT, "build-test", "levelbot"))
    parser.add_argument("--runs", type=int, default=12)
    parser.add_argument("--boards-only", action="store_true",
                        help="write the boards with 200 shots each, for trying boards with the bot")
    args = parser.parse_args()
    author(args.bot, args.runs, args.boards_only)
