#!/usr/bin/env python3
"""Checks that the code's folders stack one way, from the #include lines.

framework/: a folder may include only itself and the folders below it (framework/README.md).
Classes/: every folder may include the ones below it and the framework; a header and its
sources count as one class, and cycles of classes that cross folders are listed. Both are
enforced (ENFORCE_CLASSES).

Exits 1 when an enforced rule is broken.
"""

import os
import re
import sys

# Top first: a folder may include the folders of the rows below its own.
FRAMEWORK_STACK = [
    ["platform"],
    ["ui", "audio"],
    ["actions", "anim", "input"],
    ["scene"],
    ["storage"],
    ["base"],
]
CLASSES_STACK = [
    ["App"],
    ["Lobby", "GameScene"],
    ["Popups"],
    ["Data"],
]
ENFORCE_CLASSES = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def ranks(stack):
    return {folder: len(stack) - row for row, folders in enumerate(stack) for folder in folders}


def sources(top):
    found = []
    for folder, _, names in os.walk(os.path.join(ROOT, top)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                found.append(os.path.relpath(os.path.join(folder, name), os.path.join(ROOT, top)))
    return sorted(found)


def includes(top, path):
    with open(os.path.join(ROOT, top, path), encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def folder_of(path):
    return path.split("/")[0] if "/" in path else ""


def check_framework():
    rank = ranks(FRAMEWORK_STACK)
    game = {folder for row in CLASSES_STACK for folder in row}
    faults = []
    for path in sources("framework"):
        folder = folder_of(path)
        if folder not in rank:
            faults.append(f"framework/{path}: folder {folder or '(top)'} has no place in the stack")
            continue
        for number, name in includes("framework", path):
            target = folder_of(name)
            if target in game:
                faults.append(f"framework/{path}:{number}: includes the game's {name}")
            elif target in rank and target != folder and rank[target] >= rank[folder]:
                faults.append(f"framework/{path}:{number}: {folder} includes {name}, "
                              f"but {target} is not below {folder}")
    return faults


def class_of(path, headers):
    """The class a file belongs to: its header, or for a source without one (GameLayerBoard.cpp)
    the header of its folder whose name its own name starts with, the longest such."""
    stem = path.rsplit(".", 1)[0]
    if stem in headers:
        return stem
    folder, name = os.path.split(stem)
    owners = [h for h in headers if os.path.dirname(h) == folder
              and name.startswith(os.path.basename(h))]
    return max(owners, key=len) if owners else stem


def cycles(graph):
    """Every elementary cycle, each once, starting from its least node."""
    found = []
    for start in sorted(graph):
        stack = [(start, [start])]
        while stack:
            node, path = stack.pop()
            for successor in sorted(graph.get(node, ())):
                if successor == start:
                    found.append(path)
                elif successor > start and successor not in path:
                    stack.append((successor, path + [successor]))
    return found


def check_classes():
    rank = ranks(CLASSES_STACK)
    paths = sources("Classes")
    headers = {p[:-2] for p in paths if p.endswith(".h")}
    graph, faults = {}, []
    for path in paths:
        owner = class_of(path, headers)
        folder = folder_of(path)
        for number, name in includes("Classes", path):
            if name[:-2] not in headers:
                continue  # the framework, or a file beside it
            target = class_of(name, headers)
            if target != owner:
                graph.setdefault(owner, set()).add(target)
            to = folder_of(name)
            if folder in rank and to in rank and to != folder and rank[to] >= rank[folder]:
                faults.append(f"Classes/{path}:{number}: {folder} includes {name}, "
                              f"but {to} is not below {folder}")
    across = [c for c in cycles(graph) if len({folder_of(n) for n in c}) > 1]
    for cycle in across:
        faults.append("cycle across folders: " + " -> ".join(cycle + [cycle[0]]))
    return faults


def main():
    failed = False
    for name, check, enforced in (("framework", check_framework, True),
                                  ("Classes", check_classes, ENFORCE_CLASSES)):
        faults = check()
        if not faults:
            print(f"{name}: the folders stack one way")
            continue
        print(f"{name}: {len(faults)} against the stack" + ("" if enforced else " (reported only)"))
        for fault in faults:
            print("  " + fault)
        failed = failed or enforced
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
