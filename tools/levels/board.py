"""Board rules for authoring levels: the cell grid, neighbours, groups and the hanging rule."""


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
