#!/usr/bin/env bash
# Takes the game's screens at the four shapes the layout must hold: a tall phone (9:21), a
# common phone (9:16), a tablet (3:4) and a wide desktop window (letterboxed portrait). Each
# screen is the save past the intro (the game's own), optionally seeded, a short script and the
# last frame as a PNG:
#   tools/screens.sh OUTDIR [EXE]   (EXE: build/test/mergemill; ONLY=glob, SIZES="WxH ..." narrow it)
# writes OUTDIR/<screen>-<W>x<H>.png. Look at them after any change to the interface.
set -euo pipefail
out="$1"
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "${2:-$here/../build/test/mergemill}")"
sizes=(${SIZES:-720x1680 1080x1920 1536x2048 1280x800})
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
flags=(--seed 7 --now 2026-12-23T10:00:00)

sql() { sqlite3 "$work/save/save.db" "$1"; }
seed_none() { :; }
seed_level() { sql "update prefs set value=$1 where key='player_level';"; }
seed_full() {  # Iron at machine level 8 with every cell taken
  local board="" t
  for i in $(seq 0 35); do t=$((i % 8 + 1)); board+=$(printf '%02d' $t); done
  sql "update prefs set value='${board}010000' || substr(value,79) where key='player_merge_0';
       update prefs set value=8 where key='player_merge_0_level';
       update prefs set value=8 where key='player_level';"
}
seed_levelup() {  # two tier-3 items, a few XP short of level 2 (the first merge reaches it anyway)
  sql "update prefs set value='0303' || substr(value,5) where key='player_merge_0';
       update prefs set value=1 where key='player_merge_0_level';
       update prefs set value=140 where key='player_xp';"
}
seed_prestige() {  # Iron at level 24 with two tier-4 items and plenty of cash
  sql "update prefs set value='0404' || substr(value,5) where key='player_merge_0';
       update prefs set value=24 where key='player_merge_0_level';
       update prefs set value=60000000000.0 where key='currency_money';"
}
seed_gems() { seed_level 3; sql "update prefs set value=15.0 where key='currency_gems';"; }
seed_warp() { seed_level 11; sql "update prefs set value=500.0 where key='currency_gems';"; }
seed_league() { sql "update prefs set value=3000000000.0 where key='all_time_earnings';
                     update prefs set value='Wilhelmina Featherstonehaugh-Smythe' where key='player_name';"; }

# name seconds seed script-lines ('|' between lines)
shots=(
  "world|6|seed_none|"
  "merge-fresh|6|seed_none|3.5 tap MergeIron"
  "merge-full|6|seed_full|3.5 tap MergeIron"
  "locked-machine|4.5|seed_none|3.5 tap MergeCopper"
  "new-item|9|seed_none|3.5 tap MergeIron;4.5 tap MergeView/DirectBuy;5.2 tap MergeView/DirectBuy;6.0 press MergeIron/Slot 0;6.2 move MergeIron/Slot 1;6.4 release MergeIron/Slot 1"
  "levelup|15|seed_levelup|3.5 tap MergeIron;5.0 press MergeIron/Slot 0;5.2 move MergeIron/Slot 1;5.4 release MergeIron/Slot 1;9.5 tap NewItem/Close;11.5 tap ClaimPanel/Claim"
  "claim|11|seed_levelup|3.5 tap MergeIron;5.0 press MergeIron/Slot 0;5.2 move MergeIron/Slot 1;5.4 release MergeIron/Slot 1;9.5 tap NewItem/Close"
  "prestige-lesson|5|seed_prestige|3.5 tap MergeIron"
  "prestige|8|seed_prestige|3.5 tap MergeIron;4.5 tap Tutorial/Next;6.0 tap PrestigeTab/Handle"
  "prestige-panel|9|seed_prestige|3.5 tap MergeIron;4.5 tap Tutorial/Next;6.0 tap PrestigeTab/Handle;7.5 tap PrestigeTab/Body/Prestige"
  "quests|5|seed_none|3.5 tap NavButton 0"
  "profile|5|seed_none|3.5 tap NavButton 1"
  "collection|5.5|seed_none|3.5 tap NavButton 1;4.5 tap Profile/Tabs/Collection"
  "rivals|6|seed_none|3.5 tap NavButton 1;4.5 tap Profile/Tabs/Rivals"
  "rivals-mid|6|seed_league|3.5 tap NavButton 1;4.5 tap Profile/Tabs/Rivals"
  "shop|5|seed_none|3.5 tap NavButton 4"
  "timewarp|5|seed_warp|3.5 tap NavButton 6"
  "gemshop|5|seed_gems|3.5 tap NavButton 5"
  "gemshop-locked|5|seed_none|3.5 tap NavButton 5"
  "drill|5|seed_none|3.5 tap ExtractorIron"
  "arm|5|seed_level 3|3.5 tap InserterIron"
  "store|5|seed_none|3.5 tap FactoryShop"
)

for size in "${sizes[@]}"; do
  for shot in "${shots[@]}"; do
    IFS='|' read -r name secs seed lines <<<"$shot"
    [[ -n "${ONLY:-}" && "$name" != $ONLY ]] && continue  # ONLY='merge-*' takes a few
    rm -rf "$work/save"
    "$exe" --new-save-past-intro "$work/save" "${flags[@]}" >/dev/null
    $seed
    tr ';' '\n' <<<"$lines" >"$work/script.txt"
    if ! "$exe" --size "$size" --seconds "$secs" --save-dir "$work/save" "${flags[@]}" \
        --script "$work/script.txt" --screenshot "$out/$name-$size.png" >"$work/log" 2>&1; then
      echo "$name at $size failed:" >&2; cat "$work/log" >&2
    fi
  done
done
ls "$out"
