#!/usr/bin/env bash
# Plays every level play-through of tests/playtest/levels with the playtest bot on seeds the
# tests do not use and prints one line per play-through: NAME WON/PLAYED.
#
#   tools/playtest/win-rate.sh [--novice] [SEED...]
#
# A play-through is won when the game ends it the way its file says ("outcome", with its
# dialog open). --novice plays the fights as a first-time player (the bot's "novice" profile)
# and gives every bot step twice its time limit, as a human has no clock to beat. Without seeds
# it plays eight of its own. Builds the release game first (as ./play does); YK_JOBS plays that
# many at once (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/../.."
novice=0
seeds=()
for a in "$@"; do
  case "$a" in
    --novice) novice=1 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *[!0-9]*|'') echo "win-rate.sh: expected --novice or whole-number seeds, not '$a'" >&2; exit 2 ;;
    *) seeds+=("$a") ;;
  esac
done
[ ${#seeds[@]} -gt 0 ] || seeds=(101 102 103 104 105 106 107 108)
jobs=${YK_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DYK_TESTS=OFF -DYK_BENCH=ON >/dev/null
fi
cmake --build build --target yamikage -j "$jobs" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/yk-win-rate.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One copy of each play-through per profile; the seed comes on the command line.
python3 - "$novice" "$work" tests/playtest/levels/*.json <<'PY'
import json, os, sys
novice, work, files = sys.argv[1] == "1", sys.argv[2], sys.argv[3:]
for f in files:
    doc = json.load(open(f))
    for step in doc.get("steps", []):
        if novice and "step" in step:
            if step["step"] == "fight":
                step["profile"] = "novice"
            if "within" in step:
                step["within"] = 2 * step["within"]
    name = os.path.splitext(os.path.basename(f))[0]
    json.dump(doc, open(os.path.join(work, name + ".json"), "w"), indent=1)
PY

play() {  # play NAME SEED: prints "NAME 1" when won, "NAME 0" otherwise
  local name=$1 seed=$2 out="$work/$1-$2"
  mkdir -p "$out"
  ./build/yamikage --headless --data-dir "$PWD/assets" --save-dir "$out/save" \
    --scenario "$work/$name.json" --report "$out/report.json" --seed "$seed" \
    >"$out/log.txt" 2>&1 && code=0 || code=$?
  python3 - "$work/$name.json" "$out/report.json" "$code" "$name" <<'PY'
import json, sys
scenario, report, code, name = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
outcome = json.load(open(scenario)).get("outcome")
won = False
try:
    events = json.load(open(report))["events"]
    dumps = [e["values"] for e in events if e.get("kind") == "dump"]
    dialog = "#HUD/1/0/active" if outcome == "LevelCompleted" else "#HUD/1/1/active"
    won = code == 0 and bool(dumps) and dumps[-1].get("GameConstants.currentGameState") == outcome \
        and dumps[-1].get(dialog) is True
except (OSError, ValueError, KeyError):
    pass
print(name, 1 if won else 0)
PY
}
export -f play
export work

names=$(for f in "$work"/*.json; do basename "$f" .json; done)
for name in $names; do
  for seed in "${seeds[@]}"; do echo "$name $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' >"$work/results.txt"

for name in $names; do
  awk -v n="$name" '$1 == n { played++; won += $2 } END { printf "%s %d/%d\n", n, won, played }' \
    "$work/results.txt"
done
