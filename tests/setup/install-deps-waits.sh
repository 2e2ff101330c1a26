#!/usr/bin/env bash
# Runs install-deps (its path is the argument) over stand-ins for dpkg-query, apt-get and
# sudo: nothing is installed at first, and apt-get refuses at once while another apt-get
# holds its lock, as the real one does with the package lists.
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"

cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
pkg=${!#}
grep -qxF "$pkg" "$FAKE_STATE/installed" 2>/dev/null && printf 'install ok installed' && exit 0
exit 1
FAKE

cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
if ! mkdir "$FAKE_STATE/apt.lock" 2>/dev/null; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
trap 'rmdir "$FAKE_STATE/apt.lock"' EXIT
echo "begin $$ $*" >>"$FAKE_STATE/apt.log"
sleep 0.5
installing=""
for a in "$@"; do
  [ "$a" = install ] && installing=1 && continue
  [ -n "$installing" ] && [ "${a#-}" = "$a" ] && echo "$a" >>"$FAKE_STATE/installed"
done
echo "end $$" >>"$FAKE_STATE/apt.log"
FAKE

cat >"$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$work/bin/"*

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh machine's state; the lock file of our own set-ups is the test's.
reset() {
  rm -rf "$work/state"
  mkdir -p "$work/state"
  export FAKE_STATE="$work/state" YK_DEPS_LOCK="$work/state/deps.lock"
  export PATH="$work/bin:$PATH"
}

# Every apt-get run ends before the next begins.
check_no_overlap() {
  awk '$1 == "begin" { if (open) exit 1; open = 1 } $1 == "end" { open = 0 }' \
    "$FAKE_STATE/apt.log" || fail "two apt-get runs overlapped: $(cat "$FAKE_STATE/apt.log")"
}

# 1. Two set-ups started together both finish, one after the other, with everything there.
reset
YK_DEPS_WAIT=60 "$script" >"$work/a.out" 2>&1 &
a=$!
YK_DEPS_WAIT=60 "$script" >"$work/b.out" 2>&1 &
b=$!
wait "$a" || fail "the first set-up failed: $(cat "$work/a.out")"
wait "$b" || fail "the second set-up failed: $(cat "$work/b.out")"
check_no_overlap
[ "$(grep -c '^begin .* install ' "$FAKE_STATE/apt.log")" -eq 1 ] ||
  fail "expected one install: $(cat "$FAKE_STATE/apt.log")"
cat "$work/a.out" "$work/b.out" | grep -q "another set-up is installing packages; waiting" ||
  fail "no set-up said that it waits: $(cat "$work/a.out" "$work/b.out")"
grep -qxF python3 "$FAKE_STATE/installed" || fail "python3 was not installed"
"$script" || fail "a third run with everything there did not return at once"

# 2. An apt run of someone else holds the lock for 2 s: the set-up says so, waits, finishes.
reset
mkdir "$FAKE_STATE/apt.lock"
(sleep 2 && rmdir "$FAKE_STATE/apt.lock") &
YK_DEPS_WAIT=60 "$script" >"$work/c.out" 2>&1 || fail "the set-up did not wait: $(cat "$work/c.out")"
grep -q "apt is busy (its lock is held); waiting up to" "$work/c.out" ||
  fail "no waiting message: $(cat "$work/c.out")"
grep -qxF cmake "$FAKE_STATE/installed" || fail "cmake was not installed"

# 3. A lock held longer than the limit: a clear message and a failure, not a hang.
reset
mkdir "$FAKE_STATE/apt.lock"
start=$SECONDS
if YK_DEPS_WAIT=3 "$script" >"$work/d.out" 2>&1; then fail "a set-up that never got the lock passed"; fi
[ $((SECONDS - start)) -le 10 ] || fail "the set-up waited past its limit"
grep -q "the package manager is still busy after 3 s" "$work/d.out" ||
  fail "no time-limit message: $(cat "$work/d.out")"
echo "install-deps waits for the package manager: ok"
