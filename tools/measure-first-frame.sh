#!/usr/bin/env bash
# Exec to first presented frame, against a bare SDL window on the same X server (Xvfb): the
# game with a throwaway save runs one frame (--seconds 0.034) and quits; the yardstick
# (tools/measure-first-frame-raw.cpp, built here with the system's c++ and sdl2-config) opens
# a window of the same size, presents one cleared frame and quits. Both run with
# tools/measure-first-frame-present.c preloaded, which notes the wall clock when the first
# SDL_RenderPresent returns: exec to that moment is the figure, and exec to exit (the whole
# process) comes with it. Taken in turn, so the two share the machine's drift. Prints the
# medians and their ratios.
#
# usage: tools/measure-first-frame.sh BINARY [SIZE] [RUNS]
#   SIZE defaults to 1080x1920, RUNS to 11 (each; one warm-up of each first). MM_DISPLAY picks
#   the X display (default :99); an Xvfb is started there when none answers.
set -euo pipefail

bin=${1:?usage: measure-first-frame.sh BINARY [SIZE] [RUNS]}
size=${2:-1080x1920}
runs=${3:-11}
here=$(cd "$(dirname "$0")" && pwd)
display=${MM_DISPLAY:-:99}
work=$(mktemp -d)

xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if ! DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 2
fi

# shellcheck disable=SC2046
c++ -O2 -o "$work/raw" "$here/measure-first-frame-raw.cpp" $(sdl2-config --cflags --libs)
cc -O2 -shared -fPIC -o "$work/present.so" "$here/measure-first-frame-present.c" -ldl
export MM_FIRST_PRESENT_FILE=$work/present.txt

ms() { echo $(($(date +%s%N) / 1000000)); }
game() {
  rm -rf "$work/save"
  DISPLAY=$display SDL_AUDIODRIVER=dummy LD_PRELOAD=$work/present.so "$bin" --size "$size" \
    --save-dir "$work/save" --seconds 0.034 >/dev/null 2>&1
}
raw() { DISPLAY=$display LD_PRELOAD=$work/present.so "$work/raw" "$size"; }
# One run of $1: exec to first present and exec to exit, in ms, appended to $1-first/-whole.
timed() {
  rm -f "$MM_FIRST_PRESENT_FILE"
  local t
  t=$(ms)
  "$1"
  echo $(($(ms) - t)) >>"$work/$1-whole.txt"
  echo $(($(cat "$MM_FIRST_PRESENT_FILE" 2>/dev/null || echo 0) - t)) >>"$work/$1-first.txt"
}

game
raw
for ((i = 0; i < runs; ++i)); do
  timed game
  timed raw
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
gf=$(median "$work/game-first.txt")
rf=$(median "$work/raw-first.txt")
gw=$(median "$work/game-whole.txt")
rw=$(median "$work/raw-whole.txt")
awk -v gf="$gf" -v rf="$rf" -v gw="$gw" -v rw="$rw" -v n="$runs" -v size="$size" 'BEGIN {
  printf "%s, medians of %d: to first present: game %d ms, bare window %d ms, ratio %.2f;", size, n, gf, rf, gf / rf
  printf " whole process: game %d ms, bare window %d ms, ratio %.2f\n", gw, rw, gw / rw
}'
