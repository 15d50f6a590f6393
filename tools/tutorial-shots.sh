#!/usr/bin/env bash
# Takes a screenshot of each step of the tutorials a script can reach, as a player meets them:
# the intro on a fresh save, the intro's second part after the first merge on the save past the
# intro, the level lessons (boost, loading arm, slot machine, time warp) after the merge that
# reaches their level and its panels claimed, and the prestige lesson when a machine at level
# 24 is opened. Each step is caught just before the action that ends it, at each size:
#   tools/tutorial-shots.sh OUTDIR [EXE]   (EXE: build/test/mergemill; SIZES="WxH ..." narrows it)
# writes OUTDIR/<tutorial>-step-<NN>-<W>x<H>.png. Look at them after any change to the steps.
set -euo pipefail
out="$1"
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "${2:-$here/../build/test/mergemill}")"
sizes=(${SIZES:-540x960 1536x2048})
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
flags=(--seed 7 --now 2026-12-23T10:00:00)

# The intro, each line where its hand points (tools/session-intro.txt, as its tests play it), up
# to the name card: its steps' pictures are taken on the way.
intro="$(sed -e '/^#/d' -e '/^22\.0 /,$d' "$here/session-intro.txt")"
intro_steps=(2.9 3.9 5.4 6.4 7.4 8.4 9.4 10.4 11.4 12.4 13.4 17.9 19.4 20.9 22.0)

# The first merge on the save past the intro, its level-up claimed, then the second part.
second="3.5 tap MergeIron
4.5 tap MergeView/DirectBuy
5.2 tap MergeView/DirectBuy
12.0 press MergeIron/Slot 0
12.2 move MergeIron/Slot 1
12.4 release MergeIron/Slot 1
16.5 tap NewItem/Close
19.5 tap LevelUpPanel/Claim
21.5 tap Tutorial/Next
22.5 tap ExtractorIron
23.5 tap ExtractorUpgradeUI/Buy"
second_steps=(21.4 22.4 23.4 24.4)

prestige="3.5 tap MergeIron"
prestige_steps=(4.4)
seed_prestige() {  # Iron at level 24 with two tier-4 items
  sqlite3 "$work/save/save.db" "update prefs set value='0404' || substr(value,5) where key='player_merge_0';
    update prefs set value=24 where key='player_merge_0_level';"
}

# The level lessons: the save past the intro one merge short of level N, the lessons below it
# shown; the merge, its panels claimed (a milestone level's gems too), then the lesson's steps.
to_level=""
seed_to_level() {  # level xp keys: two tier-3 items, the XP one short of the next level
  IFS=: read -r lvl xp keys <<<"$to_level"
  sqlite3 "$work/save/save.db" "update prefs set value='0303' || substr(value,5) where key='player_merge_0';
    update prefs set value=1 where key='player_merge_0_level';
    update prefs set value=$lvl where key='player_level';
    update prefs set value=$xp where key='player_xp';
    update prefs set value=1 where key in ($keys);"
}
level_up="3.5 tap MergeIron
5.0 press MergeIron/Slot 0
5.2 move MergeIron/Slot 1
5.4 release MergeIron/Slot 1
9.5 tap NewItem/Close
11.0 tap ClaimPanel/Claim
14.0 tap LevelUpPanel/Claim"
boost="$level_up
16.0 tap ClaimPanel/Claim
18.0 tap Tutorial/Next
19.5 tap Landmark Boost
21.0 tap Batteries/BuyGems
22.5 tap Batteries/Load"
arm="$level_up
18.0 tap Tutorial/Next
19.5 tap InserterCopper
21.0 tap InserterUI/Buy"
slot="$level_up
18.0 tap Tutorial/Next
19.5 tap Landmark SlotMachine
21.0 tap Slot/Spin
26.0 tap ClaimPanel/Claim
27.0 tap Tutorial/Next"
warp="$level_up
18.0 tap Tutorial/Next"

shoot() {  # name save(fresh|past) seed-fn script times...
  local name=$1 save=$2 seed=$3 script=$4; shift 4
  local k=0
  for t in "$@"; do
    for size in "${sizes[@]}"; do
      rm -rf "$work/save"
      if [ "$save" = past ]; then "$exe" --new-save-past-intro "$work/save" "${flags[@]}" >/dev/null; fi
      $seed
      printf '%s\n' "$script" >"$work/script.txt"
      local png
      png="$out/$(printf '%s-step-%02d-%s.png' "$name" "$k" "$size")"
      if ! "$exe" --size "$size" --seconds "$t" --save-dir "$work/save" "${flags[@]}" \
          --script "$work/script.txt" --screenshot "$png" >"$work/log" 2>&1; then
        echo "$name step $k at $size failed:" >&2; cat "$work/log" >&2
      fi
    done
    k=$((k + 1))
  done
}

shoot intro fresh : "$intro" "${intro_steps[@]}"
shoot intro-second past : "$second" "${second_steps[@]}"
to_level="2:197:'introTutorial2'"
shoot boost past seed_to_level "$boost" 17.9 19.4 20.9 22.4 23.9
to_level="3:255:'introTutorial2','tutorial2'"
shoot arm past seed_to_level "$arm" 17.9 19.4 20.9 22.4
to_level="5:394:'introTutorial2','tutorial2','tutorial1'"
shoot slot-machine past seed_to_level "$slot" 17.9 19.4 20.9 25.9 28.4
to_level="10:979:'introTutorial2','tutorial2','tutorial1','tutorial3'"
shoot time-warp past seed_to_level "$warp" 17.9 19.4
shoot prestige past seed_prestige "$prestige" "${prestige_steps[@]}"
ls "$out"
