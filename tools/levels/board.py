"""Board model for authoring levels: shapes, colours, the hanging rule and a greedy play bot."""
import math
import random

ROW_PITCH = 30 * math.sqrt(3)


def width(r):
    return 10 if r % 2 == 0 else 9


def neighbours(r, c):
    s = r % 2
    return [(r + 1, c + s - 1), (r + 1, c + s), (r, c + 1), (r - 1, c + s), (r - 1, c + s - 1),
            (r, c - 1)]


def group(start, colour, cells):
    """The cells of `colour` reachable from `start` through neighbours of that colour."""
    seen, stack = {start}, [start]
    while stack:
        cur = stack.pop()
        for n in neighbours(*cur):
            if n not in seen and cells.get(n) == colour:
                seen.add(n)
                stack.append(n)
    return seen


def playable(r, c, rows=50):
    return 0 <= r < rows and 0 <= c < width(r)


def held_cells(cells, top):
    """The hanging rule of the game: from the top row, sideways and down only."""
    held = {(top, c) for c in range(10) if (top, c) in cells}
    for r in range(top, 0, -1):
        s = r % 2
        for order in (range(10), range(9, -1, -1)):
            for c in order:
                if (r, c) not in held:
                    continue
                side = c + 1 if order.start == 0 else c - 1
                for n in [(r, side), (r - 1, c - 1 + s), (r - 1, c + s)]:
                    if n in cells:
                        held.add(n)
    return held


def centre(r, c, base):
    x = 60 * c + (80 if r % 2 else 50)
    return x, base + 30 + r * ROW_PITCH


class Sim:
    """Plays a board greedily: the best reachable clear, else the best build-up."""

    def __init__(self, cells, colours, colour_list, clean_scores, rng):
        self.cells = dict(cells)
        self.top = max(r for r, _ in cells)
        self.list = colour_list
        self.distinct = list(dict.fromkeys(colour_list))
        self.index = 0
        self.rng = rng
        self.clean = clean_scores
        self.score = 0.0
        self.shots = 0
        self.squad = 0
        self.cleared = 0
        self.dropped = 0

    def next_colour(self):
        if self.index < len(self.list):
            c = self.list[self.index]
        else:
            c = self.distinct[self.rng.randrange(len(self.distinct))]
        self.index += 1
        return c

    def base(self):
        # The board scrolls so its lowest bubble sits near screen row 8 (y 572).
        low = min(r for r, _ in self.cells)
        return 127 + (8 - low) * ROW_PITCH if low > 8 else 127

    def reachable(self, base):
        sx, sy = 320, 155
        cand = set()
        for (r, c) in self.cells:
            for n in neighbours(r, c):
                if playable(*n) and n not in self.cells and n[0] >= 1:
                    cand.add(n)
        out = []
        pts = [centre(r, c, base) for (r, c) in self.cells]
        for n in cand:
            tx, ty = centre(*n, base)
            if ty < 340 + 30 or ty > 1136 - 80:
                continue  # too low to keep, or above the screen
            for mx in (tx, 160 - tx, 1120 - tx):  # straight, off the left or the right wall
                if self.clear_path(sx, sy, mx, ty, pts, n, base):
                    out.append(n)
                    break
        return out

    @staticmethod
    def clear_path(sx, sy, tx, ty, pts, target, base):
        dx, dy = tx - sx, ty - sy
        length = math.hypot(dx, dy)
        if length == 0:
            return False
        ux, uy = dx / length, dy / length
        for (px, py) in pts:
            # Mirror the board for a bounced path: test against the reflected bubble too.
            for qx in (px, 160 - px, 1120 - px):
                t = (qx - sx) * ux + (py - sy) * uy
                if t <= 0 or t >= length - 40:
                    continue
                if abs((qx - sx) * uy - (py - sy) * ux) < 52:
                    return False
        return True

    def evaluate(self, cell, colour):
        cells = dict(self.cells)
        cells[cell] = colour
        g = group(cell, colour, cells)
        if len(g) < 3:
            same = sum(1 for n in neighbours(*cell) if cells.get(n) == colour)
            return (0, same - 0.01 * (40 - cell[0]), None)
        for k in g:
            del cells[k]
        held = held_cells(cells, self.top)
        drops = [k for k in cells if k not in held]
        return (len(g) + 1.5 * len(drops), 0, (g, drops))

    def fall_score(self, count):
        # Measured in the stage with the shipped physics: a falling bubble lands for about 17 on
        # average and touches about half a member per member present, for about 55 a touch.
        return count * (17 + 0.5 * self.squad * 55)

    def play(self, max_shots=400):
        shoot, wait = self.next_colour(), self.next_colour()
        while self.shots < max_shots:
            held = held_cells(self.cells, self.top)
            if len(held) <= 5:
                self.score += self.fall_score(len(self.cells))
                self.dropped += len(self.cells)
                return True
            base = self.base()
            targets = self.reachable(base)
            if not targets:
                return False
            best = None
            for colour, swap in ((shoot, False), (wait, True)):
                for t in targets:
                    value = self.evaluate(t, colour) + (swap, colour, t)
                    key = (value[0], value[1] - (0.2 if swap else 0))
                    if best is None or key > best[0]:
                        best = (key, value)
            _, (gain, _, result, swap, colour, cell) = best
            if swap:
                shoot, wait = wait, shoot
            self.shots += 1
            self.cells[cell] = colour
            if result:
                g, drops = result
                n = len(g)
                s = self.clean[min(n, len(self.clean)) - 1]
                self.score += n * s
                for k in g:
                    del self.cells[k]
                for k in drops:
                    del self.cells[k]
                self.cleared += n
                self.dropped += len(drops)
                self.score += self.fall_score(len(drops))
                self.squad = min(4, self.squad + 1)
            else:
                self.squad = max(0, self.squad - 1)
            shoot, wait = wait, self.next_colour()
        return False
