#!/usr/bin/env bash
# Makes a late-game save for timing the busiest screens: the save past the intro from the game itself,
# then edited with sqlite3 (the keys are SaveData's, see docs/save-and-boot.md and
# docs/boards.md). Player level 30 with every lesson done, all four machines at level 24 with
# every tier up to 24 discovered, each board's 36 cells full of tiers 12 to 22 and three of
# them producing (tiers 13, 14, 15: each has a partner cell of its tier), drills at level
# 1200, loading arms at 100, the store at 39 and money enough for anything on show. The last
# visit is put an hour back, so the game opens with the offline earnings pop-up.
#
# usage: tools/late-game-save.sh BINARY SAVE_DIR
set -euo pipefail

bin=${1:?usage: late-game-save.sh BINARY SAVE_DIR}
dir=${2:?usage: late-game-save.sh BINARY SAVE_DIR}
rm -rf "$dir"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --new-save-past-intro "$dir" \
  --seed 7 >/dev/null 2>&1

# Board fields are two digits each, tier + 1, in slot order: cells 0-35, production 0-2, bin.
board=
for ((i = 0; i < 36; ++i)); do board+=$(printf '%02d' $((13 + i % 11))); done
board+=141516
board+=$(printf '0%.0s' {1..2})
pad=$(printf '0%.0s' {1..80})
board=${board}${pad:${#board}}
discovered=$(printf '1%.0s' {1..25})${pad:25}

sql="update prefs set value=30 where key='player_level';
     update prefs set value=1 where key in ('introTutorial','introTutorial2');
     update prefs set value=1 where key like 'tutorial_';
     update prefs set value=1200 where key like 'extractor\_%\_level' escape '\\';
     update prefs set value=100 where key like 'inserter\__' escape '\\';
     update prefs set value=39 where key='storeLevel';
     update prefs set value=1e30 where key='currency_money';
     update prefs set value=5000.0 where key='currency_gems';
     update prefs set value=cast(cast(value as integer) - 36000000000 as text)
       where key in ('player_last_login','player_factory_time');"
for n in 0 1 2 3; do
  sql+="update prefs set value='$board' where key='player_merge_$n';
        update prefs set value=24 where key='player_merge_${n}_level';
        update prefs set value='$discovered' where key='player_item_discovered_$n';"
done
sqlite3 "$dir/save.db" "$sql"
