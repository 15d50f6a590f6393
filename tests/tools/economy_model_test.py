#!/usr/bin/env python3
"""The economy model prices time, prestiges, arms and upgrades as the game does, and a run of it is
repeatable and never pays a reward twice or lets cash go below zero."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import economy_model as em  # noqa: E402

failures = []


def check(what, got, want, tol=1e-9):
    if abs(got - want) > tol * max(1.0, abs(want)):
        failures.append(f"{what}: got {got!r}, wanted {want!r}")


def fresh_player(seed=7):
    cat, bal, upgrades, quests = em.load()
    return em.Player(cat, bal, upgrades, quests, seed)


# The game's pricing of time away and of play time.
p = fresh_player()
check("61 s away with P = 1", p.time_to_gold(61, 1.0), 0.072)
check("two hours away with P = 1,000,000", p.time_to_gold(7200, 1e6), 8640000.0)
check("a missing price counts as 1", p.time_to_gold(61, 0.0), 0.072)
p.purchase_price = lambda: 100.0
draws = [p.grab_offline(1200) for _ in range(200)]
if not all(800 <= d <= 1200 for d in draws) or max(draws) - min(draws) < 200:
    failures.append(f"20 minutes with P = 100 should spread over 800..1200: {min(draws)}..{max(draws)}")

# A line: the arm's pace caps its sales, prestige multiplies them, the second swing counts.
p = fresh_player()
iron = p.lines[0]
iron.counts[0] = 3
value, goods = iron.flow(1.0)
cycle = 2 * em.SWING / 3.0                       # level 0: arm speed 1.5 x 2
check("three Iron Ore slots are held to one good per arm cycle", goods, 1 / cycle, 1e-6)
check("and sell at the ore's price", value, iron.cards[0]["sellPrice"] / cycle, 1e-6)
iron.prestiges = 1
check("one prestige multiplies sales by 4.1", iron.flow(1.0)[0], value * em.f32(4.1), 1e-6)
check("the first arm level costs base / slope", p.lines[1].ins_price(),
      p.bal["inserterBasePrices"][1] / em.f32(p.bal["inserterPriceSlopes"][1]), 1e-6)
check("drill level 2 of Copper", p.lines[1].ext_price(), float(int(em.f32(1.015 ** 2) * 20000)))

# Upgrades replace the multiplier by the table's value, and the cogs come from the exchange.
p = fresh_player()
p.cash = 1e12
p.lines[0].counts[20] = 3                     # enough income for every cog card
p.buy_upgrades()
check("all eight cog cards of the production chain", p.mult[3], 1.4)
check("all eight cog cards of the discount chain", p.mult[0], 0.35)
spent = sum(c["cost"] for c in p.up_cards if c["currency"] == "Cogs")
check("every cog paid for once, at 10,000 cash", 1e12 - p.cash, spent * em.COG_PRICE)

# The first prestige: cost paid once, the line starts again, its quest pays once.
p = fresh_player()
iron = p.lines[0]
iron.lvl, iron.ext, iron.counts[5] = 24, 300, 1
p.lines[1].counts[20] = 3                     # Iron earns under half of the factory
p.level = 4
p.cash = 6e10
p.try_prestige()
check("first Iron prestige costs 50,000,000,001", 6e10 - p.cash, 5e10 + 1)
if (iron.prestiges, iron.lvl, iron.ext, sum(iron.counts)) != (1, 0, 1, 0):
    failures.append("the prestiged line should start again at machine 0, drill 1, empty board")
p.claim_quests()
p.claim_quests()
check("the Iron prestige achievement pays its gems once", p.gems_by.get("achievements", 0),
      sum(q["amount"] for q in p.achievements if q["id"] in p.claimed and q["reward"] == "Gems"))

# A short run is repeatable and sound.
a, b = em.run(3, seed=5), em.run(3, seed=5)
if [d["income"] for d in a.days] != [d["income"] for d in b.days] or a.cash != b.cash:
    failures.append("two runs with one seed differ")
if a.cash < 0 or a.gems < 0 or a.cogs < 0:
    failures.append(f"balances below zero: cash {a.cash}, gems {a.gems}, cogs {a.cogs}")
if a.gems != sum(a.gems_by.values()) - sum(a.gems_spent.values()):
    failures.append("gems earned and spent do not add up to the balance")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
