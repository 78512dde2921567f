"""Authors the 39 levels: board shapes, colours, templates and colour lists, then shots and star
thresholds from the play-testing bot (tools/levelbot), which plays every board on the game's own
code as an expert, a regular and a casual player (and the strong player as the upper bound);
the tables are tuned on one set of runs and reported on those and on as many held-out runs,
and the report is written beside the tables.

    /usr/bin/python3 tools/levels/levels.py [--bot build-test/levelbot] [--runs 100] [--jobs 8]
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



# The top row is laid in runs of one colour this long. Its bubbles cannot fall, only be
# matched, and the level ends only once at most five bubbles hang: a top row of small patches
# left the end of a board to a shot into a corner that lucky bubbles had walled in, where even
# the expert now and then ran out of shots.
TOP_RUN = 5


def colour(cells, ncol, cluster, rng, biggest=3):
    """Patches of one to `biggest` bubbles: a shot clears a patch plus what hangs from it; the
    top row in runs of `TOP_RUN`."""
    top = max(r for r, _ in cells)
    out = {}
    cols = sorted(c for r, c in cells if r == top)
    for k in range(0, len(cols), TOP_RUN):
        col = rng.choice([x for x in range(1, ncol + 1) if x != out.get((top, cols[k] - 1))])
        out.update({(top, c): col for c in cols[k:k + TOP_RUN]})
    for (r, c) in sorted(cells, key=lambda rc: (-rc[0], rc[1])):
        if (r, c) in out:
            continue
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


# (rows per template bottom first, shapes bottom first, colours, cluster)
LEVELS = [
    ([8], ["full"], 3, 0.7),
    ([16], ["hanging"], 3, 0.7),
    ([9], ["gaps"], 3, 0.7),
    ([12], ["pillars"], 3, 0.65),
    ([10], ["funnel"], 3, 0.65),
    ([9], ["waves"], 3, 0.65),
    ([5, 3], ["pillars", "full"], 4, 0.65),
    ([5, 3], ["gaps", "full"], 4, 0.6),
    ([7, 3], ["hanging", "full"], 4, 0.6),
    ([6, 3], ["funnel", "full"], 4, 0.6),
    ([4, 5], ["waves", "gaps"], 4, 0.6),
    ([5, 4], ["pillars", "full"], 4, 0.6),
    ([6, 5], ["hanging", "gaps"], 4, 0.55),
    ([5, 2], ["gaps", "full"], 4, 0.6),
    ([6, 3], ["pillars", "waves"], 4, 0.6),
    ([4, 4], ["hanging", "full"], 4, 0.55),
    ([5, 5], ["funnel", "gaps"], 4, 0.55),
    ([5, 3], ["waves", "full"], 4, 0.55),
    ([4, 5], ["pillars", "gaps"], 4, 0.55),
    ([5, 4], ["hanging", "waves"], 4, 0.5),
    ([5, 2, 2], ["gaps", "pillars", "full"], 4, 0.5),
    ([3, 3, 2], ["funnel", "waves", "full"], 4, 0.6),
    ([5, 2, 2], ["gaps", "hanging", "full"], 4, 0.6),
    ([3, 3, 2], ["pillars", "waves", "full"], 4, 0.55),
    ([5, 2, 2], ["gaps", "hanging", "full"], 4, 0.55),
    ([3, 3, 2], ["waves", "pillars", "full"], 4, 0.55),
    ([3, 5, 1], ["hanging", "gaps", "full"], 4, 0.55),
    ([3, 3, 2], ["pillars", "waves", "full"], 4, 0.5),
    ([3, 4, 2], ["funnel", "hanging", "full"], 4, 0.5),
    ([5, 2, 2], ["gaps", "waves", "full"], 4, 0.5),
    ([3, 3, 2], ["waves", "pillars", "full"], 4, 0.5),
    ([4, 3, 2], ["pillars", "hanging", "full"], 4, 0.5),
    ([4, 3, 2], ["funnel", "hanging", "full"], 4, 0.45),
    ([3, 2, 2], ["hanging", "full", "full"], 4, 0.45),
    ([6, 2, 1], ["gaps", "hanging", "full"], 4, 0.5),
    ([3, 3, 2], ["funnel", "waves", "full"], 4, 0.45),
    ([3, 3, 2], ["hanging", "waves", "full"], 4, 0.45),
    ([4, 3, 2], ["pillars", "hanging", "full"], 4, 0.45),
    ([5, 3, 2], ["hanging", "full", "full"], 4, 0.5),
]

# The curve: the share of runs each person wins, from the first level (t = 0) to the last
# (t = 1).
PEOPLE = ["expert", "regular", "casual"]
HELD_OUT = "--held-out"


# The first levels teach: nearly everyone wins them, and the expert always.
FIRST_LEVELS = 3


def win_target(player, level):
    t = (level - 1) / 38
    if level <= FIRST_LEVELS:
        return 0.99 if player == "regular" else 0.96
    if player == "regular":
        return 0.97 - 0.47 * t
    return 0.93 - 0.60 * t  # casual


# Shots: never fewer than the most the expert needed in its tuning runs plus two, nor than its
# 95th percentile plus four, aiming at 99 of 100 runs it was never tuned on; within that, the
# number that puts the regular and the casual player nearest their curves; never more than 60,
# so the expert never needs more.
EXPERT_SPARE_MOST = 2
EXPERT_SPARE_P95 = 4
MOST_SHOTS = 60
# From one level to the next a person's rate aims to rise by no more than this: a level after
# one that stayed below its curve climbs back to it gradually, so that the runs' own spread keeps
# the rise a player sees under 15 points.
MOST_RISE = 0.05

# Stars: three are reached by more than two thirds of the expert's runs on every level and grow
# rarer for the casual player.
EXPERT_THREE_STARS = 0.9


def casual_three_star_target(level):
    return 0.55 - 0.47 * (level - 1) / 38


def casual_two_star_target(level):
    return 0.85 - 0.45 * (level - 1) / 38


def percentile(values, share):
    values = sorted(values)
    return values[min(len(values) - 1, max(0, math.ceil(share * len(values)) - 1))]


def win_rate(needed, balls):
    return sum(n <= balls for n in needed) / len(needed)


def choose_shots(level, need, before):
    """`need` maps a player to the shots each tuning run needed to clear the board (999 when it
    did not within the bot's shots); `before` to their rates on the level before (None on the
    first)."""
    expert = need["expert"]
    floor = max(max(expert) + EXPERT_SPARE_MOST, percentile(expert, 0.95) + EXPERT_SPARE_P95)
    target = {p: win_target(p, level) if before is None else
              min(win_target(p, level), before[p] + MOST_RISE) for p in ("regular", "casual")}
    def miss(balls):
        return sum((win_rate(need[p], balls) - target[p]) ** 2 for p in target)
    floor = min(floor, MOST_SHOTS)
    return min(range(floor, MOST_SHOTS + 1), key=lambda b: (miss(b), b))


def all_shots(needed):
    """Every level's shots from `needed` (per level, what `choose_shots` takes), the levels in
    order; then, where the expert's needs forced a level up by more than the curve may rise, the
    levels before it are given more shots, from the last level back, so the rise is spread."""
    shots, rates = [], None
    for level, need in enumerate(needed, 1):
        shots.append(choose_shots(level, need, rates))
        rates = {p: win_rate(need[p], shots[-1]) for p in PEOPLE}
    for k in range(len(needed) - 1, 0, -1):
        def rise(balls):
            return max(win_rate(needed[k][p], shots[k]) - win_rate(needed[k - 1][p], balls)
                       for p in ("regular", "casual"))
        while rise(shots[k - 1]) > MOST_RISE and shots[k - 1] < MOST_SHOTS:
            shots[k - 1] += 1
    return shots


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
    for heights, kinds, ncol, cluster in LEVELS:
        assert sum(heights) <= 42
        cells = stack(kinds, heights, ncol, cluster, rng)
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


def play(bot, jobs, *extra):
    """The bot's runs, as it wrote them, and as dictionaries by (level, player)."""
    with tempfile.NamedTemporaryFile("r", suffix=".csv") as out:
        subprocess.run([bot, "--jobs", str(jobs), "--runs-out", out.name] + list(extra),
                       check=True, stdout=subprocess.DEVNULL)
        text = out.read()
    return text, table_of(text)


def table_of(text):
    table = {}
    for row in csv.DictReader(io.StringIO(text)):
        table.setdefault((int(row["level"]), row["player"]), []).append(
            {k: (int(v) if v.lstrip("-").isdigit() else v) for k, v in row.items()})
    return table


def author(bot, runs, strong_runs, jobs, boards_only=False, need_file=None):
    built = boards()
    remove_old_templates(built)
    first = [(round_to(8 * len(cells), 50), 0, 0) for _, cells, _ in built]
    # Shots the people need: the tuning runs with shots to spare, stopped when the board drops.
    write_levels(built, [200] * len(built), [(p, p + 100, p + 200) for p, _, _ in first])
    if boards_only:
        return
    if need_file and os.path.exists(need_file):
        need = table_of(open(need_file).read())
    else:
        text, need = play(bot, jobs, "--runs", str(runs), "--players", ",".join(PEOPLE),
                          "--shots", str(MOST_SHOTS), "--until-cleared")
        if need_file:
            with open(need_file, "w") as out:
                out.write(text)
    needed = [{p: [r["shotsUsed"] if r["cleared"] else 999 for r in need[(level, p)]]
               for p in PEOPLE} for level in range(1, len(built) + 1)]
    shots = all_shots(needed)
    # The stars from the same runs. They stop when the board drops; what the bonus stage adds
    # (the last drop, and the shots left fired into the stage) is read off the strong player's
    # tuning runs on the level, played out with those shots: so much a shot left.
    write_levels(built, shots, [(p, p + 100, p + 200) for p, _, _ in first])
    strong_text, strong = play(bot, jobs, "--runs", str(strong_runs), "--players", "strong")
    thresholds = []
    for level in range(1, len(built) + 1):
        pct1 = first[level - 1][0]
        balls = shots[level - 1]
        per_drop, per_shot = bonus_fit([r for r in strong[(level, "strong")] if r["won"]])
        scores = {p: [r["boardScore"] + per_drop + per_shot * (balls - r["shotsUsed"])
                      if r["cleared"] and r["shotsUsed"] <= balls else 0
                      for r in need[(level, p)]] for p in ("expert", "casual")}
        pct3 = min(share_above(scores["casual"], casual_three_star_target(level)),
                   share_above(scores["expert"], EXPERT_THREE_STARS))
        pct2 = share_above(scores["casual"], casual_two_star_target(level))
        pct3 = max(pct1 + 100, (int(pct3) // 50) * 50)
        pct2 = min(pct3 - 50, max(pct1 + 50, (int(pct2) // 50) * 50))
        thresholds.append((pct1, pct2, pct3))
    write_levels(built, shots, thresholds)
    for level, (heights, cells, colours) in enumerate(built):
        print("level %2d rows %2d bubbles %3d colours %d balls %3d stars %d/%d/%d"
              % (level + 1, sum(heights), len(cells), len(set(colours)), shots[level],
                 *thresholds[level]))
    # The tuning runs as the level with those shots ends them, and the held-out runs played out
    # to the result with the final tables (the strong player's both ways); the report the
    # designer reads is written by the bot from them, with the independent aimer's verdict on
    # the same tables.
    texts = [tuning_runs(need, shots), strong_text]
    for players, count in ((PEOPLE, runs), (["strong"], strong_runs)):
        text, _ = play(bot, jobs, "--runs", str(count), "--players", ",".join(players), HELD_OUT)
        texts.append(text)
    names = []
    for text in texts:
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as copy:
            copy.write(text)
            names.append(copy.name)
    subprocess.run([bot, "--from-runs", ",".join(names),
                    "--report", os.path.join(OUT, "LevelReport.csv"),
                    "--plot", os.path.join(OUT, "LevelReport.png")], check=True,
                   stdout=subprocess.DEVNULL)
    for name in names:
        os.remove(name)
    subprocess.run([bot, "--runs", str(AIMER_RUNS),
                    "--aimer-report", os.path.join(OUT, "AimerReport.csv")], check=True,
                   stdout=subprocess.DEVNULL)


def bonus_fit(won):
    """What the bonus stage added in a level's won runs: (per drop, per shot left), the drop's
    share none, the shots' the median per shot."""
    per_shot = sorted((r["score"] - r["boardScore"]) / max(1, r["shotsGiven"] - r["shotsUsed"])
                      for r in won)
    return 0, per_shot[len(per_shot) // 2] if per_shot else 0


def tuning_runs(need, shots):
    """The tuning runs, stopped when the board dropped, as the level's shots end them: a run
    that needed more shots runs out of them."""
    columns = ["level", "player", "run", "cleared", "won", "end", "stars", "score", "boardScore",
               "shotsGiven", "shotsUsed", "swaps", "missedShots", "mispredicted", "frames"]
    lines = [",".join(columns)]
    for (level, player), rows in sorted(need.items()):
        balls = shots[level - 1]
        for r in rows:
            r = dict(r, shotsGiven=balls, stars=0)
            if r["shotsUsed"] > balls or r["end"] == "lost-shots":
                r.update(cleared=0, won=0, end="lost-shots", shotsUsed=balls)
            lines.append(",".join(str(r[c]) for c in columns))
    return "\n".join(lines) + "\n"


AIMER_RUNS = 100


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bot", default=os.path.join(ROOT, "build-test", "levelbot"))
    parser.add_argument("--runs", type=int, default=100,
                        help="tuning runs per person and level, and as many held out")
    parser.add_argument("--strong-runs", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--need-runs", help="keeps the runs that set the shots in this file, "
                        "and reads them from it when it is there (for retuning stars alone)")
    parser.add_argument("--boards-only", action="store_true",
                        help="write the boards with 200 shots each, for trying boards with the bot")
    args = parser.parse_args()
    author(args.bot, args.runs, args.strong_runs, args.jobs, args.boards_only, args.need_runs)
