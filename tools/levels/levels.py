"""Authors the 39 levels: board shapes, colours, templates, colour lists, shots and thresholds."""
import random
import statistics

from board import Sim, group, held_cells, neighbours, width
from tables import write

CLEAN = [10, 10, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 45]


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


# (rows per template bottom first, shapes bottom first, colours, cluster, shot margin)
LEVELS = [
    ([6], ["full"], 3, 0.7, 1.9),
    ([7], ["hanging"], 3, 0.7, 1.9),
    ([7], ["gaps"], 3, 0.7, 1.8),
    ([8], ["pillars"], 3, 0.65, 1.8),
    ([8], ["funnel"], 3, 0.65, 1.7),
    ([9], ["waves"], 3, 0.65, 1.7),
    ([5, 5], ["pillars", "full"], 4, 0.65, 1.7),
    ([6, 5], ["gaps", "full"], 4, 0.6, 1.65),
    ([6, 5], ["hanging", "full"], 4, 0.6, 1.65),
    ([6, 6], ["funnel", "full"], 4, 0.6, 1.6),
    ([7, 6], ["waves", "gaps"], 4, 0.6, 1.6),
    ([7, 6], ["pillars", "full"], 4, 0.6, 1.55),
    ([8, 6], ["hanging", "gaps"], 4, 0.55, 1.55),
    ([8, 6], ["gaps", "full"], 5, 0.6, 1.55),
    ([8, 7], ["pillars", "waves"], 5, 0.6, 1.5),
    ([9, 7], ["hanging", "full"], 5, 0.55, 1.5),
    ([9, 7], ["funnel", "gaps"], 5, 0.55, 1.5),
    ([8, 8], ["waves", "full"], 5, 0.55, 1.45),
    ([10, 8], ["pillars", "gaps"], 5, 0.55, 1.45),
    ([10, 8], ["hanging", "waves"], 5, 0.5, 1.45),
    ([8, 6, 5], ["gaps", "pillars", "full"], 5, 0.5, 1.4),
    ([8, 7, 4], ["funnel", "waves", "full"], 6, 0.55, 1.4),
    ([9, 7, 4], ["hanging", "gaps", "full"], 6, 0.55, 1.4),
    ([9, 8, 4], ["pillars", "waves", "full"], 6, 0.5, 1.35),
    ([10, 8, 4], ["gaps", "hanging", "full"], 6, 0.5, 1.35),
    ([10, 8, 4], ["waves", "pillars", "full"], 6, 0.5, 1.35),
    ([10, 9, 4], ["hanging", "funnel", "full"], 6, 0.5, 1.3),
    ([11, 9, 4], ["pillars", "gaps", "full"], 6, 0.45, 1.3),
    ([11, 9, 4], ["funnel", "hanging", "full"], 6, 0.45, 1.3),
    ([12, 9, 4], ["gaps", "waves", "full"], 6, 0.45, 1.3),
    ([10, 8, 6], ["hanging", "pillars", "full"], 7, 0.5, 1.3),
    ([10, 9, 6], ["waves", "hanging", "full"], 7, 0.5, 1.25),
    ([11, 9, 6], ["pillars", "funnel", "full"], 7, 0.5, 1.25),
    ([11, 10, 6], ["gaps", "hanging", "full"], 7, 0.45, 1.25),
    ([12, 10, 6], ["hanging", "waves", "full"], 7, 0.45, 1.25),
    ([12, 10, 6], ["funnel", "pillars", "full"], 7, 0.45, 1.2),
    ([12, 11, 6], ["pillars", "hanging", "full"], 7, 0.45, 1.2),
    ([13, 11, 6], ["hanging", "pillars", "full"], 7, 0.45, 1.2),
    ([13, 11, 6], ["waves", "gaps", "full"], 7, 0.45, 1.2),
]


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


def author():
    rng = random.Random(20261222)
    mode_rows, ball_rows = [], []
    for level, (heights, kinds, ncol, cluster, margin) in enumerate(LEVELS):
        assert sum(heights) <= 42
        cells = stack(kinds, heights, ncol, cluster, rng)
        colours = opening(cells, ncol)
        runs = []
        for seed in range(12):
            sim = Sim({(r + 8, c): v for (r, c), v in cells.items()}, ncol, colours, CLEAN, random.Random(seed))
            won = sim.play()
            runs.append((won, sim.shots, sim.score))
        shots = sorted(s for _, s, _ in runs)
        scores = sorted(sc for _, _, sc in runs)
        need = statistics.median(shots)
        balls = int(round(need * margin + 2))
        bubbles = len(cells)
        # One star for finishing at all: every bubble scores at least 10 when cleared or dropped.
        pct1 = round_to(8 * bubbles, 50)
        pct2 = max(pct1 + 100, round_to(0.8 * statistics.median(scores), 50))
        pct3 = max(pct2 + 100, round_to(1.1 * scores[-3] + 30 * (balls - need) * 0.5, 50))
        ids = []
        base = 0
        for k, h in enumerate(heights):
            tid = (level + 1) * 10 + k
            ids.append(str(tid))
            rows = []
            for r in range(base + h - 1, base - 1, -1):
                rows.append([cells.get((r, c), 0) for c in range(10)])
            write("Templet%d.csv" % tid, "Level %d part %d: bubble kind per cell, top line first"
                  % (level + 1, k + 1), ["Col%d" % i for i in range(1, 11)], rows)
            base += h
        gold = 60 + 5 * level
        mode_rows.append([level + 1, "#".join(ids), 10000 + level + 1, balls, pct1, pct2, pct3,
                          gold, 2])
        ball_rows.append([level + 1, "#".join(str(c) for c in colours)])
        print("level %2d rows %2d bubbles %3d colours %d need %5.1f (%d-%d) balls %3d wins %2d "
              "stars %d/%d/%d" % (level + 1, sum(heights), bubbles, ncol, need, shots[0],
                                  shots[-1], balls, sum(w for w, _, _ in runs), pct1, pct2, pct3))
    write("ModeSetSingle.csv", "Normal mode levels: templates bottom first, colours, shots, stars",
          ["Level", "IndexGroupID", "BallList", "Balls", "ScorePct1", "ScorePct2", "ScorePct3",
           "Gold3", "ScorePercent"], mode_rows)
    write("BallList.csv", "Colour lists: the first shots in order, then random among them",
          ["ListId", "ColorList"], ball_rows)


if __name__ == "__main__":
    author()
