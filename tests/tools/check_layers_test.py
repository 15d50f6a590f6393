#!/usr/bin/env python3
"""The layer check fails on a deliberately upward or sideways include and names the line, and
passes a tree whose includes all point down."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                     "check-layers.py")


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True,
                              text=True)
        return done.returncode, done.stdout


def expect(what, ok, tree, must_print=()):
    code, out = run(tree)
    failures = []
    if (code == 0) != ok:
        failures.append(f"{what}: exit {code}, wanted {'0' if ok else '1'}\n{out}")
    for text in must_print:
        if text not in out:
            failures.append(f"{what}: output lacks {text!r}\n{out}")
    return failures


GOOD = {
    "platform/scene/Scene.h": "#pragma once\n",
    "core/SaveData.h": '#include "platform/scene/Scene.h"\n',
    "merge/MergeMachine.h": '#include "core/SaveData.h"\n#include "progression/PlayerStats.h"\n',
    "progression/PlayerStats.h": '#include "core/SaveData.h"\n',
    "cli/main.cpp": '#include "merge/MergeMachine.h"\n#include <vector>\n',
}

failures = []
failures += expect("downward includes", True, GOOD)
failures += expect("core reaching up into a subsystem", False,
                   dict(GOOD, **{"core/Currency.cpp": '#include "core/SaveData.h"\n'
                                                      '#include "rewards/QuestManager.h"\n'}),
                   ["src/core/Currency.cpp:2: #include \"rewards/QuestManager.h\"",
                    "core may not include rewards"])
failures += expect("a subsystem reaching sideways against the order", False,
                   dict(GOOD, **{"progression/Income.cpp": '#include "merge/MergeMachine.h"\n'}),
                   ["src/progression/Income.cpp:1:", "progression may not include merge"])
failures += expect("an engine folder reaching up into the engine", False,
                   dict(GOOD, **{"platform/time/Time.cpp": '#include "platform/engine/Engine.h"\n'}),
                   ["platform/time may not include platform/engine"])
failures += expect("game code including SDL", False,
                   dict(GOOD, **{"merge/Board.cpp": "#include <SDL.h>\n"}),
                   ["src/merge/Board.cpp:1: #include <SDL.h>", "only src/platform/ includes SDL.h"])
failures += expect("a folder in no layer", False, dict(GOOD, **{"gadgets/Thing.cpp": "\n"}),
                   ["src/gadgets/Thing.cpp: the folder is in no layer"])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
