#!/usr/bin/env bash
# Plays the same scenarios with the same seeds on x86-64 and on aarch64 (cross-compiled, run
# under qemu-aarch64) and compares the reports byte for byte: a replay recorded on one phone
# must play the same on another. Prints one line per scenario, then "identical K/N".
#   tools/arm64/check.sh [SCENARIO.json...]
# Without arguments: every play-through of tests/playtest/levels and a few scenario tests.
# The aarch64 build lives in build-arm64 (YK_ARM64_BUILD), the x86-64 game is ./test's build
# (build-test); reports go to build-arm64/reports. YK_JOBS runs at a time (at most 3).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
start=$SECONDS
jobs=${YK_JOBS:-3}
[ "$jobs" -le 3 ] || jobs=3
arm_build=${YK_ARM64_BUILD:-build-arm64}
x86_build=build-test
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1

./scripts/install-deps
./tools/arm64/install-deps "$arm_build/sources"

if [ ! -f "$arm_build/build.ninja" ]; then
  cmake -S . -B "$arm_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/tools/arm64/aarch64-linux-gnu.cmake" \
    -DYK_BULLET_SOURCE_DIR="$root/$arm_build/sources/bullet" \
    -DYK_TESTS=OFF -DYK_BENCH=OFF -DYK_SKIP=tools >/dev/null
fi
if [ ! -f "$x86_build/build.ninja" ]; then
  cmake -S . -B "$x86_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYK_SANITIZE=ON >/dev/null
fi
cmake --build "$arm_build" --target yamikage -j "$jobs"
cmake --build "$x86_build" --target yamikage -j "$jobs"

if [ $# -gt 0 ]; then
  scenarios=("$@")
else
  scenarios=(tests/playtest/levels/*.json
    tests/player/scenarios/TestYardWeapons.json
    tests/player/scenarios/TestYardRagdoll.json
    tests/player/scenarios/TestYardSwim.json
    tests/player/scenarios/TestYardWallRun.json
    tests/characters/scenarios/GuardYardPatrolAndFight.json
    tests/hud/scenarios/Level0CutScene.json)
fi

reports=$root/$arm_build/reports
rm -rf "$reports"
mkdir -p "$reports"

# One run: ARCH SCENARIO. Each run has a fresh save folder of its own, at the same path length
# on both sides, so that nothing but the machine differs.
run_one() {
  local arch=$1 file=$2 name dir
  name=$(basename "$file" .json)
  dir=$reports/$arch/$name
  mkdir -p "$dir"
  local game=("$root/$x86_build/yamikage")
  [ "$arch" = arm64 ] && game=(nice -n 10 qemu-aarch64 -L / "$root/$arm_build/yamikage")
  ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "${game[@]}" --headless \
    --data-dir "$root/assets" --save-dir "$dir/save" \
    --scenario "$root/$file" --report "$dir/report.json" >"$dir/log.txt" 2>&1 || true
}
export -f run_one
export root reports arm_build x86_build
for f in "${scenarios[@]}"; do printf "%s\0%s\0" amd64 "$f" arm64 "$f"; done |
  xargs -0 -n 2 -P "$jobs" bash -c 'run_one "$0" "$1"'

same=0
for f in "${scenarios[@]}"; do
  name=$(basename "$f" .json)
  a=$reports/amd64/$name/report.json b=$reports/arm64/$name/report.json
  if [ ! -s "$a" ] || [ ! -s "$b" ]; then
    echo "$name: no report (see $reports/*/$name/log.txt)"
  elif cmp -s "$a" "$b"; then
    echo "$name: identical"
    same=$((same + 1))
  else
    echo "$name: differs from $(cmp "$a" "$b" | sed 's/^[^ ]* [^ ]* //')"
    diff -U5 "$a" "$b" | sed -n 3,16p | cut -c1-200 | sed "s/^/    /"
  fi
done
echo "identical $same/${#scenarios[@]} ($((SECONDS - start)) s)"
[ "$same" -eq "${#scenarios[@]}" ]
