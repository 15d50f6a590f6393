#!/usr/bin/env python3
"""Merge Mill economy model.

Three jobs, one file:

  design    writes assets/itemData10.json and assets/balancing.json from the design formulas
            below (names, the three numbers of every tier, price curves, store prices, weights,
            unlock levels). Run it after changing a formula; hand edits to the JSON are fine too,
            the game and the simulation read the JSON, not this file.
  embed     writes src/core/GameDataDefaults.cpp: the shipped JSON texts compiled into the game,
            so that it works without its data folder. A test checks that the copy matches.
  simulate  plays a new player through the shipped JSON on a regular schedule and prints the
            pacing table of docs/economy.md.

Only the standard library is used.
"""
import json
import math
import os
import random
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ITEM_FILE = os.path.join(ROOT, "assets", "itemData10.json")
BALANCING_FILE = os.path.join(ROOT, "assets", "balancing.json")
EMBED_FILE = os.path.join(ROOT, "src", "core", "GameDataDefaults.cpp")

MATERIALS = ["Iron", "Copper", "Gold", "Diamond"]
TIERS = [26, 26, 26, 26]

# ---------------------------------------------------------------------------------------------
# Names. One object per tier; the pictures (item/<material>/<tier>) share the shapes across
# materials, so the names follow the shapes: ore, nuggets, ingots, plates, parts, tools, machines,
# robots, treasures, the relic. Diamond's chain is one shorter: it goes from the sceptre straight
# to its relic.
NAMES = [
    ["Iron Ore", "Iron Nuggets", "Iron Ingot", "Ingot Stack", "Riveted Plate", "Bolt and Nut",
     "Steel Spring", "Iron Gear", "Gear Pair", "Steam Valve", "Iron Wrench", "Forge Hammer",
     "Iron Pickaxe", "Miner's Lantern", "Iron Key", "Iron Shield", "Pocket Watch",
     "Steam Engine", "Robot Arm", "Iron Robot", "Iron Rocket", "Iron Trophy", "Iron Crown",
     "Iron Sceptre", "Iron Chest", "Ancient Iron Relic"],
    ["Copper Ore", "Copper Nuggets", "Copper Ingot", "Copper Bars", "Copper Sheet",
     "Copper Bolt", "Copper Coil", "Copper Gear", "Copper Gearing", "Copper Valve",
     "Copper Wrench", "Copper Mallet", "Copper Pickaxe", "Copper Lamp", "Copper Key",
     "Copper Shield", "Copper Clock", "Copper Dynamo", "Copper Robot Arm", "Copper Robot",
     "Copper Rocket", "Copper Trophy", "Copper Crown", "Copper Sceptre", "Copper Chest",
     "Copper Relic"],
    ["Gold Ore", "Gold Nuggets", "Gold Ingot", "Gold Bullion", "Gold Plate", "Gilded Bolt",
     "Gold Wire Coil", "Gold Gear", "Gold Gearwork", "Gilded Valve", "Gold Wrench",
     "Gold Hammer", "Gold Pickaxe", "Gold Lantern", "Golden Key", "Golden Shield",
     "Gold Watch", "Golden Engine", "Golden Robot Arm", "Golden Robot", "Golden Rocket",
     "Golden Trophy", "Golden Crown", "Golden Sceptre", "Treasure Chest", "Golden Relic"],
    ["Rough Diamond", "Crystal Cluster", "Cut Diamond", "Diamond Trio", "Crystal Pane",
     "Diamond Bolt", "Crystal Coil", "Diamond Gear", "Diamond Gearing", "Crystal Valve",
     "Diamond Wrench", "Diamond Hammer", "Diamond Pickaxe", "Crystal Lantern", "Diamond Key",
     "Diamond Shield", "Diamond Watch", "Diamond Engine", "Diamond Robot Arm",
     "Diamond Robot", "Diamond Rocket", "Diamond Trophy", "Diamond Crown", "Diamond Sceptre",
     "Crystal Chest", "Eternal Diamond"],
]

# ---------------------------------------------------------------------------------------------
# Design formulas (see docs/economy.md for the reasoning).
#
# Income of one production slot holding tier t of material m, in cash per second:
#     rate(m, t) = R0 * K[m] * G ** t
# Production time grows gently, so higher tiers make fewer, dearer goods:
#     productionRate(m, t) = P0[m] * PG ** t               (seconds per good)
#     sellPrice(m, t)      = rate(m, t) * productionRate   (cash per good)
# Buying an item costs a number of seconds of the income that the player has when that tier is
# what the shop sells, and dearer up the chain (H > 1):
#     basePrice(m, t)      = BETA * rate(m, t) * H ** t
R0 = 0.5
G = 2.05
K = [1.0, 25.0, 2.0e3, 1.0e5]
P0 = [4.0, 5.0, 6.0, 8.0]
PG = 1.075
BETA = [7000.0, 10500.0, 14000.0, 18700.0]
H = 1.15

PRICE_CURVES = [1.1, 1.1, 1.1, 1.1]
START_PRICE_CURVES = [1.25, 1.25, 1.25, 1.25]
EXTRACTOR_PRESTIGE = 1.005
LEVEL_REQUIREMENTS = [1, 4, 17, 22]
# Weight of each machine's dearest direct buy in the typical purchase price, by the number of
# machines unlocked (1..4). The newest machine carries the factory's income, so it counts most.
WEIGHTS = [
    [1, 0, 0, 0],
    [1, 3, 0, 0],
    [1, 2, 6, 0],
    [1, 2, 4, 10],
]
# Loading arms: price of the first level and growth per level, per line.
INSERTER_BASE = [400.0 * k for k in K]
INSERTER_SLOPE = [1.12, 1.12, 1.12, 1.12]
# Gem price of the two shop cards just below the top tiers (by tier).
GEM_BASE = 10
GEM_STEP = 2


def sig(x, digits=3):
    """Rounds to `digits` significant figures, keeping small values readable."""
    if x == 0:
        return 0
    e = math.floor(math.log10(abs(x)))
    q = 10 ** (e - digits + 1)
    v = round(x / q) * q
    if v >= 100 and float(v).is_integer():
        return int(v)
    return float(f"{v:.{max(0, digits - 1 - e)}f}")


def design_catalogue():
    rows = []
    for m in range(4):
        for t in range(TIERS[m]):
            rate = R0 * K[m] * G ** t
            prod = round(P0[m] * PG ** t, 1)
            sell = sig(rate * prod)
            base = sig(BETA[m] * rate * H ** t)
            rows.append({"name": NAMES[m][t], "basePrice": base, "sellPrice": sell,
                         "productionRate": prod})
    return rows


def design_store_prices():
    # 40 store levels, each +0.5 % on every sale. The first comes within the first hour, then
    # each costs 2.9 times the last, about as fast as the income grows in the first two weeks
    # (level 24 by the first prestige); the last sixteen grow by 1.6 and are for the months after.
    return [sig(25000 * 2.9 ** min(i, 23) * 1.6 ** max(0, i - 23)) for i in range(40)]


def design_balancing():
    b = {
        "machinePriceCurves": PRICE_CURVES,
        "machineStartPriceCurves": START_PRICE_CURVES,
        "priceArray": design_store_prices(),
        "extractorPrestige": EXTRACTOR_PRESTIGE,
    }
    for m, word in enumerate(["iron", "copper", "gold", "diamond"]):
        for count in range(1, 5):
            b[f"{word}Weight{count}"] = WEIGHTS[count - 1][m]
    b["levelRequirements"] = LEVEL_REQUIREMENTS
    b["inserterBasePrices"] = INSERTER_BASE
    b["inserterPriceSlopes"] = INSERTER_SLOPE
    b["shopGemPrices"] = [GEM_BASE + GEM_STEP * t for t in range(26)]
    return b


def write_json(path, data):
    text = json.dumps(data, indent=1, ensure_ascii=False)
    # One catalogue row per line keeps the file readable and its diffs small.
    if isinstance(data, list):
        text = "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in data) + "\n]"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def cmd_design():
    write_json(ITEM_FILE, design_catalogue())
    b = design_balancing()
    text = "{\n" + ",\n".join(f'  "{k}": {json.dumps(v)}' for k, v in b.items()) + "\n}\n"
    with open(BALANCING_FILE, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", ITEM_FILE, "and", BALANCING_FILE)


# ---------------------------------------------------------------------------------------------
# Embedding.
def cmd_embed():
    with open(ITEM_FILE, encoding="utf-8") as f:
        items = f.read()
    with open(BALANCING_FILE, encoding="utf-8") as f:
        balancing = f.read()
    for text in (items, balancing):
        if ')json"' in text:
            sys.exit("the data contains the raw-string terminator")
    out = f"""// Generated by tools/economy_model.py embed from assets/itemData10.json and
// assets/balancing.json: the shipped data, compiled in, so that the game has its catalogue and
// balancing before (and without) reading its data folder. Do not edit; edit the JSON and run
// `python3 tools/economy_model.py embed`. A test checks that this copy matches the files.
#include "core/GameDataDefaults.h"

namespace mm {{

const char* BuiltInItemDataJson() {{
  return R"json({items})json";
}}

const char* BuiltInBalancingJson() {{
  return R"json({balancing})json";
}}

}}  // namespace mm
"""
    with open(EMBED_FILE, "w", encoding="utf-8") as f:
        f.write(out)
    print("wrote", EMBED_FILE)


# ---------------------------------------------------------------------------------------------
# Simulation.
def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def xp_for_level(level):
    return int(f32(f32(f32(1.22) ** level) * 100.0)) + 25 * level


def merge_xp(tier):
    return int(f32(tier * 2.5 + 5))


def direct_buy_index(level):
    if 5 <= level <= 8:
        t = level - 5
    elif level in (9, 10):
        t = level - 6
    elif level in (11, 12):
        t = level - 7
    else:
        t = level - 8
    return max(0, min(t, 24))


EXTRACTOR_BASE = [1000.0, 20000.0, 500000.0, 2000000.0]
PRESTIGE_COST = [5e10, 1e13, 1e16, 1e19]
BELT_WAYPOINTS = 12       # items a belt pre-fills after an absence (assumed belt length)
SECOND_SLOT_LEVEL = 3     # machine level that opens the second ordinary production slot
SPEND_EVERY = 10          # active seconds between two shopping rounds
HORIZON = 9000.0          # active seconds over which the player values an extractor level


class Line:
    def __init__(self, m, cat, bal):
        self.m = m
        self.cards = cat[m]
        self.last = len(self.cards) - 1
        # The game counts at least 26 discoverable tiers per material (ItemData), so that
        # Diamond's top tier (24) can raise its machine to the prestige level.
        self.last_index = max(len(self.cards), 26)
        self.ext = 1
        self.ins = 0
        self.counts = [0] * len(self.cards)
        self.disc = [False] * len(self.cards)
        self.disc[0] = True
        self.bought = [0] * 30
        self.curve = bal["machinePriceCurves"][m]
        self.start_curve = bal["machineStartPriceCurves"][m]
        self.ins_base = bal["inserterBasePrices"][m]
        self.ins_slope = bal["inserterPriceSlopes"][m]
        self.mine_clock = 0.0
        self.prestiges = 0
        self.lvl = 0
        self.cache = {}

    def level(self):
        # The highest discovered tier below the last one (the machine level).
        return self.lvl

    def discover(self, t):
        self.disc[t] = True
        if t <= self.last_index - 2:
            self.lvl = max(self.lvl, t)

    def units(self):
        return sum(c * 2 ** t for t, c in enumerate(self.counts))

    def slots(self):
        return 2 + (1 if self.level() >= SECOND_SLOT_LEVEL else 0)

    def producing(self):
        tiers = []
        for t in range(len(self.counts) - 1, -1, -1):
            tiers += [t] * self.counts[t]
            if len(tiers) >= self.slots():
                break
        return tiers[: self.slots()]

    def arm_cycle(self):
        speed = (1.5 + 0.025 * self.ins) * 2.0
        return 2 * 4.166667 / speed

    def income(self, store, ins=None):
        key = (tuple(self.counts), store, self.ins if ins is None else ins, self.prestiges, self.lvl)
        hit = self.cache.get(key)
        if hit is None:
            if len(self.cache) > 5000:
                self.cache.clear()
            hit = self.cache[key] = self.income_uncached(store, ins)
        return hit

    def income_uncached(self, store, ins=None):
        tiers = self.producing()
        if not tiers:
            return 0.0
        if ins is None:
            ins = self.ins
        speed = (1.5 + 0.025 * ins) * 2.0
        cap = 1.0 / (2 * 4.166667 / speed)
        rate = sum(1.0 / self.cards[t]["productionRate"] for t in tiers)
        share = min(1.0, cap / rate)
        value = sum(self.cards[t]["sellPrice"] / self.cards[t]["productionRate"] for t in tiers)
        return value * share * (1 + 0.005 * store) * (1 + 3.1 * self.prestiges)

    def price(self, t):
        curve = self.start_curve if t == 0 else self.curve
        return self.cards[t]["basePrice"] * f32(curve ** self.bought[t])

    def ext_price(self):
        return math.floor(f32(1.015 ** (self.ext + 1)) * EXTRACTOR_BASE[self.m])

    def ins_price(self):
        return self.ins_base * f32(self.ins_slope ** (self.ins - 1))


class Player:
    def __init__(self, cat, bal, seed=7):
        self.rng = random.Random(seed)
        self.bal = bal
        self.lines = [Line(m, cat, bal) for m in range(4)]
        self.cash = 20000.0
        self.gems = 0
        self.level = 1
        self.xp = 0
        self.store = 0
        self.merged_once = False
        self.events = {}
        self.active = 0.0
        self.clock = 0.0
        self.log = []
        self.spent = {"cards": 0.0, "extractors": 0.0, "inserters": 0.0, "store": 0.0}

    def unlocked(self, m):
        return self.level >= self.bal["levelRequirements"][m]

    def mark(self, key):
        if key not in self.events:
            self.events[key] = (self.active, self.clock)

    def give_xp(self, amount):
        need = xp_for_level(self.level) - self.xp
        if amount > need:
            while amount >= 1:
                if amount > need:
                    amount -= need
                    self.level += 1
                    self.xp = 0
                    if self.level % 10 in (0, 3, 5):
                        self.gems += 3
                    need = xp_for_level(self.level)
                else:
                    self.xp += amount
                    amount = 0
        else:
            self.xp += amount
        for m in range(1, 4):
            if self.unlocked(m):
                self.mark(f"unlock{m}")

    def add_item(self, line, t):
        line.counts[t] += 1
        while t < line.last and line.counts[t] >= 2:
            line.counts[t] -= 2
            t += 1
            line.counts[t] += 1
            if not self.merged_once:
                self.merged_once = True
                self.mark("merge")
                self.give_xp(xp_for_level(self.level) + 1 - self.xp)
            else:
                self.give_xp(merge_xp(t))
            line.discover(t)
        if line.level() >= 24:
            self.mark(f"top{line.m}")

    def total_income(self):
        return sum(l.income(self.store) for l in self.lines if self.unlocked(l.m))

    def purchase_price(self):
        entries = []
        count = sum(1 for m in range(4) if self.unlocked(m))
        if count == 0:
            return 0.0
        for l in self.lines:
            if not self.unlocked(l.m):
                continue
            top = 0.0
            for t in range(0, direct_buy_index(l.level()) + 1):
                k = min(l.bought[t], 999)
                top = max(top, l.cards[t]["basePrice"] * f32(l.curve ** k))
            weight = weight_of(self.bal, l.m, count)
            entries += [top] * max(0, weight)
        return sum(entries) / len(entries) if entries else 0.0

    # The player buys, again and again, whatever raises the income most per cash spent, and waits
    # for it when it is not yet affordable. Units (tier-0 equivalents) are valued by how much the
    # line's income grows with them: income ~ units ** log2(G).
    def options(self):
        out = []
        total = self.total_income()
        gamma = math.log2(G)
        horizon = HORIZON
        for l in self.lines:
            if not self.unlocked(l.m):
                continue
            inc = max(l.income(self.store), 1e-9)
            units = max(l.units(), 1)
            per_unit = gamma * inc / units
            lvl = l.level()
            top_card = max(0, lvl - 4) if lvl >= 4 else 0
            for t in range(0, top_card + 1):
                price = l.price(t)
                out.append((per_unit * 2 ** t / price, price, "card", l, t))
            if l.ext < 2500:
                base = l.ext // 100
                gain_units = horizon / 20.0 * 2 ** base * 0.01
                price = l.ext_price()
                out.append((per_unit * gain_units / price, price, "ext", l, 0))
            price = l.ins_price()
            gain = l.income(self.store, l.ins + 1) - l.income(self.store)
            out.append((gain / price, price, "ins", l, 0))
        if self.store < 39:
            price = self.bal["priceArray"][self.store]
            gain = total * 0.005 / (1 + 0.005 * self.store)
            out.append((gain / price, price, "store", None, 0))
        out.sort(key=lambda o: -o[0])
        return out

    def spend(self):
        for _ in range(200):
            opts = self.options()
            if not opts:
                return
            value, price, kind, line, t = opts[0]
            if price > self.cash:
                return
            self.cash -= price
            if kind == "card":
                line.bought[t] += 1
                self.spent["cards"] += price
                self.add_item(line, t)
            elif kind == "ext":
                line.ext += 1
                self.spent["extractors"] += price
            elif kind == "ins":
                line.ins += 1
                self.spent["inserters"] += price
            elif kind == "store":
                self.store += 1
                self.spent["store"] += price

    def spend_gems(self):
        for l in reversed(self.lines):
            if not self.unlocked(l.m):
                continue
            lvl = l.level()
            t = lvl - 2
            if t < 1:
                continue
            price = self.bal["shopGemPrices"][t]
            if self.gems >= price:
                self.gems -= price
                self.add_item(l, t)
            return

    def try_prestige(self):
        for l in self.lines:
            if l.level() >= 24 and self.cash >= PRESTIGE_COST[l.m] * (l.prestiges + 1) + 1:
                self.cash -= PRESTIGE_COST[l.m] * (l.prestiges + 1) + 1
                l.prestiges += 1
                self.mark("prestige")
                self.mark(f"prestige{l.m}")
                l.ext, l.ins = 1, 1
                l.counts = [0] * len(l.counts)
                l.disc = [t == 0 for t in range(len(l.disc))]
                l.lvl = 0
                l.bought = [0] * 30

    def play(self, seconds):
        dt = 1.0
        steps = int(seconds / dt)
        for i in range(steps):
            for l in self.lines:
                if not self.unlocked(l.m):
                    continue
                l.mine_clock += dt
                if l.mine_clock >= 20.0:
                    l.mine_clock = 0.0
                    base = l.ext // 100
                    t = base + (1 if self.rng.randrange(100) < l.ext - 100 * base else 0)
                    self.add_item(l, min(t, l.last))
            self.cash += self.total_income() * dt
            self.active += dt
            self.clock += dt
            if i % SPEND_EVERY == 0:
                self.spend()
                self.spend_gems()
                self.try_prestige()

    def away(self, seconds):
        self.clock += seconds
        t = min(seconds, 7200)
        if seconds > 60:
            self.cash += round(t * (max(self.purchase_price(), 1) * 0.25)) * 1.2 / 250
        for l in self.lines:
            if self.unlocked(l.m) and seconds >= 30:
                for _ in range(min(math.ceil(seconds / 20.0), BELT_WAYPOINTS)):
                    base = l.ext // 100
                    tt = base + (1 if self.rng.randrange(100) < l.ext - 100 * base else 0)
                    self.add_item(l, min(tt, l.last))

    def snapshot(self, label):
        self.log.append((label, self.active, self.clock, self.level,
                         [l.level() if self.unlocked(l.m) else None for l in self.lines],
                         [l.ext if self.unlocked(l.m) else None for l in self.lines],
                         self.total_income(), self.purchase_price(), self.cash, self.store))


def weight_of(bal, m, count):
    word = ["iron", "copper", "gold", "diamond"][m]
    return bal[f"{word}Weight{count}"]


SESSION = 30 * 60
SESSIONS_PER_DAY = 5
DAY_START = 8 * 3600
SESSION_GAP = 3 * 3600


def load():
    with open(ITEM_FILE, encoding="utf-8") as f:
        rows = json.load(f)
    with open(BALANCING_FILE, encoding="utf-8") as f:
        bal = json.load(f)
    offsets = [0, 26, 52, 78]
    cat = [rows[offsets[m]:offsets[m] + TIERS[m]] for m in range(4)]
    return cat, bal


def hms(s):
    s = int(s)
    if s < 3600:
        return f"{s // 60} min {s % 60:02d} s"
    return f"{s // 3600} h {s % 3600 // 60:02d} min"


def day_clock(s):
    d = int(s // 86400)
    rest = s - d * 86400 + DAY_START
    return f"day {d + 1}, {int(rest // 3600):02d}:{int(rest % 3600 // 60):02d}"


def short(x):
    if x is None:
        return "-"
    for unit, v in (("e18", 1e18), ("e15", 1e15), ("T", 1e12), ("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if abs(x) >= v:
            return f"{x / v:.3g}{unit}"
    return f"{x:.3g}"


def cmd_simulate(days=16, seed=7, quiet=False):
    cat, bal = load()
    p = Player(cat, bal, seed)
    for day in range(days):
        for s in range(SESSIONS_PER_DAY):
            p.play(SESSION)
            p.snapshot(f"d{day + 1}s{s + 1}")
            gap = SESSION_GAP - SESSION if s < SESSIONS_PER_DAY - 1 else \
                86400 - (SESSIONS_PER_DAY - 1) * SESSION_GAP - SESSION
            p.away(gap)
        if "prestige" in p.events:
            break
    if not quiet:
        report(p)
    return p


def report(p):
    print("| milestone | active play | calendar time |")
    print("|---|---|---|")
    names = [("merge", "first merge"), ("unlock1", "Copper machine"), ("unlock2", "Gold machine"),
             ("unlock3", "Diamond machine"), ("top0", "Iron machine level 24"),
             ("top1", "Copper machine level 24"), ("top2", "Gold machine level 24"),
             ("top3", "Diamond machine level 24"), ("prestige", "first prestige")]
    for key, label in names:
        if key in p.events:
            a, c = p.events[key]
            print(f"| {label} | {hms(a)} | {day_clock(c)} |")
        else:
            print(f"| {label} | not reached | |")
    print()
    print("| end of session | active | player level | machine levels | extractor levels |"
          " income/s | purchase price | offline/active | store |")
    print("|---|---|---|---|---|---|---|---|---|")
    for (label, a, c, lvl, mls, exts, inc, pp, cash, store) in p.log:
        if label.endswith("s1") or label in ("d1s2", "d1s3", "d1s4", "d1s5"):
            print(f"| {day_clock(c)} | {hms(a)} | {lvl} | {' / '.join('-' if x is None else str(x) for x in mls)} |"
                  f" {' / '.join('-' if x is None else str(x) for x in exts)} | {short(inc)} | {short(pp)} |"
                  f" {0.0012 * pp / inc:.0%} | {store} |")
    print()
    total = sum(p.spent.values())
    print("spending:", ", ".join(f"{k} {v / total:.0%}" for k, v in p.spent.items()))


if __name__ == "__main__":
    cmd = sys.argv[1] if len(sys.argv) > 1 else "simulate"
    if cmd == "design":
        cmd_design()
    elif cmd == "embed":
        cmd_embed()
    elif cmd == "simulate":
        p = cmd_simulate()
        print()
        print("Same schedule, other players (first prestige / Diamond machine, active play):")
        for every, seed in ((300, 7), (10, 11), (10, 23)):
            SPEND_EVERY = every
            q = cmd_simulate(seed=seed, quiet=True)
            cells = []
            for key in ("unlock1", "unlock2", "unlock3", "prestige"):
                cells.append(hms(q.events[key][0]) if key in q.events else "not reached")
            print(f"- shopping every {every} s, seed {seed}: Copper {cells[0]}, Gold {cells[1]},"
                  f" Diamond {cells[2]}, first prestige {cells[3]}")
    else:
        sys.exit(__doc__)
