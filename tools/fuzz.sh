#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and fuzzes each for SECONDS, starting from its seeds in tests/fuzz/corpus/.
# New inputs go to a scratch folder, never into the seeds; a crash stops the run with the
# input's path (add it to tests/fuzz/regressions/ once fixed: docs/fuzzing.md).
#
# usage: tools/fuzz.sh [SECONDS (4)] [TARGET ...]   (default: every target)
# MM_FUZZ_SEED fixes libFuzzer's seed (./test uses 1, so a CI run can be repeated); unset, each
# run explores anew.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-4}
shift || true
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "fuzz: installing ${need[*]}" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMM_BUILD_FUZZ=ON -DMM_BUILD_TESTS=OFF -DMM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target mergemill_fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  if ! MM_FUZZ_TARGET=$t "$build/mergemill_fuzz" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -seed="${MM_FUZZ_SEED:-0}" -print_final_stats=0 -artifact_prefix="$root/build/fuzz/$t-" \
      "$work/$t" "$root/tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1; then
    grep -E 'ERROR|SUMMARY|broken promise|Test unit written' "$work/$t.log" >&2 || tail -20 "$work/$t.log" >&2
    echo "fuzz: $t failed; the input is in build/fuzz/$t-*" >&2
    exit 1
  fi
  echo "fuzz: $t clean ($(grep -oE 'Done [0-9]+ runs' "$work/$t.log" | tail -1 | cut -d' ' -f2) runs in ${seconds} s)"
done
