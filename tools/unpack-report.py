#!/usr/bin/env python3
"""Takes a problem report apart: the start-up save into OUT/save/, the recording into
OUT/recording.txt, the state dump into OUT/state.json, the error log into OUT/error.log; then
prints the command that replays the recording (see docs/bug-reports.md).
Usage: tools/unpack-report.py REPORT.json OUT"""
import base64
import json
import os
import sys


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        report = json.load(f)
    out = sys.argv[2]
    os.makedirs(os.path.join(out, "save"), exist_ok=True)
    for name, data in report.get("startSave", {}).items():
        if "/" in name or name.startswith("."):
            continue
        with open(os.path.join(out, "save", name), "wb") as f:
            f.write(base64.b64decode(data))
    with open(os.path.join(out, "recording.txt"), "w", encoding="utf-8") as f:
        f.write(report.get("recording", ""))
    with open(os.path.join(out, "state.json"), "w", encoding="utf-8") as f:
        json.dump(report.get("state"), f, indent=2)
        f.write("\n")
    with open(os.path.join(out, "error.log"), "w", encoding="utf-8") as f:
        f.write(report.get("errorLog", ""))
    command = report.get("replay", {}).get("command", "")
    command = command.replace("--save-dir DIR", "--save-dir " + os.path.join(out, "save"))
    command = command.replace("--script recording.txt",
                              "--script " + os.path.join(out, "recording.txt"))
    print(command)
    return 0


if __name__ == "__main__":
    sys.exit(main())
