#!/usr/bin/env python3
"""Layer check: every #include in src/ must stay in its folder or point to a folder it may use.

Which folder may use which is the library graph in tools/layers.txt, the file CMake also reads
to link each folder's library to the libraries it uses. A file may include headers of its own
folder and of the folders on its folder's line, nothing else (uses are not inherited). Inside
the engine layer (src/platform/) the folders keep their own order, lowest first: a folder may
include the ones before it. The graph itself must be sound: every folder of src/ on it, every
use naming a folder on it, and no cycle. Only the engine layer includes SDL, SQLite or cairo
headers; the game's pictures draw with cairo only through the art kit's header. tests/ and
bench/ sit on top and may include anything.

  tools/check-layers.py [--root DIR] [--graph FILE]
      DIR defaults to the repository root, FILE to DIR/tools/layers.txt

Prints one line per offending include (file:line, the include, the rule) or flaw of the graph
and exits 1 if there is any, 0 otherwise.
"""
import argparse
import os
import re
import sys

# System headers only the engine layer may include.
ENGINE_ONLY_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|cairo\.h|cairo/.*|sqlite3\.h)$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
USES_LINE = re.compile(r"^([a-z][a-z0-9_]*):(.*)$")
ORDER_LINE = re.compile(r"^order\s+([a-z][a-z0-9_]*):(.*)$")


class Graph:
    """The library graph: `uses[folder]` is the list of folders it may use, in file order;
    `orders[folder]` the order of its sub-folders, lowest first."""

    def __init__(self):
        self.uses = {}
        self.orders = {}
        self.problems = []


def read_graph(path):
    graph = Graph()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = f"{path}:{number}"
            m = ORDER_LINE.match(line)
            if m:
                graph.orders.setdefault(m.group(1), []).extend(m.group(2).split())
                continue
            m = USES_LINE.match(line)
            if not m:
                graph.problems.append(f"{where}: not 'folder: uses' nor 'order folder: sub-folders'")
                continue
            folder, uses = m.group(1), m.group(2).split()
            if folder in graph.uses:
                graph.problems.append(f"{where}: {folder} has a second line")
            graph.uses[folder] = uses
    for folder, uses in graph.uses.items():
        for used in uses:
            if used == folder:
                graph.problems.append(f"{path}: {folder} uses itself")
            elif used not in graph.uses:
                graph.problems.append(f"{path}: {folder} uses {used}, which has no line")
    for folder in graph.orders:
        if folder not in graph.uses:
            graph.problems.append(f"{path}: the order of {folder}, which has no line")
    cycle = find_cycle(graph.uses)
    if cycle:
        graph.problems.append(f"{path}: the uses form a cycle: {' -> '.join(cycle)}")
    return graph


def find_cycle(uses):
    """One cycle of the graph as a list of folders that starts and ends with the same one, or
    None. Depth first, in file order, so the same graph always names the same cycle."""
    state = {}  # folder -> 1 while on the path, 2 when done
    path = []

    def visit(folder):
        state[folder] = 1
        path.append(folder)
        for used in uses.get(folder, []):
            if used not in uses:
                continue
            if state.get(used) == 1:
                return path[path.index(used):] + [used]
            if used not in state:
                found = visit(used)
                if found:
                    return found
        path.pop()
        state[folder] = 2
        return None

    for folder in uses:
        if folder not in state:
            found = visit(folder)
            if found:
                return found
    return None


def owner_of(graph, path):
    """(folder, sub-folder) owning `path` (relative to src/), or None if the graph does not know
    it. In an ordered folder a file belongs to the longest sub-folder entry that prefixes its
    path; elsewhere the sub-folder is None."""
    top = path.split("/", 1)[0]
    if top not in graph.uses or "/" not in path:
        return None
    order = graph.orders.get(top)
    if not order:
        return top, None
    best = None
    for sub in order:
        if path.startswith(f"{top}/{sub}/") and (best is None or len(sub) > len(best)):
            best = sub
    return (top, best) if best else None


def check_include(graph, own, target):
    """The rule an include of `target` from a file owned by `own` breaks, or None."""
    other = owner_of(graph, target)
    if other is None:
        return f"{target} is in no folder of tools/layers.txt"
    (folder, sub), (other_folder, other_sub) = own, other
    if other_folder != folder:
        if other_folder in graph.uses[folder]:
            return None
        return f"{folder} may not include {other_folder} (tools/layers.txt does not let it use {other_folder})"
    order = graph.orders.get(folder)
    if not order or sub == other_sub:
        return None
    if order.index(other_sub) > order.index(sub):
        return (f"{folder}/{sub} may not include {folder}/{other_sub} "
                f"(it is above {folder}/{sub} in the order of {folder})")
    return None


def check(root, graph_path=None):
    graph_path = graph_path or os.path.join(root, "tools", "layers.txt")
    graph = read_graph(graph_path)
    problems = list(graph.problems)
    src = os.path.join(root, "src")
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = owner_of(graph, rel)
            if own is None:
                problems.append(f"src/{rel}: the folder is in no layer (give it its place in "
                                "tools/layers.txt and docs/architecture.md)")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    where = f"src/{rel}:{number}: {line.strip()}"
                    if kind == "<":
                        if ENGINE_ONLY_HEADERS.match(target) and not rel.startswith("platform/"):
                            problems.append(f"{where}: only src/platform/ includes {target}")
                        continue
                    broken = check_include(graph, own, target)
                    if broken:
                        problems.append(f"{where}: {broken}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--graph", help="the library graph (default: ROOT/tools/layers.txt)")
    args = parser.parse_args()
    problems = check(args.root, args.graph)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} problem(s) with the library graph or its includes",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
