#!/usr/bin/env bash
# tools/soak/run.sh MINUTES
# Plays every level play-through of tests/playtest/levels (whatever is there), each after a
# trip through the splash, the menus, a level, its restart and the way home
# (scenarios/menus.json), round after round in one headless game built with AddressSanitizer
# and LeakSanitizer (the test build), until MINUTES have passed. Prints per round the failed
# scenarios, the errors logged and the peak memory, and at the end whether the memory held
# from round to round; the sanitizers' reports follow. Exit code 0 when all was well.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${1:?usage: tools/soak/run.sh MINUTES}
./scripts/install-deps
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
if [ ! -f build-test/build.ninja ]; then
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYK_SANITIZE=ON >/dev/null
fi
nice -n 10 cmake --build build-test -j "${YK_JOBS:-3}" --target yamikage_soak >/dev/null
scenarios=()
for f in tests/playtest/levels/*.json; do scenarios+=(tools/soak/scenarios/menus.json "$f"); done
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec nice -n 10 build-test/yamikage_soak "$minutes" "${scenarios[@]}"
