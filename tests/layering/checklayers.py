#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a file under src/ includes one on a higher floor, or when files include each
other in a circle. A header and its sources (foo.h, foo.cpp, foo_ui.cpp) count as one unit; a private header
(foo_p.h) holds shared internals of its folder's sources and is no unit of its own."""
import os
import re
import sys

# Lower floors first; a file may include its own floor and those below.
FLOORS = {
    "imaging": 0,
    "platform": 1,
    "core": 2,
    "model": 3,
    "look": 4,
    "compose": 5,
    "tools": 6,
    "text": 6,
    "dialogs": 7,
    "windows": 8,
    "app": 9,
    "cli": 9,
    "main.cpp": 10,
}
SKIPPED = {"resources"}  # build-time helper programs, not part of the program
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def unit_of(rel):
    folder, _, name = rel.rpartition("/")
    stem = name.split(".")[0].split("_")[0]
    return f"{folder}/{stem}" if folder else stem


def main(src):
    problems = []
    graph = {}
    for root, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED)
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            top = rel.split("/")[0]
            if top not in FLOORS:
                problems.append(f"{rel}: folder '{top}' has no floor in checklayers.py")
                continue
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                target = inc
                if "/" not in inc:
                    target = f"{os.path.dirname(rel)}/{inc}".lstrip("/")
                if not os.path.exists(os.path.join(src, target)):
                    continue  # generated (moc) or a library's own header
                ttop = target.split("/")[0]
                if ttop in FLOORS and FLOORS[ttop] > FLOORS[top]:
                    problems.append(f"{rel}: includes {target} from a higher floor")
                if target.endswith("_p.h") or rel.endswith("_p.h"):
                    continue
                if unit_of(target) != unit_of(rel):
                    graph.setdefault(unit_of(rel), set()).add(unit_of(target))

    # Tarjan's strongly connected components; any with more than one unit is a circle.
    index, low, stack, on_stack, circles = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                circles.append(sorted(part))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    for part in circles:
        problems.append("include circle: " + " <-> ".join(part))

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../src")))
