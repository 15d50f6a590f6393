#!/usr/bin/env python3
"""Layer check: every #include in src/ must point down the layer order or stay in its folder.

The order is the one docs/architecture.md explains, lowest first. A file may include headers of
its own folder and of any folder before it in LAYERS, nothing after it. Only the engine layer
(src/platform/) includes SDL, SQLite or cairo headers; the game's pictures draw with cairo only
through the art kit's header. tests/ and bench/ sit on top and may include anything.

  tools/check-layers.py [--root DIR]      DIR defaults to the repository root

Prints one line per offending include (file:line, the include, the rule) and exits 1 if there
is any, 0 otherwise.
"""
import argparse
import os
import re
import sys

# Lowest first. Each entry is a folder under src/; a file belongs to the longest entry that
# prefixes its path.
LAYERS = [
    # The engine layer, in its own order.
    "platform/math",
    "platform/runtime",
    "platform/time",
    "platform/services",
    "platform/prefs",
    "platform/routines",
    "platform/scene",
    "platform/input",
    "platform/camera",
    "platform/physics",
    "platform/ui",
    "platform/draw",
    "platform/tweens",
    "platform/art",
    "platform/audio",
    "platform/engine",
    "platform/backends",
    # Save access, currencies, catalogue, event bus.
    "core",
    # The game subsystems, in their declared order. A subsystem reaches one above it only
    # through the event bus, a listener list or an interface it declares itself.
    "ads",
    "tutorial",
    "ui",
    "rewards",
    "progression",
    "factory",
    "merge",
    # The game's pictures and sounds, registered into the engine's kits at start-up.
    "art",
    "sound",
    # Boot components, scene builders, the runner.
    "app",
    "scenes",
    "cli",
]

# System headers only the engine layer may include.
ENGINE_ONLY_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|cairo\.h|cairo/.*|sqlite3\.h)$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The index of the layer owning `path` (relative to src/), or None."""
    best, best_len = None, -1
    for i, folder in enumerate(LAYERS):
        if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
            best, best_len = i, len(folder)
    return best


def check(root):
    src = os.path.join(root, "src")
    problems = []
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                problems.append(f"src/{rel}: the folder is in no layer (add it to tools/check-layers.py "
                                "and docs/architecture.md)")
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
                    other = layer_of(target)
                    if other is None:
                        problems.append(f"{where}: {target} is in no layer")
                    elif other > own:
                        problems.append(f"{where}: {LAYERS[own]} may not include {LAYERS[other]} "
                                        f"(it is above {LAYERS[own]} in the layer order)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    problems = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
