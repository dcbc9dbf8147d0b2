# Sourced by wine-env.sh: one environment at a time per Wine prefix.
#
# Every program of a prefix talks to the prefix's one wineserver and shares its desktop process,
# whose windows live on the display of the environment that started it. A second environment on
# its own display would run its programs with that desktop: the first program that clips the
# cursor (the system's sizing loop does, when a size grip is dragged) dies on an X error, since
# the desktop's clip window is not on its display; and either environment's stop ends the
# other's programs. So velmora_claim_prefix waits while another live environment holds the
# prefix, and ends what a dead one left running before it goes on.
#
# Run as a program with --self-test, it checks the claim on a lock of its own, without Wine (a
# claim that waits for itself would hang it: run it under a timeout).

# Ends the Wine programs left on the prefix; 0 when there were any.
velmora_end_leftovers() {
  wineserver -k 2>/dev/null
}

# velmora_claim_prefix LOCK: LOCK becomes a folder holding this shell's process id.
velmora_claim_prefix() {
  local lock=$1 owner="" told="" tmp
  tmp=$(mktemp -d "$lock.XXXXXX")
  echo "$BASHPID" >"$tmp/pid"
  # A rename onto a folder that holds a pid fails: one claim wins.
  until mv -T "$tmp" "$lock" 2>/dev/null; do
    owner=$(cat "$lock/pid" 2>/dev/null || true)
    if [ "$owner" = "$BASHPID" ]; then
      rm -rf "$tmp"
      return 0
    fi
    if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then
      if [ -z "$told" ]; then
        echo "wine-env: process $owner runs programs on this Wine prefix; waiting until it stops" >&2
        told=1
      fi
      sleep 1
      continue
    fi
    # The owner has gone without its stop (or the lock names none): its lock is left over.
    if [ "$(cat "$lock/pid" 2>/dev/null || true)" = "$owner" ]; then rm -rf "$lock"; fi
  done
  if velmora_end_leftovers; then
    echo "wine-env: ended the Wine programs left running on this prefix" >&2
  fi
  return 0
}

# velmora_release_prefix LOCK: gives LOCK up when this shell holds it.
velmora_release_prefix() {
  local lock=$1
  if [ "$(cat "$lock/pid" 2>/dev/null || true)" = "$BASHPID" ]; then rm -rf "$lock"; fi
}

velmora_lock_self_test() {
  local dir lock failed=0 passed=0 holder order
  dir=$(mktemp -d)
  lock="$dir/env.lock"
  velmora_end_leftovers() { echo ended >>"$dir/ended"; return 1; }
  check() {
    if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
  }

  # A live holder: a second claim waits until the holder releases.
  (
    velmora_claim_prefix "$lock"
    echo held >>"$dir/order"
    sleep 2
    echo released >>"$dir/order"
    velmora_release_prefix "$lock"
  ) &
  holder=$!
  sleep 0.5
  (velmora_claim_prefix "$lock" 2>/dev/null && echo claimed >>"$dir/order" && velmora_release_prefix "$lock")
  wait "$holder"
  order=$(tr '\n' ' ' <"$dir/order")
  check "a claim waits for the live holder" '[ "$order" = "held released claimed " ]'
  check "a released lock is gone" '[ ! -e "$lock" ]'

  # A holder that ended without releasing: the next claim takes the lock over and ends what
  # the holder left running.
  rm -f "$dir/ended"
  (velmora_claim_prefix "$lock")
  check "a dead holder's lock stays" '[ -d "$lock" ]'
  rm -f "$dir/ended"
  (velmora_claim_prefix "$lock" 2>/dev/null && cat "$lock/pid" >"$dir/taker" && echo "$BASHPID" >"$dir/me")
  check "a dead holder's lock is taken over" '[ "$(cat "$dir/taker")" = "$(cat "$dir/me")" ]'
  check "the leftovers are ended" '[ "$(cat "$dir/ended" 2>/dev/null)" = ended ]'

  # The holder claims again without waiting; another shell's release leaves the lock alone.
  velmora_claim_prefix "$lock" 2>/dev/null
  velmora_claim_prefix "$lock" 2>/dev/null
  check "a second claim of the holder returns" '[ "$(cat "$lock/pid")" = "$BASHPID" ]'
  (velmora_release_prefix "$lock")
  check "another shell's release leaves the lock" '[ "$(cat "$lock/pid")" = "$BASHPID" ]'
  velmora_release_prefix "$lock"
  check "no claim leaves a folder behind" '[ -z "$(ls -A "$dir" | grep -v -e order -e ended -e taker -e me)" ]'

  rm -rf "$dir"
  echo "wine-lock: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -eu
  [ "${1:-}" = --self-test ] || { echo "usage: $0 --self-test" >&2; exit 2; }
  velmora_lock_self_test
fi
