"""Golden boards: a handful of shipped levels as the level start lays them out, with the group
whose clearing cuts the most bubbles loose, and those bubbles. The game's
tests check the same files with the game's own layout, group search and hanging check, so this
tool's rules and the game's cannot drift apart.

    /usr/bin/python3 tools/levels/golden.py          checks tests/data/golden against res/csv
    /usr/bin/python3 tools/levels/golden.py --write  writes them again (after retuning levels)
"""
import json
import os
import sys

from board import group, held_cells

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CSV = os.path.join(ROOT, "res", "csv")
GOLDEN = os.path.join(ROOT, "tests", "data", "golden")
LEVELS = (0, 5, 12, 25, 38)
FIRST_ROW = 8
ROWS = 50


def read_table(name):
    """Rows of a CSV table as the game reads it: CR LF lines, free text, column names, rows."""
    path = os.path.join(CSV, name)
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\r\n")
    if len(lines) < 2:
        return []
    columns = lines[1].split(",")
    rows = []
    for line in lines[2:]:
        row = {}
        for name_, field in zip(columns, line.split(",")):
            row.setdefault(name_, field)
        rows.append(row)
    return rows


def c_int(text):
    """atoi: leading blanks, a sign and digits; anything else reads as 0."""
    text = text.lstrip()
    digits = ""
    for i, ch in enumerate(text):
        if ch.isdigit() or (i == 0 and ch in "+-"):
            digits += ch
        else:
            break
    try:
        return int(digits)
    except ValueError:
        return 0


def lay_out(level_row, ball_lists):
    """The level's cells {(row, col): kind}, its row count and its colour list."""
    cells, row_count = {}, FIRST_ROW
    for tid in level_row.get("IndexGroupID", "").split("#"):
        lines = read_table("Templet%s.csv" % tid)
        n = len(lines)
        for i in range(n - 1, -1, -1):
            r = row_count + (n - 1 - i)
            if r >= ROWS:
                continue
            for k in range(1, 11):
                kind = c_int(lines[i].get("Col%d" % k, ""))
                if kind:
                    cells[(r, k - 1)] = kind
        row_count = min(row_count + n, ROWS)
    list_row = c_int(level_row.get("BallList", "")) % 10000 - 1
    colours = [c_int(c) for c in ball_lists[list_row].get("ColorList", "").split("#")]
    return cells, row_count, colours


def board_lines(cells, row_count):
    """Top row first; odd rows shifted by one character as they are on screen."""
    out = []
    for r in range(row_count - 1, FIRST_ROW - 1, -1):
        marks = " ".join("%x" % cells[(r, c)] if (r, c) in cells else "." for c in range(10))
        out.append((" " if r % 2 else "") + marks)
    return out


def golden(level):
    levels = read_table("ModeSetSingle.csv")
    cells, row_count, colours = lay_out(levels[level], read_table("BallList.csv"))
    best = None
    for start in sorted(cells):
        cleared = group(start, cells[start], cells)
        rest = {k: v for k, v in cells.items() if k not in cleared}
        held = held_cells(rest, row_count - 1)
        loose = [k for k in rest if k not in held]
        if best is None or len(loose) > len(best[2]):
            best = (start, cleared, loose)
    start, cleared, loose = best
    return {
        "level": level,
        "rowCount": row_count,
        "colorList": colours,
        "board": board_lines(cells, row_count),
        "shotAt": list(start),
        "cleared": sorted([list(k) for k in cleared]),
        "loose": sorted([list(k) for k in loose]),
    }


def text_of(board):
    """One field a line, the board one row a line: readable in a diff."""
    lines = []
    for key, value in board.items():
        if key == "board":
            rows = ",\n".join("  " + json.dumps(row) for row in value)
            lines.append(' "board": [\n%s\n ]' % rows)
        else:
            lines.append(" %s: %s" % (json.dumps(key), json.dumps(value)))
    return "{\n" + ",\n".join(lines) + "\n}\n"


def main():
    write = "--write" in sys.argv[1:]
    os.makedirs(GOLDEN, exist_ok=True)
    stale = []
    for level in LEVELS:
        path = os.path.join(GOLDEN, "level-%02d.json" % level)
        text = text_of(golden(level))
        if write:
            with open(path, "w") as f:
                f.write(text)
        elif not os.path.exists(path) or open(path).read() != text:
            stale.append(path)
    for path in stale:
        print("golden board differs from res/csv: %s" % os.path.relpath(path, ROOT))
    if stale:
        print("after retuning levels, write them again: /usr/bin/python3 tools/levels/golden.py --write")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
