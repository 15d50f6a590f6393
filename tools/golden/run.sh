#!/usr/bin/env bash
# Plays fixed sessions of the game (the core loop with an hour away, a level-up, a prestige)
# headless and in the offscreen window, and writes their state dumps and last frames to OUT,
# with a SHA-256 list. Two builds that behave alike give identical lists:
#   tools/golden/run.sh build/test/mergemill /tmp/before
#   tools/golden/run.sh build/test/mergemill /tmp/after && diff /tmp/before/sums /tmp/after/sums
set -euo pipefail
exe="$(realpath "$1")"; out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"; mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
flags=(--seed 7 --now 2026-12-23T10:00:00)
# Every session starts from the save a player has right after the intro, written by the game.
fresh() { "$exe" --new-save-past-intro "$out/$1" "${flags[@]}" >/dev/null; }
sql() { sqlite3 "$out/$1/save.db" "$2"; }
seed_levelup() {  # two tier-3 items, a few XP short of level 2 (the first merge reaches it anyway)
  sql "$1" "update prefs set value='0303' || substr(value,5) where key='player_merge_0';
            update prefs set value=1 where key='player_merge_0_level';
            update prefs set value=140 where key='player_xp';"
}
seed_prestige() {  # Iron at level 24 with two tier-4 items and 6e10 cash
  sql "$1" "update prefs set value='0404' || substr(value,5) where key='player_merge_0';
            update prefs set value=24 where key='player_merge_0_level';
            update prefs set value=60000000000.0 where key='currency_money';"
}
play() {  # name script seconds seed-fn
  local name=$1 script=$2 secs=$3 seed=${4:-}
  for mode in headless window; do
    local s="$name-$mode"
    fresh "$s"; [ -n "$seed" ] && $seed "$s"
    local extra=(--headless)
    [ $mode = window ] && extra=(--size 540x960 --screenshot "$out/$name.png")
    "$exe" "${extra[@]}" --seconds "$secs" --save-dir "$out/$s" "${flags[@]}" \
      --script "$here/$script" --dump-state "$out/$s.json" >/dev/null 2>&1
    sqlite3 "$out/$s/save.db" "select key,type,value from prefs order by key" > "$out/$s.save"
  done
}
play core-loop core-loop.txt 50
play levelup levelup.txt 12 seed_levelup
play prestige prestige.txt 12 seed_prestige
(cd "$out" && sha256sum *.json *.png *.save > sums)
cat "$out/sums"
