#!/usr/bin/env bash
# tools/soak/monkey.sh MINUTES SEED
# Random taps, drags, keys and buttons (the "monkey" scenario step) across the splash, the
# menus, the levels and their dialogs for MINUTES of real time, in the test build's game
# (AddressSanitizer, UndefinedBehaviorSanitizer), headless. A run fails when the game crashes,
# logs an error, or stays on one screen from which neither the back key nor any of its buttons
# leads elsewhere. When the monkey quits the game (the title's back key or Exit), the game is
# started again with the next seed, as a player would, until the time is up.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${1:?usage: tools/soak/monkey.sh MINUTES SEED}
seed=${2:?usage: tools/soak/monkey.sh MINUTES SEED}
./scripts/install-deps
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
if [ ! -f build-test/build.ninja ]; then
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYK_SANITIZE=ON >/dev/null
fi
nice -n 10 cmake --build build-test -j "${YK_JOBS:-3}" --target yamikage >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
work=$(mktemp -d /tmp/yamikage-monkey-XXXXXX)
end=$((SECONDS + minutes * 60))
launch=0 failed=0
while [ $SECONDS -lt $end ]; do
  launch=$((launch + 1))
  run_seed=$((seed * 1000 + launch))
  left=$((end - SECONDS))
  cat >"$work/monkey.json" <<JSON
{ "seed": $run_seed, "frameTime": 0.033333333,
  "steps": [ { "at": 0, "step": "monkey", "seed": $run_seed, "wallSeconds": $left },
             { "at": 0, "quit": true } ] }
JSON
  status=0
  nice -n 10 build-test/yamikage --headless --scenario "$work/monkey.json" \
    --report "$work/report-$launch.json" >"$work/game-$launch.log" 2>&1 || status=$?
  summary=$(python3 - "$work/report-$launch.json" <<'PY'
import json, sys
try:
    events = json.load(open(sys.argv[1]))["events"]
except Exception:
    print("no report"); sys.exit()
scenes = [e["name"] for e in events if e["kind"] == "scene"] if events else []
bot = [e for e in events if e["kind"] == "bot"]
last = events[-1] if events else {}
print("%d scene loads (%s), %s" % (len(scenes), ", ".join(sorted(set(scenes))),
      last.get("reason", "the game quit")))
PY
)
  echo "launch $launch (seed $run_seed): exit $status, $summary"
  if [ "$status" -ne 0 ] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error" "$work/game-$launch.log"; then
    failed=$((failed + 1))
    grep -E "yamikage: |ERROR: |runtime error|SUMMARY" "$work/game-$launch.log" | head -5
  fi
done
echo "monkey: $launch launches in $minutes min (seed $seed), $failed failed; logs in $work"
[ "$failed" -eq 0 ] && rm -rf "$work"
[ "$failed" -eq 0 ]
