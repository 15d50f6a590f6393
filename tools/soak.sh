#!/usr/bin/env bash
# The long soak: the main scene on a late-game save, played and left day after day with
# seeded random input, checked after every game day (tests/soak/soak_test.cpp says what).
# Prints the per-day table: wall time, resident memory, balances, gestures, error lines.
#
# usage: tools/soak.sh [DAYS (30)] [PLAYED_MINUTES_A_DAY (180)] [SEED (1)] [BUILD (build/test)]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
days=${1:-30}
minutes=${2:-180}
seed=${3:-1}
build=${4:-$root/build/test}
[ -x "$build/test_soak" ] || { echo "soak: build $build/test_soak first (see docs/fuzzing.md)" >&2; exit 2; }
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MM_SOAK_DAYS=$days MM_SOAK_ACTIVE_MINUTES=$minutes \
  MM_SOAK_SEED=$seed MM_SOAK_REPORT="$report" "$build/test_soak" --gtest_brief=1 || status=$?
cat "$report"
exit $status
