#!/usr/bin/env bash
# tools/fuzz/run.sh SECONDS [KIND...]
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz, then runs each for SECONDS, at most
# YK_FUZZ_JOBS (3) at once, at low priority. Each starts from its committed corpus
# (tests/fuzz/corpus/KIND) plus what earlier runs found (build-fuzz/work/KIND); a crash
# is kept in build-fuzz/findings/KIND (emptied at each run) and the target goes on until its
# time is up. The fuzzer's output is in build-fuzz/logs/KIND.log.
# Prints one line per target: executions, and crashes found (distinct inputs).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
seconds=${1:?usage: tools/fuzz/run.sh SECONDS [KIND...]}
shift
kinds=("$@")
if [ ${#kinds[@]} -eq 0 ]; then
  for f in tests/fuzz/*Fuzz.cpp; do kinds+=("$(basename "$f" Fuzz.cpp | tr '[:upper:]' '[:lower:]')"); done
fi
jobs=${YK_FUZZ_JOBS:-3}
build_jobs=${YK_JOBS:-3}

if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  echo "run.sh: clang with libFuzzer is missing; run tools/fuzz/install-tools.sh" >&2
  exit 2
fi
./scripts/install-deps

build=build-fuzz
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
if [ ! -f $build/build.ninja ]; then
  # Optimised a little for speed; assertions stay on, they are findings too.
  CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
    -DYK_SANITIZE=ON -DYK_FUZZ=ON -DYK_BENCH=OFF >/dev/null
fi
targets=()
for k in "${kinds[@]}"; do targets+=("fuzz_$k"); done
nice -n 10 cmake --build $build -j "$build_jobs" --target "${targets[@]}" >"$build/build.log" 2>&1 || {
  tail -30 "$build/build.log" >&2
  exit 2
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp"
export YK_SOURCE_DIR="$root"

# One target for its whole time: restarted after each crash until the time is up.
fuzz_one() {
  local kind=$1
  local work=$build/work/$kind findings=$build/findings/$kind log=$build/logs/$kind.log
  rm -rf "$findings"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  : >"$log"
  local end=$((SECONDS + seconds)) execs=0 runs=0
  while :; do
    local left=$((end - SECONDS))
    [ "$left" -gt 0 ] || break
    runs=$((runs + 1))
    (cd "$work" && exec nice -n 10 "$root/$build/fuzz/fuzz_$kind" -max_total_time="$left" \
        -print_final_stats=1 -artifact_prefix="$root/$findings/" -dict="$root/tools/fuzz/json.dict" \
        "$root/$work" "$root/tests/fuzz/corpus/$kind") >>"$log" 2>&1 </dev/null || true
    local n
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {print s + 0}' || true)
    execs=$n
  done
  local crashes faults
  crashes=$(find "$findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  # Inputs that break the same way count as one fault: the sanitizer's summary, or the
  # target's own complaint, without addresses.
  faults=$(grep -hE '^SUMMARY: |^fuzz: |ERROR: libFuzzer: (timeout|out-of-memory)' "$log" |
    grep -v 'deadly signal' | sed -E 's/0x[0-9a-f]+//g; s/\(BuildId: [0-9a-f]+\)//g' | sort -u | wc -l || true)
  printf '%-12s %12d executions in %d s (%d runs), %d crashes (%d distinct)%s\n' "$kind" "$execs" \
    "$seconds" "$runs" "$crashes" "$faults" "$([ "$crashes" -gt 0 ] && echo " in $findings")"
}

running=0
for k in "${kinds[@]}"; do
  # The shell's own notes on crashed runs go; the fuzzer's reports are in the target's log.
  fuzz_one "$k" >"$build/logs-$k.line" 2>/dev/null &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
for k in "${kinds[@]}"; do cat "$build/logs-$k.line"; rm -f "$build/logs-$k.line"; done
