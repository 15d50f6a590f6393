#!/usr/bin/env python3
"""Merge Mill economy model.

Three jobs, one file:

  design    writes assets/itemData10.json and assets/balancing.json from the design formulas
            below (names, the three numbers of every tier, price curves, store prices, weights,
            unlock levels). Run it after changing a formula; hand edits to the JSON are fine too,
            the game and the simulation read the JSON, not this file.
  embed     writes src/core/GameDataDefaults.cpp: the shipped JSON texts compiled into the game,
            so that it works without its data folder. A test checks that the copy matches.
  simulate  (the default) plays a new player of six short visits a day through the shipped
            data and a second copy of the game's rules; a rough sketch only, kept for the
            sensitivity of the formulas. The pace of record is the balance lab's, which plays the
            game itself: mergemill --simulate STYLE --days N --report DIR (docs/economy.md).
  variants  the same sketch with one thing changed at a time.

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
# machines unlocked (1..4). The newest machine carries the factory's income, so it counts most;
# with two and three open, twice as much as first drawn (the balance lab's measure: the older
# line's dear direct buys had put offline pay above half of the same time's play).
WEIGHTS = [
    [1, 0, 0, 0],
    [1, 6, 0, 0],
    [1, 4, 12, 0],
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
# ---------------------------------------------------------------------------------------------
# Simulation: a new player, played second by second through the shipped data and the game's own
# rules. Each number below that is not read from assets/ is a constant of the game's code, named
# after it; docs/economy.md lists where each one lives.
def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def xp_for_level(level):
    # PlayerStats::ReturnXPLevel, in single precision as the game computes it.
    return int(f32(f32(f32(1.22) ** level) * 100.0)) + 25 * level


def merge_xp(tier):
    # PlayerStats::ItemMergeXP
    return int(f32(tier * 2.5 + 5))


def direct_buy_index(level):
    # MachineShopRules::DirectBuyTierForLevel, floored at 0 like GetDirectBuyIndex.
    if 5 <= level <= 8:
        t = level - 5
    elif level in (9, 10):
        t = level - 6
    elif level in (11, 12):
        t = level - 7
    else:
        t = level - 8
    return max(0, t)


START_CASH = 20000.0                 # first-time setup, "currency_money"
EXTRACTOR_BASE_RATE = 20.0           # Extractor: rate-weighted seconds per mined item
EXTRACTOR_PRICE_BASE = [1000.0, 20000.0, 500000.0, 2000000.0]   # ExtractorUpgradeUI
MAX_EXTRACTOR_LEVEL = 2500           # 100 x 26 rows - 100
VIP_BOOST = 2.0                      # PlayerStats::ReturnInserterRate
SWING = 4.166667                     # seconds of one arm swing at arm speed 1
PRESTIGE_LEVEL = 24                  # PRESTIGE_ITEM_REQUIRED
PRESTIGE_STEP = 3.1                  # PRESTIGE_SELL_MULTI_*
PRESTIGE_COST = [5e10, 1e13, 1e16, 1e19]
STORE_STEP = 0.5                     # StoreUpgrade percIncrease, percent per store level
OFFLINE_MIN, OFFLINE_MAX = 60, 7200  # OfflineEarnings minTimer, maxTimer
ADVERT_MULTIPLES = (3, 6)            # offline advert multiple, 3..5
BOOST_SECONDS = 120.0                # EarningBoostManager boostTotalTimer
BOOST_FACTOR = 5.0                   # ReturnEarningMult during the boost
WARPS = [(45, 4 * 3600), (225, 24 * 3600), (400, 48 * 3600)]   # TimeWarp gem offers
WARP_LEVEL = 11                      # the offers show from player level 11
DAILY_GEMS = 10                      # PlayerStats daily gem reward
MILESTONE_GEMS = 3                   # LevelUpPanel, levels ending in 0, 3 or 5
COG_PRICE = 10000.0                  # UpgradesUI exchange rate, cash per cog
EXTRACTOR_BELT_FILL = 4              # catch-up goods: 5 waypoints, the head stays free
SHOP_BELT_WAYPOINTS = [11, 20, 28, 37]
SHOP_FILL_INTERVAL = 5.0             # Belt: production seconds per catch-up good
FILL_AFTER = 30                      # Belt: seconds away before the catch-up filling
SECOND_SLOT_LEVEL = 3                # boards.json: Production 1; Production 2 is extra, open
# Upgrade table of UpgradesBuyEvent: the multiplier each chain position sets.
UPGRADE_VALUES = [
    [0.95, 0.85, 0.75, 0.65, 0.5, 0.45, 0.4, 0.35, 0.25, 0.15],     # item discount
    [round(1.05 + 0.05 * i, 2) for i in range(10)],                  # belts
    [round(1.05 + 0.05 * i, 2) for i in range(10)],                  # extraction
    [round(1.05 + 0.05 * i, 2) for i in range(10)],                  # production
]
CHAINS = ["item discount", "belt speed", "drill speed", "production speed"]

# The player. A first session of a quarter of an hour (the intro and the first lessons), then
# six short visits a day; the gaps are longer than the two-hour cap, so every return collects a
# full offline offer.
FIRST_SESSION = 15 * 60
SESSION = 5 * 60
SESSION_STARTS = [8 * 3600, 10 * 3600 + 1800, 13 * 3600, 15 * 3600 + 1800, 18 * 3600, 21 * 3600]
ADVERT_EVERY = 3          # watches the offline advert on one return in three
SPEND_EVERY = 10          # active seconds between two shopping rounds
HORIZON = 3600.0          # active seconds over which the player values a drill level
UPGRADE_MINUTES = 10      # buys the next cog card when its cogs cost at most this much income
SIDE_BOOSTS = 0           # extra earning boosts per session (none of today's features grants one)
BUY_DISCOUNT = True       # buys the item-discount cards with the others
PRESTIGE_SHARE = 0.5      # prestiges a line only while it earns less than this share of the total
COG_COSTS = None          # a trial price list for the eight cog cards of every chain

DAY = 86400


def weight_of(bal, m, count):
    word = ["iron", "copper", "gold", "diamond"][m]
    return bal[f"{word}Weight{count}"]


class Line:
    def __init__(self, m, cat, bal):
        self.m = m
        self.cards = cat[m]
        self.last = len(self.cards) - 1
        self.ext = 1
        self.ins = 0
        self.counts = [0] * len(self.cards)
        self.disc = [False] * len(self.cards)
        self.disc[0] = True
        self.bought = [0] * len(self.cards)
        self.curve = bal["machinePriceCurves"][m]
        self.start_curve = bal["machineStartPriceCurves"][m]
        self.ins_base = bal["inserterBasePrices"][m]
        self.ins_slope = bal["inserterPriceSlopes"][m]
        self.ext_prestige = bal["extractorPrestige"]
        self.mine_clock = 0.0
        self.prestiges = 0
        self.lvl = 0
        self.produced = 0.0
        self.cached = None

    def discover(self, t):
        self.disc[t] = True
        # The machine level: the highest discovered tier below the last one.
        if t <= max(len(self.cards), 26) - 2 and t > self.lvl:
            self.lvl = t

    def units(self):
        return sum(c * 2 ** t for t, c in enumerate(self.counts))

    def producing(self):
        slots = 2 + (1 if self.lvl >= SECOND_SLOT_LEVEL else 0)
        tiers = []
        for t in range(len(self.counts) - 1, -1, -1):
            tiers += [t] * self.counts[t]
            if len(tiers) >= slots:
                break
        return tiers[:slots]

    def flow(self, prod_rate, ins=None):
        """(cash per second before the earning multiplier, goods per second)."""
        tiers = self.producing()
        if not tiers:
            return 0.0, 0.0
        speed = (1.5 + 0.025 * (self.ins if ins is None else ins)) * VIP_BOOST
        arm = speed / (2 * SWING)                     # goods one arm can sell per second
        made = sum(prod_rate / self.cards[t]["productionRate"] for t in tiers)
        share = min(1.0, arm / made)
        value = sum(self.cards[t]["sellPrice"] * prod_rate / self.cards[t]["productionRate"]
                    for t in tiers)
        return value * share * f32(PRESTIGE_STEP * self.prestiges + 1), made * share

    def income(self, prod_rate):
        if self.cached is None or self.cached[0] != prod_rate:
            self.cached = (prod_rate, self.flow(prod_rate))
        return self.cached[1]

    def changed(self):
        self.cached = None

    def price(self, t, discount):
        curve = self.start_curve if t == 0 else self.curve
        return self.cards[t]["basePrice"] * f32(curve ** min(self.bought[t], 999)) * discount

    def ext_price(self):
        mult = max(1.0, f32(self.ext_prestige * self.prestiges))
        return math.floor(f32(f32(1.015) ** (self.ext + 1)) * EXTRACTOR_PRICE_BASE[self.m]) * mult

    def ins_price(self):
        return self.ins_base * f32(self.ins_slope ** (self.ins - 1))

    def mined_tier(self, rng):
        base = self.ext // 100
        return min(self.last, base + (1 if rng.randrange(100) < self.ext - 100 * base else 0))


class Player:
    def __init__(self, cat, bal, upgrades, quests, seed=7):
        self.rng = random.Random(seed)
        self.bal = bal
        self.lines = [Line(m, cat, bal) for m in range(4)]
        self.cash = START_CASH
        self.gems = 0
        self.cogs = 0
        self.level = 1
        self.xp = 0
        self.store = 0
        self.merged_once = False
        self.clock = 0.0          # calendar seconds since the first start (day 1, 08:00)
        self.active = 0.0
        self.boost = 0.0
        self.last_day = 0
        self.returns = 0
        self.events = {}
        # Upgrade shop: the chains' next positions and the multipliers they have set.
        self.up_cards = upgrades["cards"]
        self.up_next = [0, 0, 0, 0]
        self.mult = [1.0, 1.0, 1.0, 1.0]          # discount, belts, extraction, production
        self.up_log = []
        # Quests: progress counters and the claimed achievements.
        self.daily_cards = quests["daily"]
        self.achievements = quests["achievements"]
        self.claimed = set()
        self.daily_claimed = set()
        self.daily_merges = 0
        self.daily_adverts = 0
        self.earned = 0.0
        # Ledgers, per calendar day (index 0 = day 1).
        self.cash_by = [{} for _ in range(400)]
        self.gems_by = {}
        self.cogs_by = {}
        self.gems_spent = {}
        self.spent = {"cards": 0.0, "drills": 0.0, "arms": 0.0, "store": 0.0, "cogs": 0.0,
                      "prestige": 0.0}
        self.days = []

    # -- bookkeeping
    def day(self):
        return int((SESSION_STARTS[0] + self.clock) // DAY)

    def credit(self, amount, source):
        self.cash += amount
        self.earned += amount
        book = self.cash_by[self.day()]
        book[source] = book.get(source, 0.0) + amount

    def add_gems(self, n, source):
        self.gems += n
        self.gems_by[source] = self.gems_by.get(source, 0) + n

    def add_cogs(self, n, source):
        self.cogs += n
        self.cogs_by[source] = self.cogs_by.get(source, 0) + n

    def mark(self, key):
        if key not in self.events:
            self.events[key] = (self.active, self.clock)

    def unlocked(self, m):
        return self.level >= self.bal["levelRequirements"][m]

    def prod_rate(self):
        return self.mult[3]

    def earn_mult(self):
        return (BOOST_FACTOR if self.boost > 0 else 1.0) * (1 + f32(STORE_STEP * self.store) / 100)

    def income(self, boosted=True):
        mult = self.earn_mult() if boosted else 1 + f32(STORE_STEP * self.store) / 100
        r = self.prod_rate()
        return sum(l.income(r)[0] for l in self.lines if self.unlocked(l.m)) * mult

    # -- experience and items
    def give_xp(self, amount):
        need = xp_for_level(self.level) - self.xp
        if amount > need:
            while amount >= 1:
                if amount > need:
                    amount -= need
                    self.level += 1
                    self.xp = 0
                    if self.level % 10 in (0, 3, 5):
                        self.add_gems(MILESTONE_GEMS, "level milestones")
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
            self.daily_merges += 1
            if not self.merged_once:
                # The intro's first merge fills the first level.
                self.merged_once = True
                self.mark("merge")
                self.give_xp(xp_for_level(self.level) + 1 - self.xp)
            else:
                self.give_xp(merge_xp(t))
            line.discover(t)
        line.changed()
        if line.lvl >= PRESTIGE_LEVEL:
            self.mark(f"top{line.m}")

    # -- the game's pricing of time
    def purchase_price(self):
        count = sum(1 for m in range(4) if self.unlocked(m))
        entries = []
        for l in self.lines:
            if not self.unlocked(l.m):
                continue
            top = 0.0
            for t in range(0, direct_buy_index(l.lvl) + 1):
                k = min(l.bought[t], 999)
                top = max(top, l.cards[t]["basePrice"] * f32(l.curve ** k) * self.mult[0])
            entries += [top] * max(0, weight_of(self.bal, l.m, count))
        return sum(entries) / len(entries) if entries else 0.0

    def time_to_gold(self, seconds, price):
        p = price if price > 0 else 1.0
        return round(seconds * (p * 0.25)) * 1.2 / 250

    def grab_offline(self, seconds):
        p = self.purchase_price()
        p = p if p > 0 else 2.0
        b = seconds * (p * 0.25) / 30
        spread = f32(0.2)
        return b + (b * spread * 2) * self.rng.random() - b * spread

    # -- quests
    def quest_seconds(self):
        # Quest::SecondsToGive
        if self.level <= 9:
            return 600
        if self.level <= 12:
            return 300
        if self.level <= 15:
            return 60
        return 30

    def give_reward(self, card, source):
        kind, amount = card["reward"], card["amount"]
        if kind == "Coins":
            value = self.grab_offline(self.quest_seconds()) if card.get("offlineEarnings") \
                else amount
            self.credit(value, "quests")
        elif kind == "Gems":
            self.add_gems(amount, source)
        elif kind == "Cogs":
            self.add_cogs(amount, source)
        elif kind == "IncomeMultiplier":
            self.boost += BOOST_SECONDS * amount
            self.boosts_granted = getattr(self, "boosts_granted", 0) + amount

    def achievement_progress(self, q):
        i = q["id"]
        if i <= 3:
            return sum(sum(l.disc) for l in self.lines)
        if 9 <= i <= 24:
            return self.lines[(i - 9) // 4].produced
        if 25 <= i <= 28:
            return self.earned
        if 29 <= i <= 31:
            return 1 if self.level >= (10, 20, 30)[i - 29] else 0
        if 32 <= i <= 35:
            return 1 if self.lines[i - 32].prestiges > 0 else 0
        return 0    # the competition's cards: not in the game yet

    def claim_quests(self):
        for q in self.daily_cards:
            done = {0: self.daily_merges, 1: self.daily_adverts}.get(q["id"], 0)
            if q["id"] not in self.daily_claimed and done >= q["goal"]:
                self.daily_claimed.add(q["id"])
                self.give_reward(q, "daily quests")
        for q in self.achievements:
            if q["id"] not in self.claimed and self.achievement_progress(q) >= q["goal"]:
                self.claimed.add(q["id"])
                self.give_reward(q, "achievements")

    # -- spending
    def options(self):
        out = []
        gamma = math.log2(G)
        r = self.prod_rate()
        store_mult = 1 + f32(STORE_STEP * self.store) / 100
        for l in self.lines:
            if not self.unlocked(l.m):
                continue
            inc = max(l.income(r)[0] * store_mult, 1e-9)
            per_unit = gamma * inc / max(l.units(), 1)
            top_card = max(0, l.lvl - 4)
            for t in range(0, top_card + 1):
                price = l.price(t, self.mult[0])
                out.append((per_unit * 2 ** t / price, price, "card", l, t))
            if l.ext < MAX_EXTRACTOR_LEVEL:
                gain_units = HORIZON * self.mult[2] / EXTRACTOR_BASE_RATE * 2 ** (l.ext // 100) * 0.01
                price = l.ext_price()
                out.append((per_unit * gain_units / price, price, "ext", l, 0))
            price = l.ins_price()
            gain = (l.flow(r, l.ins + 1)[0] - l.income(r)[0]) * store_mult
            out.append((gain / price, price, "ins", l, 0))
        if self.store < 39:
            price = self.bal["priceArray"][self.store]
            gain = self.income(False) * 0.005 / store_mult
            out.append((gain / price, price, "store", None, 0))
        out.sort(key=lambda o: -o[0])
        return out

    def spend(self):
        for _ in range(300):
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
                line.ext = min(line.ext + 1, MAX_EXTRACTOR_LEVEL)
                self.spent["drills"] += price
            elif kind == "ins":
                line.ins += 1
                line.changed()
                self.spent["arms"] += price
            else:
                self.store += 1
                self.spent["store"] += price

    def buy_upgrades(self):
        income = self.income(False)
        bought = True
        while bought:
            bought = False
            best = None
            for c in range(4):
                pos = self.up_next[c]
                if pos >= 10 or (c == 0 and not BUY_DISCOUNT):
                    continue
                card = dict(self.up_cards[c * 10 + pos])
                if COG_COSTS and card["currency"] == "Cogs":
                    card["cost"] = COG_COSTS[pos]
                if card["currency"] != "Cogs":
                    continue    # gem cards: the player keeps gems for time warps
                if best is None or card["cost"] < best[1]["cost"]:
                    best = (c, card)
            if best is None:
                return
            c, card = best
            missing = max(0, card["cost"] - self.cogs)
            cash = missing * COG_PRICE
            if missing and (cash > self.cash or cash > UPGRADE_MINUTES * 60 * income):
                return
            if missing:
                self.cash -= cash
                self.spent["cogs"] += cash
                self.add_cogs(missing, "cash exchange")
            self.cogs -= card["cost"]
            self.mult[c] = UPGRADE_VALUES[c][self.up_next[c]]
            self.up_next[c] += 1
            self.up_log.append((self.active, self.clock, card["name"]))
            for l in self.lines:
                l.changed()
            bought = True

    def buy_warps(self):
        if self.level < WARP_LEVEL:
            return
        while self.gems >= WARPS[0][0]:
            gems, seconds = WARPS[0]
            self.gems -= gems
            self.gems_spent["time warps"] = self.gems_spent.get("time warps", 0) + gems
            self.credit(self.grab_offline(seconds), "time warps")
            self.mark("warp")

    def try_prestige(self):
        total = self.income(False)
        r = self.prod_rate()
        for l in self.lines:
            cost = PRESTIGE_COST[l.m] * (l.prestiges + 1) + 1
            share = l.income(r)[0] * (1 + f32(STORE_STEP * self.store) / 100) / max(total, 1e-9)
            if l.lvl >= PRESTIGE_LEVEL and self.cash >= cost and share < PRESTIGE_SHARE:
                self.cash -= cost
                self.spent["prestige"] += cost
                l.prestiges += 1
                self.mark("prestige")
                self.mark(f"prestige{l.m}")
                l.ext, l.ins, l.lvl = 1, 1, 0
                l.counts = [0] * len(l.counts)
                l.disc = [t == 0 for t in range(len(l.disc))]
                l.bought = [0] * len(l.bought)
                l.changed()

    # -- time
    def new_day_check(self):
        d = self.day()
        if d != self.last_day:
            # The first fixed step of a new calendar day: the daily gems, the daily quests.
            self.last_day = d
            self.add_gems(DAILY_GEMS, "daily reward")
            self.daily_claimed.clear()
            self.daily_merges = 0
            self.daily_adverts = 0

    def play(self, seconds):
        self.boost += BOOST_SECONDS * SIDE_BOOSTS
        for i in range(int(seconds)):
            self.new_day_check()
            r = self.prod_rate()
            for l in self.lines:
                if not self.unlocked(l.m):
                    continue
                l.mine_clock += self.mult[2]
                if l.mine_clock >= EXTRACTOR_BASE_RATE:
                    l.mine_clock = 0.0
                    self.add_item(l, l.mined_tier(self.rng))
                l.produced += l.income(r)[1]
            self.credit(self.income(), "sales")
            self.boost = max(0.0, self.boost - 1)
            self.active += 1
            self.clock += 1
            if i % SPEND_EVERY == 0:
                self.claim_quests()
                self.buy_warps()
                self.buy_upgrades()
                self.try_prestige()
                self.spend()

    def away(self, seconds):
        price = self.purchase_price()       # "player_board_purchasePrice", saved while playing
        self.clock += seconds
        self.boost = max(0.0, self.boost - seconds)
        self.returns += 1
        if seconds > OFFLINE_MIN:
            amount = self.time_to_gold(min(seconds, OFFLINE_MAX), price)
            self.credit(amount, "offline")
            if self.returns % ADVERT_EVERY == 0:
                self.credit(amount * (self.rng.randrange(*ADVERT_MULTIPLES) - 1), "offline advert")
                self.daily_adverts += 1
        if seconds < FILL_AFTER:
            return
        r = self.prod_rate()
        for l in self.lines:
            if not self.unlocked(l.m):
                continue
            tiers = l.producing()
            goods = min(math.ceil(seconds / (SHOP_FILL_INTERVAL / r)), SHOP_BELT_WAYPOINTS[l.m] - 1)
            if tiers:
                value = sum(l.cards[tiers[k % len(tiers)]]["sellPrice"] for k in range(goods))
                self.credit(value * f32(PRESTIGE_STEP * l.prestiges + 1) * self.earn_mult(),
                            "belt catch-up")
            mined = min(math.ceil(seconds / (EXTRACTOR_BASE_RATE / self.mult[2])),
                        EXTRACTOR_BELT_FILL)
            for _ in range(mined):
                self.add_item(l, l.mined_tier(self.rng))

    def snapshot(self):
        self.days.append({
            "day": len(self.days) + 1, "active": self.active, "level": self.level,
            "machines": [l.lvl if self.unlocked(l.m) else None for l in self.lines],
            "drills": [l.ext if self.unlocked(l.m) else None for l in self.lines],
            "income": self.income(False), "price": self.purchase_price(), "store": self.store,
            "gems": sum(self.gems_by.values()), "cogs": sum(self.cogs_by.values()),
            "upgrades": sum(self.up_next), "prestiges": sum(l.prestiges for l in self.lines),
            "cash": dict(self.cash_by[len(self.days)]),
        })


def load():
    with open(ITEM_FILE, encoding="utf-8") as f:
        rows = json.load(f)
    with open(BALANCING_FILE, encoding="utf-8") as f:
        bal = json.load(f)
    with open(os.path.join(ROOT, "assets", "upgrades.json"), encoding="utf-8") as f:
        upgrades = json.load(f)
    with open(os.path.join(ROOT, "assets", "quests.json"), encoding="utf-8") as f:
        quests = json.load(f)
    offsets = [0, 26, 52, 78]
    cat = [rows[offsets[m]:offsets[m] + TIERS[m]] for m in range(4)]
    return cat, bal, upgrades, quests


def run(days=14, seed=7, until_prestige=False, max_days=120):
    cat, bal, upgrades, quests = load()
    p = Player(cat, bal, upgrades, quests, seed)
    day = 0
    while day < days or (until_prestige and "prestige" not in p.events and day < max_days):
        for s, start in enumerate(SESSION_STARTS):
            length = FIRST_SESSION if day == 0 and s == 0 else SESSION
            p.play(length)
            nxt = SESSION_STARTS[s + 1] if s + 1 < len(SESSION_STARTS) else DAY + SESSION_STARTS[0]
            p.away(nxt - start - length)
        if day < days:
            p.snapshot()
        day += 1
    return p


def hms(s):
    s = int(s)
    if s < 3600:
        return f"{s // 60} min {s % 60:02d} s"
    return f"{s // 3600} h {s % 3600 // 60:02d} min"


def day_clock(s):
    d = int((SESSION_STARTS[0] + s) // DAY)
    rest = (SESSION_STARTS[0] + s) % DAY
    return f"day {d + 1}, {int(rest // 3600):02d}:{int(rest % 3600 // 60):02d}"


def short(x):
    if x is None:
        return "-"
    for unit, v in (("e18", 1e18), ("e15", 1e15), ("T", 1e12), ("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if abs(x) >= v:
            return f"{x / v:.3g}{unit}"
    return f"{x:.3g}"


MILESTONES = [("merge", "first merge"), ("unlock1", "Copper machine"),
              ("unlock2", "Gold machine"), ("unlock3", "Diamond machine"),
              ("warp", "first time warp"), ("top0", "Iron machine level 24"),
              ("top1", "Copper machine level 24"), ("top2", "Gold machine level 24"),
              ("top3", "Diamond machine level 24"), ("prestige0", "Iron prestige"),
              ("prestige1", "Copper prestige"), ("prestige2", "Gold prestige"),
              ("prestige3", "Diamond prestige"), ("prestige", "**first prestige**")]
SOURCES = ["sales", "offline", "offline advert", "time warps", "quests", "belt catch-up"]


def report(p):
    last_day = int((SESSION_STARTS[0] + p.clock) // DAY)
    print("| milestone | time played | calendar time |")
    print("|---|---|---|")
    for key, label in MILESTONES:
        if key in p.events:
            a, c = p.events[key]
            print(f"| {label} | {hms(a)} | {day_clock(c)} |")
        elif not key.startswith("prestige"):
            print(f"| {label} | not reached by day {last_day} | |")
    print()
    print("| day | played | level | machines I / C / G / D | drills | income/s | P |"
          " 2 h away pays | store | upgrades | gems* | cogs* | cash earned that day, by source |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for d in p.days:
        total = sum(d["cash"].values())
        split = ", ".join(f"{k} {d['cash'].get(k, 0) / total:.0%}" for k in SOURCES
                          if d["cash"].get(k, 0) / total >= 0.005)
        fmt = lambda xs: " / ".join("-" if x is None else str(x) for x in xs)
        print(f"| {d['day']} | {hms(d['active'])} | {d['level']} | {fmt(d['machines'])} |"
              f" {fmt(d['drills'])} | {short(d['income'])} | {short(d['price'])} |"
              f" {short(round(7200 * d['price'] * 0.25) * 1.2 / 250)} | {d['store']} |"
              f" {d['upgrades']} | {d['gems']} | {d['cogs']} | {short(total)}: {split} |")
    print("\n(*) earned since the start.\n")
    print("Income per second at the end of each day (active, no boost); every #### is a"
          " factor of ten:")
    print("```")
    for d in p.days:
        bar = "#" * max(1, round(4 * math.log10(max(d["income"], 1))))
        print(f"day {d['day']:2d} | {bar:<48} {short(d['income'])}/s")
    print("```")
    print()
    print(f"By the first prestige (day {int((SESSION_STARTS[0] + p.clock) // DAY)}):")
    print("gems earned:", ", ".join(f"{k} {v}" for k, v in sorted(p.gems_by.items(),
                                                               key=lambda kv: -kv[1])),
          "| spent:", ", ".join(f"{k} {v}" for k, v in p.gems_spent.items()))
    print("cogs earned:", ", ".join(f"{k} {v}" for k, v in sorted(p.cogs_by.items(),
                                                               key=lambda kv: -kv[1])))
    print(f"upgrades bought: {len(p.up_log)}, the last ones:",
          "; ".join(f"{n} ({day_clock(c)})" for a, c, n in p.up_log[-4:]))
    total = sum(p.spent.values())
    print("cash spent:", ", ".join(f"{k} {v / total:.1%}" for k, v in p.spent.items()))
    print("earning boosts granted:", getattr(p, "boosts_granted", 0))


def variant(label, seed=7, **changes):
    saved = {k: globals()[k] for k in changes}
    globals().update(changes)
    try:
        q = run(14, seed=seed, until_prestige=True, max_days=40)
    finally:
        globals().update(saved)
    cells = []
    for k in ("unlock2", "unlock3", "prestige"):
        cells.append(f"{hms(q.events[k][0])}, {day_clock(q.events[k][1]).split(',')[0]}"
                     if k in q.events else "after day 40")
    last = q.days[-1]
    print(f"| {label} | {' | '.join(cells)} | {last['level']} | {short(last['income'])} |"
          f" {last['upgrades']} |")


def cmd_simulate():
    # One player, played on until the first prestige; the table shows the first two weeks.
    p = run(14, until_prestige=True)
    report(p)


def cmd_variants():
    print("| same schedule, one change | Gold machine | Diamond machine | first prestige |"
          " level, day 14 | income/s, day 14 | upgrades, day 14 |")
    print("|---|---|---|---|---|---|---|")
    variant("as above")
    variant("other seed (11)", seed=11)
    variant("no item-discount cards", BUY_DISCOUNT=False)
    variant("one earning boost per session", SIDE_BOOSTS=1)
    variant("offline advert on every return", ADVERT_EVERY=1)
    variant("sessions of 10 minutes", SESSION=10 * 60)
    variant("sessions of 15 minutes", SESSION=15 * 60)
    variant("cog cards 5 x 4^n", COG_COSTS=[5 * 4 ** n for n in range(8)])


if __name__ == "__main__":
    cmd = sys.argv[1] if len(sys.argv) > 1 else "simulate"
    if cmd == "design":
        cmd_design()
    elif cmd == "embed":
        cmd_embed()
    elif cmd == "simulate":
        cmd_simulate()
    elif cmd == "variants":
        cmd_variants()
    else:
        sys.exit(__doc__)
