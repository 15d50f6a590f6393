#!/usr/bin/env bash
# Kill trials: the real game, headless, killed with SIGKILL at random moments of a script of
# value-moving actions and started again; checks from the save that nothing was paid twice or
# lost. See docs/kill-trials.md.
#   tools/kill-trials.sh build/test/mergemill [--trials 200] [--seed 1] [--work DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec python3 "$here/kill_trials.py" "$@"
