#!/usr/bin/env python3
"""Checks how the program's sources include each other.

A class is its file pair (X.h with X.cpp and any X_*.cpp that implement
it); class A uses class B when one of A's files includes B.h. Two rules:

1. No circle: no class reaches itself through the classes it uses. A circle
   means neither side can be built, tested or read without the other.
2. Layers: a folder includes headers only from the folders below it. The
   editors' window layers never reach the frame; the frame and the editors
   meet in the child-window contract of window_common.

Usage: include_graph.py SRC_DIR. Every circle, in any folder, is a fault.
Prints every fault and exits 1 on any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# The folders each folder may include from, besides its own.
LAYERS = {
    "common": set(),
    "map_document": {"common"},
    "scenario_document": {"common", "map_document"},
    "cli": {"common", "map_document", "scenario_document"},
    "window_common": {"common", "map_document"},
    "map_editor": {"common", "map_document", "window_common"},
    "scenario_editor": {"common", "map_document", "scenario_document", "window_common"},
    "frame": {"common", "map_document", "window_common", "map_editor"},
    "app": {"common", "map_document", "scenario_document", "window_common", "map_editor",
            "scenario_editor", "frame"},
}


def class_of(name):
    """The class a file belongs to: VX_Map_File.cpp belongs to VX_Map."""
    stem = os.path.splitext(name)[0]
    return stem


def read_sources(src):
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    files[path] = f.read()
    return files


def main():
    src = os.path.abspath(sys.argv[1])
    files = read_sources(src)
    headers = {}
    for path in files:
        if path.endswith(".h"):
            headers.setdefault(os.path.basename(path), []).append(path)
    stems = {class_of(os.path.basename(p)): p for p in files if p.endswith(".h")}

    def owner(path):
        folder = os.path.relpath(os.path.dirname(path), src).split(os.sep)[0]
        stem = class_of(os.path.basename(path))
        # A second source file of a class (VX_Map_File.cpp) belongs to the class.
        while stem not in stems and "_" in stem:
            stem = stem.rsplit("_", 1)[0]
        return folder, stem

    faults = []
    uses = {}
    for path, text in files.items():
        folder, cls = owner(path)
        node = (folder, cls)
        uses.setdefault(node, set())
        for included in INCLUDE.findall(text):
            name = os.path.basename(included)
            found = headers.get(name)
            if not found:
                continue  # a Qt or system header
            same = [p for p in found if os.path.dirname(p) == os.path.dirname(path)]
            target = same[0] if same else found[0]
            tfolder, tcls = owner(target)
            if (tfolder, tcls) != node:
                uses[node].add((tfolder, tcls))
            if tfolder != folder and tfolder not in LAYERS.get(folder, set()):
                faults.append("%s includes %s: %s may not use %s" %
                              (os.path.relpath(path, src), name, folder, tfolder))

    # Strongly connected components (Tarjan): every one with more than one
    # class is a circle.
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]
    circles = []

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(uses.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                circles.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(uses):
        if v not in index:
            visit(v)
    for group in circles:
        faults.append("include circle: " + " <-> ".join("%s/%s" % g for g in group))

    for fault in faults:
        print(fault)
    print("%d classes, %d uses, %d faults" %
          (len(uses), sum(len(u) for u in uses.values()), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
