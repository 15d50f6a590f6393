#!/usr/bin/env python3
# Kill trials: plays the real game headless with a script of value-moving actions (two
# purchases, a merge, a sale, a merge that reaches a milestone level), kills it with SIGKILL at a
# random moment, starts it again on the same save and checks from the save that no value was
# paid twice and none was lost. See docs/kill-trials.md.
#
# What is compared: the uninterrupted game is played once for every prefix of the script (no
# action, the first action, the first two, ...), each followed by the same restart, and each
# leaves a value record: cash, gems, player level and experience, experience still in flight,
# held level-up gems, the machine's board as a multiset of tiers, and the purchase counts. A
# killed and restarted trial must leave exactly one of those records: every action either
# happened whole or not at all. The gems are also checked against the level reached (3 per
# milestone level passed), and nothing may be left held or in flight after the restart's
# orderly quit.
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

NOW = "2026-12-23T10:00:00"
GAME_SEED = "7"
START_LEVEL = 4

SCRIPT = [  # (game second, lines) per action
    ("3.5 tap MergeIron", []),
    ("4.5 tap MergeView/DirectBuy", ["buy"]),
    ("5.0 tap MergeView/DirectBuy", ["buy"]),
    ("5.5 press MergeIron/Slot 0\n5.7 move MergeIron/Slot 1\n5.9 release MergeIron/Slot 1", ["merge"]),
    ("6.5 press MergeIron/Slot 6\n6.7 move MergeIron/Bin\n6.9 release MergeIron/Bin", ["sale"]),
    ("7.5 press MergeIron/Slot 2\n7.7 move MergeIron/Slot 3\n7.9 release MergeIron/Slot 3",
     ["merge", "level-up"]),
]
# Four tier-2 items (two merges), two tier-3, one tier-1 to sell; tiers 0-4 already discovered
# (no new-item panel); level 4, 21 XP short of level 5 (the second merge reaches it).
SEED_SQL = """
update prefs set value='03030303040402' || substr(value,15) where key='player_merge_0';
update prefs set value=4 where key='player_merge_0_level';
update prefs set value='11111' || substr(value,6) where key='player_item_discovered_0';
update prefs set value=4 where key='player_level';
update prefs set value=300 where key='player_xp';
update prefs set value=1000000.0 where key='currency_money';
"""
PLAY_SECONDS = "12"
RESTART_SECONDS = "4"


def env():
    e = dict(os.environ)
    e.update(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return e


def run(exe, save, seconds, script=None, wait=True):
    args = [exe, "--headless", "--seconds", seconds, "--save-dir", save, "--seed", GAME_SEED,
            "--now", NOW]
    if script:
        args += ["--script", script]
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env())
    if wait:
        p.wait()
    return p


def fresh_save(exe, folder):
    # The save a player has right after the intro, written by the game itself.
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run([exe, "--new-save-past-intro", folder, "--seed", GAME_SEED, "--now", NOW],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env(), check=True)
    db = sqlite3.connect(os.path.join(folder, "save.db"))
    db.executescript(SEED_SQL)
    db.commit()
    db.close()


def write_script(path, actions):
    with open(path, "w") as f:
        for line, _ in SCRIPT[:actions]:
            f.write(line + "\n")


def read_save(folder):
    db = sqlite3.connect(os.path.join(folder, "save.db"))
    rows = dict(db.execute("select key, value from prefs").fetchall())
    db.close()
    return rows


def record(rows):
    board = rows.get("player_merge_0", "")
    tiers = sorted(int(board[i:i + 2]) - 1 for i in range(0, len(board) - 1, 2)
                   if board[i:i + 2].isdigit() and board[i:i + 2] != "00")
    num = lambda k: float(rows[k]) if k in rows and rows[k] not in (None, "") else 0.0
    return (round(num("currency_money"), 2), num("currency_gems"), int(num("player_level")),
            int(num("player_xp")), int(num("player_xp_in_flight")), num("levelup_gems_held"),
            tuple(tiers), int(num("player_merge_bought_index")),
            rows.get("player_merge_0_boughtIndex", ""))


def milestone_gems(level):
    return 3 * sum(1 for l in range(START_LEVEL + 1, level + 1) if l % 10 in (0, 3, 5))


def ledger_faults(rec):
    cash, gems, level, xp, flying, held, tiers, bought, counts = rec
    faults = []
    if gems != milestone_gems(level):
        faults.append(f"gems {gems:g} at level {level}, the milestones give {milestone_gems(level)}")
    if flying:
        faults.append(f"{flying} XP still in flight after an orderly quit")
    if held:
        faults.append(f"{held:g} level-up gems still held after an orderly quit")
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("exe")
    ap.add_argument("--trials", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="/tmp/mm-kill-trials")
    a = ap.parse_args()
    exe = os.path.realpath(a.exe)
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    base = os.path.join(a.work, "base")
    fresh_save(exe, base)

    # The uninterrupted game after each prefix of the script, with the same restart.
    allowed = {}
    durations = []
    for k in range(len(SCRIPT) + 1):
        save = os.path.join(a.work, f"prefix-{k}")
        shutil.copytree(base, save)
        script = os.path.join(a.work, f"prefix-{k}.txt")
        write_script(script, k)
        start = time.monotonic()
        run(exe, save, PLAY_SECONDS, script)
        durations.append(time.monotonic() - start)
        run(exe, save, RESTART_SECONDS)
        rec = record(read_save(save))
        for f in ledger_faults(rec):
            print(f"prefix {k}: the uninterrupted game breaks the ledger: {f}")
            return 2
        allowed.setdefault(rec, k)
    if len(allowed) != len(SCRIPT) + 1 - 1:  # the first action (opening the view) moves nothing
        print(f"the prefixes give {len(allowed)} distinct records: the script did not play as planned")
        for rec, k in sorted(allowed.items(), key=lambda x: x[1]):
            print(f"  prefix {k}: {rec}")
        return 2
    full = os.path.join(a.work, "full.txt")
    write_script(full, len(SCRIPT))
    # The process spends most of its wall time starting up; the actions come within a few
    # milliseconds after it. The kill moment is drawn over the whole run, but four draws in
    # five fall on the actions: from a run that stops just before the first action to a bit
    # past the last one (game time passes at an even pace once the game is up).
    def wall(seconds):
        times = []
        for _ in range(5):
            save = os.path.join(a.work, "timing")
            shutil.rmtree(save, ignore_errors=True)
            shutil.copytree(base, save)
            start = time.monotonic()
            run(exe, save, seconds, full)
            times.append(time.monotonic() - start)
        return sorted(times)[2]
    before_actions = wall("4.4")
    span = max(wall(PLAY_SECONDS), before_actions)

    rng = random.Random(a.seed)
    failures = 0
    killed = 0
    reached = {}
    for i in range(a.trials):
        if rng.random() < 0.8:
            delay = rng.uniform(before_actions * 0.95,
                                before_actions + (span - before_actions) * 0.6)
        else:
            delay = rng.uniform(0, span * 1.1)
        save = os.path.join(a.work, "trial")
        shutil.rmtree(save, ignore_errors=True)
        shutil.copytree(base, save)
        p = run(exe, save, PLAY_SECONDS, full, wait=False)
        time.sleep(delay)
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            killed += 1
        p.wait()
        run(exe, save, RESTART_SECONDS)
        rec = record(read_save(save))
        faults = ledger_faults(rec)
        if rec not in allowed:
            faults.append("a value record no uninterrupted prefix leaves")
        if faults:
            failures += 1
            print(f"trial {i}: kill after {delay * 1000:.1f} ms: " + "; ".join(faults))
            print(f"  record {rec}")
        else:
            k = allowed[rec]
            reached[k] = reached.get(k, 0) + 1
    print(f"{a.trials} trials (seed {a.seed}), {killed} killed by SIGKILL; a run takes "
          f"{span * 1000:.1f} ms, its actions start after {before_actions * 1000:.1f} ms")
    print("actions kept whole: " + ", ".join(f"{reached.get(k, 0)} after {k}"
                                               for k in sorted(allowed.values())))
    print(f"{a.trials - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
