#!/usr/bin/env bash
# Measures what the idle game costs: the window at 30 frames a second on a real X server
# (Xvfb), the factory running and nothing touched. Each run starts the game with a throwaway
# save, waits for the main scene, reads the process's CPU time (utime + stime from
# /proc/<pid>/stat), waits a minute, reads it again and ends the game with SIGTERM. CPU % is
# the difference in clock ticks over (seconds x CLK_TCK), one core being 100 %. Prints every
# run and the median.
#
# usage: tools/measure-idle-cpu.sh BINARY [SIZE] [RUNS] [SECONDS]
#   SIZE defaults to 1080x1920, RUNS to 3, SECONDS to 60. MM_DISPLAY picks the X display
#   (default :99); an Xvfb is started there when none answers, and stopped afterwards.
#   MM_SCRIPT plays a script first (e.g. "3.5 tap MergeIron" in a file: the idle merge view);
#   MM_SAVE names a save directory to start each run from (copied) in place of the save past
#   the intro.
set -euo pipefail

bin=${1:?usage: measure-idle-cpu.sh BINARY [SIZE] [RUNS] [SECONDS]}
size=${2:-1080x1920}
runs=${3:-3}
span=${4:-60}
display=${MM_DISPLAY:-:99}
settle=10

xvfb_pid=
cleanup() { [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if ! DISPLAY=$display xdpyinfo >/dev/null 2>&1 && ! DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 2
fi

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
results=()
for ((i = 1; i <= runs; ++i)); do
  save=$(mktemp -d)
  if [[ -n ${MM_SAVE:-} ]]; then
    cp -r "$MM_SAVE/." "$save"
  else  # the save a player has right after the intro
    rmdir "$save"
    "$bin" --new-save-past-intro "$save" >/dev/null 2>&1
  fi
  extra=()
  [[ -n ${MM_SCRIPT:-} ]] && extra=(--script "$MM_SCRIPT")
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --size "$size" --save-dir "$save" "${extra[@]}" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  a=$(ticks_of "$pid")
  sleep "$span"
  b=$(ticks_of "$pid")
  kill -TERM "$pid"
  wait "$pid" || true
  rm -rf "$save"
  pct=$(awk -v d=$((b - a)) -v s="$span" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * d / (s * hz) }')
  echo "run $i: $pct % of one core ($((b - a)) ticks in $span s)"
  results+=("$pct")
done
median=$(printf '%s\n' "${results[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "median: $median % of one core at $size"
