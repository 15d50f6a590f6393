#!/usr/bin/env python3
"""The layer check fails on an include its folder's line in the library graph does not allow, on
an upward include inside the engine layer and on a graph with a cycle, and names the line; it
passes a tree whose includes all follow the graph, and the real graph rejects a real bad use."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check-layers.py")
REAL_GRAPH = os.path.join(HERE, "..", "..", "tools", "layers.txt")

GRAPH = """# a small graph of the same shape as the real one
platform:
core: platform
progression: core platform
factory: progression core platform
merge: factory core platform   # not progression, though factory uses it
cli: merge factory progression core platform
order platform: time scene engine
"""


def run(tree, graph=GRAPH):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        graph_path = os.path.join(root, "tools", "layers.txt")
        os.makedirs(os.path.dirname(graph_path))
        with open(graph_path, "w") as f:
            f.write(graph)
        done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True,
                              text=True)
        return done.returncode, done.stdout


def expect(what, ok, tree, must_print=(), graph=GRAPH):
    code, out = run(tree, graph)
    failures = []
    if (code == 0) != ok:
        failures.append(f"{what}: exit {code}, wanted {'0' if ok else '1'}\n{out}")
    for text in must_print:
        if text not in out:
            failures.append(f"{what}: output lacks {text!r}\n{out}")
    return failures


GOOD = {
    "platform/time/Time.h": "#pragma once\n",
    "platform/scene/Scene.h": '#include "platform/time/Time.h"\n',
    "core/SaveData.h": '#include "platform/scene/Scene.h"\n',
    "factory/Belt.h": '#include "core/SaveData.h"\n#include "progression/PlayerStats.h"\n',
    "merge/MergeMachine.h": '#include "core/SaveData.h"\n#include "factory/Belt.h"\n',
    "progression/PlayerStats.h": '#include "core/SaveData.h"\n',
    "cli/main.cpp": '#include "merge/MergeMachine.h"\n#include <vector>\n',
}

failures = []
failures += expect("includes that follow the graph", True, GOOD)
failures += expect("core reaching up into a subsystem", False,
                   dict(GOOD, **{"core/Currency.cpp": '#include "core/SaveData.h"\n'
                                                      '#include "merge/MergeMachine.h"\n'}),
                   ["src/core/Currency.cpp:2: #include \"merge/MergeMachine.h\"",
                    "core may not include merge"])
failures += expect("a subsystem reaching one it does not use", False,
                   dict(GOOD, **{"progression/Income.cpp": '#include "factory/Belt.h"\n'}),
                   ["src/progression/Income.cpp:1:", "progression may not include factory"])
# merge uses factory and factory uses progression, yet merge itself does not use progression.
failures += expect("a subsystem reaching one only a subsystem it uses may use", False,
                   dict(GOOD, **{"merge/Item.cpp": '#include "progression/PlayerStats.h"\n'}),
                   ["src/merge/Item.cpp:1:", "merge may not include progression"])
failures += expect("an engine folder reaching up into the engine", False,
                   dict(GOOD, **{"platform/time/Time.cpp": '#include "platform/engine/Engine.h"\n'}),
                   ["platform/time may not include platform/engine"])
failures += expect("game code including SDL", False,
                   dict(GOOD, **{"merge/Board.cpp": "#include <SDL.h>\n"}),
                   ["src/merge/Board.cpp:1: #include <SDL.h>", "only src/platform/ includes SDL.h"])
failures += expect("a folder in no layer", False, dict(GOOD, **{"gadgets/Thing.cpp": "\n"}),
                   ["src/gadgets/Thing.cpp: the folder is in no layer"])
failures += expect("an engine folder outside the engine's order", False,
                   dict(GOOD, **{"platform/net/Socket.cpp": "\n"}),
                   ["src/platform/net/Socket.cpp: the folder is in no layer"])
failures += expect("a graph with a cycle", False, GOOD,
                   ["the uses form a cycle: progression -> factory -> progression"],
                   graph=GRAPH.replace("progression: core", "progression: factory core"))
failures += expect("a graph using a folder it does not list", False, GOOD,
                   ["merge uses ads, which has no line"],
                   graph=GRAPH.replace("merge: factory", "merge: ads factory"))
with open(REAL_GRAPH) as f:
    real = f.read()
failures += expect("the real graph: the tutorial reaching into the merge board", False,
                   {"core/Currency.h": "\n", "merge/Item.h": "\n", "platform/math/Vec.h": "\n",
                    "tutorial/TutorialGuide.cpp": '#include "platform/math/Vec.h"\n'
                                                  '#include "merge/Item.h"\n'},
                   ["src/tutorial/TutorialGuide.cpp:2:", "tutorial may not include merge"],
                   graph=real)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
