#!/usr/bin/env bash
# Format check: every C++ source of src/, tests/ and bench/ is as the house .clang-format
# writes it. Prints the files that differ (and clang-format's own notes) and exits 1 if any do.
# Fix with: clang-format -i <file>
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
# One clang-format per file, on every core; each prints the name of a file that differs.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" \
  sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ | sort)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not in the house format: %s\n' "${bad[@]}"
  echo "format check: ${#bad[@]} file(s) differ; run clang-format -i on them" >&2
  exit 1
fi
