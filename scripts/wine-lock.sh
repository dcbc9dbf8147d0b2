# Sourced by wine-env.sh: one environment at a time per Wine prefix.
#
# Every program of a prefix talks to the prefix's one wineserver and shares its desktop process,
# whose windows live on the display of the environment that started it. A second environment on
# its own display would run its programs with that desktop: the first program that clips the
# cursor (the system's sizing loop does, when a size grip is dragged) dies on an X error, since
# the desktop's clip window is not on its display; and either environment's stop ends the
# other's programs. So velmora_claim_prefix waits while another live environment holds the
# prefix, and ends what a dead one left running when it takes the prefix over.
#
# The lock is a folder LOCK holding the file "pid": the holder's process id and start time (a
# process id alone may be reused by another process once the holder has died). A claim looks at
# the lock and changes it only while it holds the gate, an flock of the file LOCK.gate: the
# kernel lets it go when its holder dies, so two claims never take the same dead holder's lock
# over together, and a claim that is killed leaves nothing behind. A waiting claim holds nothing.
#
# Run as a program with --self-test, it checks the claim on a lock of its own, without Wine, with
# a stand-in for wineserver.

# Seconds between two looks at a lock that a live shell holds.
velmora_lock_poll=${velmora_lock_poll:-1}

# Called at the claim's steps ("gate" before it takes the gate, "waiting" when a live shell holds
# the lock, "taking-over" when the holder has died, before its lock goes); the self-test's
# stand-in orders concurrent claims with it.
velmora_lock_step() { :; }

# Ends every Wine program of the prefix.
velmora_end_programs() {
  wineserver -k 2>/dev/null || true
}

# The start time of process PID (clock ticks since boot), nothing when there is no such process.
velmora_process_start() {
  local stat rest
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  # The command name in parentheses may hold blanks: the fields after it are counted.
  rest=${stat##*) }
  set -- $rest
  echo "${20}"
}

# velmora_lock_me VAR: sets VAR to this shell as a lock names its holder, its process id and
# start time (taken here: a command substitution would run in a process of its own).
velmora_lock_me() {
  local self=$BASHPID since
  since=$(velmora_process_start "$self")
  printf -v "$1" '%s %s' "$self" "$since"
}

# velmora_lock_alive PID [START]: 0 when the process that wrote this lock still runs. A lock
# without a start time was written by an older claim: its holder was a bash script.
velmora_lock_alive() {
  local pid=$1 start=${2:-} comm=""
  [ -n "$pid" ] && [ -e "/proc/$pid" ] || return 1
  if [ -n "$start" ]; then
    [ "$(velmora_process_start "$pid")" = "$start" ]
  else
    read -r comm 2>/dev/null <"/proc/$pid/comm" || return 1
    [ "$comm" = bash ]
  fi
}

# velmora_holds_prefix LOCK: 0 when this shell holds LOCK.
velmora_holds_prefix() {
  local owner="" me
  read -r owner 2>/dev/null <"$1/pid" || return 1
  velmora_lock_me me
  [ "$owner" = "$me" ]
}

# velmora_claim_prefix LOCK: waits while another live shell holds LOCK, then makes it this
# shell's. A lock whose holder has died is taken over, and the Wine programs it left end.
velmora_claim_prefix() {
  local lock=$1 me gate owner pid start told="" took="" left tmp
  velmora_lock_me me
  exec {gate}>>"$lock.gate" || return 1
  while :; do
    velmora_lock_step gate
    if ! flock "$gate"; then
      exec {gate}>&-
      echo "wine-env: cannot lock $lock.gate" >&2
      return 1
    fi
    owner=""
    [ -d "$lock" ] && { read -r owner 2>/dev/null <"$lock/pid" || owner="?"; }
    if [ "$owner" = "$me" ]; then break; fi
    if [ -n "$owner" ]; then
      read -r pid start <<<"$owner"
      if velmora_lock_alive "$pid" "$start"; then
        flock -u "$gate"
        if [ -z "$told" ]; then
          echo "wine-env: process $pid runs programs on this Wine prefix; waiting until it stops" >&2
          told=1
        fi
        velmora_lock_step waiting
        sleep "$velmora_lock_poll"
        continue
      fi
      # The holder has gone without its stop (or the lock names none): its lock is left over.
      velmora_lock_step taking-over
      rm -rf "$lock"
      took=1
    fi
    # The folders of claims killed before their lock was in place.
    for left in "$lock".*/; do
      [ -d "$left" ] || continue
      owner=""
      read -r owner 2>/dev/null <"$left/pid" || true
      read -r pid start <<<"$owner"
      velmora_lock_alive "$pid" "$start" || rm -rf "$left"
    done
    # The lock appears whole, with its holder named.
    tmp=$(mktemp -d "$lock.XXXXXX") && echo "$me" >"$tmp/pid" && mv -T "$tmp" "$lock" || {
      rm -rf "$tmp"
      exec {gate}>&-
      echo "wine-env: cannot make the lock $lock" >&2
      return 1
    }
    break
  done
  exec {gate}>&-
  if [ -n "$took" ]; then
    velmora_end_programs
    echo "wine-env: ended the Wine programs left running on this prefix" >&2
  fi
  return 0
}

# velmora_release_prefix LOCK: gives LOCK up when this shell holds it; 1 when it does not.
# The folder goes while the gate is held: a claim that looked at it half removed (its "pid"
# gone first) would take it for a dead holder's and end the prefix's programs.
velmora_release_prefix() {
  local gate
  velmora_holds_prefix "$1" || return 1
  exec {gate}>>"$1.gate" || return 1
  flock "$gate" || { exec {gate}>&-; return 1; }
  rm -rf "$1"
  exec {gate}>&-
}

# velmora_stop_prefix LOCK: when this shell holds LOCK, ends the prefix's programs and gives the
# lock up; a shell that holds it not (one still waiting, or never claimed) touches nothing.
velmora_stop_prefix() {
  velmora_holds_prefix "$1" || return 1
  velmora_end_programs
  velmora_release_prefix "$1"
}

velmora_lock_self_test() {
  local dir lock failed=0 passed=0 holder waiter order sleeper stale signal w me
  dir=$(mktemp -d)
  lock="$dir/env.lock"
  velmora_lock_poll=0.05
  # The stand-in for Wine's server notes each call.
  wineserver() { echo "$*" >>"$dir/wineserver"; }
  check() {
    if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
  }
  # await CONDITION: 0 once it holds; 1 after a minute without it.
  await() {
    local i
    for ((i = 0; i < 3000; i++)); do
      eval "$1" && return 0
      sleep 0.02
    done
    return 1
  }
  calls() { cat "$dir/wineserver" 2>/dev/null | tr '\n' ' '; }
  # What the test folder holds besides the lock, its gate and the test's own notes.
  strays() { ls -A "$dir" | grep -v -x -e env.lock -e env.lock.gate -e wineserver -e order -e steps -e 'go.*'; }
  # A holder: claims, notes "held", holds until go.NAME exists, notes "released", stops as the
  # scripts' exit does.
  hold() {
    (
      trap 'velmora_stop_prefix "$lock"' EXIT
      velmora_claim_prefix "$lock" 2>/dev/null
      echo "held $1" >>"$dir/order"
      await "[ -e '$dir/go.$1' ]"
      echo "released $1" >>"$dir/order"
    ) &
  }
  reset() { rm -rf "$lock" "$dir"/{wineserver,order,steps,go.*}; }

  # A live holder: a second claim waits until the holder stops; the holder's stop ends its
  # programs and gives the lock up.
  hold a
  holder=$!
  await "grep -qs 'held a' '$dir/order'"
  (
    velmora_lock_step() { [ "$1" != waiting ] || echo waiting >>"$dir/steps"; }
    velmora_claim_prefix "$lock" 2>/dev/null && echo claimed >>"$dir/order" && velmora_release_prefix "$lock"
  ) &
  waiter=$!
  await "[ -s '$dir/steps' ]"
  touch "$dir/go.a"
  wait "$holder" "$waiter"
  order=$(tr '\n' ' ' <"$dir/order")
  check "a claim waits for the live holder" '[ "$order" = "held a released a claimed " ]'
  check "the holder's stop ends its programs" '[ "$(calls)" = "-k " ]'
  check "a released lock is gone" '[ ! -e "$lock" ]'

  # A shell that is ended while it waits (Ctrl+C, a timeout) ends nothing of the holder's and
  # leaves the lock alone; one killed outright leaves no folder either.
  reset
  hold b
  holder=$!
  await "grep -qs 'held b' '$dir/order'"
  for signal in TERM KILL; do
    rm -f "$dir/steps" "$dir/wineserver"
    (
      trap 'velmora_stop_prefix "$lock"' EXIT
      velmora_lock_step() { [ "$1" != waiting ] || echo waiting >>"$dir/steps"; }
      velmora_claim_prefix "$lock" 2>/dev/null
      echo "claimed while held" >>"$dir/order"
    ) &
    waiter=$!
    await "[ -s '$dir/steps' ]"
    kill -"$signal" "$waiter"
    wait "$waiter" 2>/dev/null
    check "a waiter ended by $signal ends no program" '[ -z "$(calls)" ]'
    check "a waiter ended by $signal leaves the holder's lock" 'grep -q "^$holder " "$lock/pid"'
    check "a waiter ended by $signal leaves no folder" '[ -z "$(strays)" ]'
  done
  touch "$dir/go.b"
  wait "$holder"
  order=$(tr '\n' ' ' <"$dir/order")
  check "the holder held until its own stop" '[ "$order" = "held b released b " ]'
  check "the holder's programs ended at its own stop alone" '[ "$(calls)" = "-k " ]'

  # A claim that looks while the holder releases waits for the release to end: it never takes
  # the half-removed lock (its "pid" gone first) for a dead holder's. The holder's removal
  # goes on once the claim took the lock over, or after two seconds.
  reset
  velmora_claim_prefix "$lock" 2>/dev/null
  (
    velmora_lock_step() { echo "$1" >>"$dir/steps"; }
    velmora_claim_prefix "$lock" 2>/dev/null && echo claimed >>"$dir/order" && velmora_release_prefix "$lock"
  ) &
  waiter=$!
  await "grep -qs '^waiting' '$dir/steps'"
  rm() {
    local i
    command rm -f "$lock/pid"
    for ((i = 0; i < 100; i++)); do
      ! grep -qs '^taking-over' "$dir/steps" || break
      sleep 0.02
    done
    command rm "$@"
  }
  velmora_release_prefix "$lock"
  unset -f rm
  wait "$waiter"
  check "a claim during a release takes no lock over" '! grep -q "^taking-over" "$dir/steps" && [ -z "$(calls)" ]'
  check "a claim during a release claims once it is done" '[ "$(cat "$dir/order")" = claimed ]'

  # Only a takeover ends programs: a claim of a free prefix leaves whatever runs on it.
  reset
  velmora_claim_prefix "$lock" 2>/dev/null
  check "a claim of a free prefix ends nothing" '[ -z "$(calls)" ]'
  velmora_claim_prefix "$lock" 2>/dev/null
  check "a second claim of the holder returns" 'velmora_holds_prefix "$lock"'
  (velmora_release_prefix "$lock"; velmora_stop_prefix "$lock")
  check "another shell's release or stop leaves the lock" 'velmora_holds_prefix "$lock" && [ -z "$(calls)" ]'
  velmora_release_prefix "$lock"
  check "the holder's release gives the lock up" '[ ! -e "$lock" ]'

  # A holder that ended without its stop: the next claim takes the lock over and ends what the
  # holder left running. So does a claim whose holder's process id now names another process
  # (its start time differs, or, in a lock of an older claim, it is no bash), and one whose
  # lock names no holder. A killed claim's own folder goes too.
  (velmora_claim_prefix "$lock")
  check "a dead holder's lock stays" '[ -d "$lock" ]'
  sleep 1000 &
  sleeper=$!
  for stale in dead "$sleeper 1" "$sleeper" ""; do
    if [ "$stale" != dead ]; then
      rm -rf "$lock"
      mkdir "$lock"
      [ -z "$stale" ] || echo "$stale" >"$lock/pid"
    fi
    mkdir "$lock.QqQqQq"
    echo "$sleeper 1" >"$lock.QqQqQq/pid"
    rm -f "$dir/wineserver"
    (velmora_claim_prefix "$lock" 2>/dev/null && velmora_lock_me me && echo "$me" >"$dir/order.new" &&
      mv "$dir/order.new" "$dir/order") &
    waiter=$!
    if await "[ -e '$dir/order' ]"; then
      check "a lock of ${stale:-no holder} is taken over" '[ "$(cat "$lock/pid")" = "$(cat "$dir/order")" ]'
    else
      kill "$waiter"
      check "a lock of ${stale:-no holder} is taken over" false
    fi
    check "a takeover of ${stale:-no holder} ends the leftovers" '[ "$(calls)" = "-k " ]'
    check "a takeover of ${stale:-no holder} removes a killed claim's folder" '[ -z "$(strays)" ]'
    rm -f "$dir/order"
  done
  kill "$sleeper"
  wait "$sleeper" 2>/dev/null
  # A live holder of an older claim's lock is still waited for.
  reset
  mkdir "$lock"
  echo "$BASHPID" >"$lock/pid"
  (
    velmora_lock_step() { [ "$1" = waiting ] || return 0; echo waiting >>"$dir/steps"; exit 0; }
    velmora_claim_prefix "$lock" 2>/dev/null
  )
  check "an older claim's live holder is waited for" '[ -s "$dir/steps" ]'

  # Two claims that find the same dead holder: the first takes the lock over, the second waits
  # for it, whichever the order of their looks at the lock.
  reset
  (velmora_claim_prefix "$lock")
  for w in 1 2; do
    (
      velmora_lock_step() {
        echo "$1 $w" >>"$dir/steps"
        # The first to find the dead holder goes on only once the other has looked too.
        [ "$1" != taking-over ] || await "[ \$(grep -c '^gate' '$dir/steps') -ge 2 ]"
      }
      velmora_claim_prefix "$lock" 2>/dev/null
      echo "in $w" >>"$dir/order"
      await "[ -e '$dir/go.$w' ]"
      echo "out $w" >>"$dir/order"
      velmora_release_prefix "$lock"
    ) &
    eval "waiter$w=\$!"
  done
  await "grep -qs '^in' '$dir/order' && { [ \$(grep -c '^in' '$dir/order') -ge 2 ] || grep -q '^waiting' '$dir/steps'; }"
  check "one of two claims on a dead holder holds" '[ "$(grep -c "^in" "$dir/order")" = 1 ]'
  touch "$dir/go.1" "$dir/go.2"
  # shellcheck disable=SC2154
  wait "$waiter1" "$waiter2"
  order=$(sed 's/ .*//' "$dir/order" | tr '\n' ' ')
  check "the other claims once the first has released" '[ "$order" = "in out in out " ]'
  check "the dead holder's leftovers are ended once" '[ "$(calls)" = "-k " ]'
  check "no claim leaves a folder behind" '[ ! -e "$lock" ] && [ -z "$(strays)" ]'

  rm -rf "$dir"
  echo "wine-lock: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  [ "${1:-}" = --self-test ] || { echo "usage: $0 --self-test" >&2; exit 2; }
  velmora_lock_self_test
fi
