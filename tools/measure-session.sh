#!/usr/bin/env bash
# Plays the core loop in the window on a real X server (Xvfb) and reports its frame times:
# tools/session-core-loop.txt opens the Iron machine, buys, merges, drags into production,
# closes, scrolls and buys a drill level. The game writes how long each frame took to make
# (--frame-times); frames of the first second (30 frames) are left out, as loading is.
# Prints the worst frame, the 99th percentile, the median and how many frames went over 33 ms.
#
# usage: tools/measure-session.sh BINARY [SIZE] [OUT] [SCRIPT]
#   SIZE defaults to 1080x1920; OUT keeps the frame times (default: a temporary file).
#   SCRIPT defaults to tools/session-core-loop.txt; its pixel positions are for 1080 x 1920 and
#   are scaled to SIZE. The run lasts five seconds past its last line, and at least 32 s.
#   MM_SAVE names a save directory to start from (copied, left untouched), e.g. one made by
#   tools/late-game-save.sh for tools/session-every-screen.txt; without it the save is the one
#   the game writes past the intro.
#   MM_DISPLAY picks the X display (default :99); an Xvfb is started there when none answers.
set -euo pipefail

bin=${1:?usage: measure-session.sh BINARY [SIZE] [OUT]}
size=${2:-1080x1920}
here=$(cd "$(dirname "$0")" && pwd)
display=${MM_DISPLAY:-:99}
save=$(mktemp -d)
out=${3:-$save/frame-times.txt}
script=${4:-$here/session-core-loop.txt}

xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$save"
}
trap cleanup EXIT
if ! DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 2
fi

if [[ -n ${MM_SAVE:-} ]]; then
  cp -r "$MM_SAVE" "$save/save"
else  # the save a player has right after the intro
  "$bin" --new-save-past-intro "$save/save" >/dev/null 2>&1
fi
awk -v w="${size%x*}" -v h="${size#*x}" '
  $2 == "press" || $2 == "move" || $2 == "release" {
    if ($3 ~ /^[0-9.]+$/ && $4 ~ /^[0-9.]+$/) { $3 = int($3 * w / 1080); $4 = int($4 * h / 1920) }
  }
  { print }' "$script" >"$save/script.txt"
seconds=$(awk '$1 ~ /^[0-9.]+$/ { t = $1 } END { t += 5; printf "%d", t < 32 ? 32 : t }' "$script")
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --size "$size" --save-dir "$save/save" \
  --seconds "$seconds" --script "$save/script.txt" --frame-times "$out"
tail -n +31 "$out" | sort -g | awk -v size="$size" '
  { v[NR] = $1; if ($1 > 33) ++over }
  END {
    if (NR == 0) { print "no frames"; exit 1 }
    p99 = v[int(0.99 * (NR - 1)) + 1]
    printf "%d frames at %s: worst %.1f ms, p99 %.1f ms, median %.1f ms, %d over 33 ms\n",
           NR, size, v[NR], p99, v[int((NR + 1) / 2)], over + 0
  }'
