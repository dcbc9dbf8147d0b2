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
# A release takes the gate through the claim's own descriptor when it interrupts the claim (an
# exit trap), and waits for it a bounded time.
#
# What a holder runs ends with it. The claim names the holder in the environment
# (VELMORA_WINE_HOLDER), which every program started in it inherits, Wine's own daemonised
# processes too; the holder's stop and a takeover end every process that names the holder, and
# then the prefix's Wine server, so that no test runner or test program of a dead holder starts
# Wine again on its dead display. What a run starts for its whole length (Xvfb, ctest, the
# editor) runs under velmora_tie and ends as soon as the shell that started it dies.
#
# An editor run opens its environment to other editor runs once it is set up: the file "editors"
# in the lock names its display. The claim of an editor run that finds it joins as a guest (the
# file "guest.PID" in the lock, the guest's id) instead of waiting, and runs its editor there: one
# server, one display. A lock is live while its holder or a guest runs; the holder's stop waits
# for its guests, and a guest's stop ends its own programs alone (VELMORA_WINE_GUEST names it).
#
# Run as a program with --self-test, it checks the claim on a lock of its own, without Wine, with
# a stand-in for wineserver.

# Seconds between two looks at a lock that a live shell holds.
velmora_lock_poll=${velmora_lock_poll:-1}
# Seconds a claim waits for the gate before it says so, and a release at most.
velmora_gate_patience=${velmora_gate_patience:-10}
velmora_gate_wait=${velmora_gate_wait:-30}
# The descriptor of the gate while this shell has it open.
velmora_gate_fd=""
# The lock whose holder this shell joined as a guest, and the display of that environment.
velmora_guest_of="" velmora_guest_display=""

# "${velmora_tie[@]}" COMMAND...: runs COMMAND so that it gets SIGTERM when the shell that started
# it dies, however it dies. The shell must start it itself, as a simple command: the parent whose
# death counts is the process (here the one thread) that forked it.
velmora_tie=()
if command -v setpriv >/dev/null 2>&1; then velmora_tie=(setpriv --pdeathsig TERM); fi

# Called at the claim's steps ("gate" before it takes the gate, "waiting" when a live shell holds
# the lock, "taking-over" when the holder has died, before its leftovers end, "claimed" once the
# lock is this shell's, before the gate goes) and the stop's ("guests" while it waits for them);
# the self-test's stand-in orders concurrent claims with it.
velmora_lock_step() { :; }

# velmora_process_start PID VAR: sets VAR to the start time of process PID (clock ticks since
# boot), to nothing when there is no such process or it has ended (a zombie its parent has not
# reaped yet). Without a process of its own: the claims run it often.
velmora_process_start() {
  local velmora_stat
  printf -v "$2" '%s' ""
  read -r velmora_stat 2>/dev/null <"/proc/$1/stat" || return 0
  # The command name in parentheses may hold blanks: the fields after it are counted.
  set -- "$2" ${velmora_stat##*) }
  [[ $2 != [ZX] ]] || return 0
  printf -v "$1" '%s' "${21}"
}

# velmora_lock_me VAR: sets VAR to this shell as a lock names its holder, its process id and
# start time.
velmora_lock_me() {
  if [ "${velmora_me_pid:-}" != "$BASHPID" ]; then
    velmora_me_pid=$BASHPID
    velmora_process_start "$BASHPID" velmora_me_since
  fi
  printf -v "$1" '%s %s' "$velmora_me_pid" "$velmora_me_since"
}

# velmora_running PID: 0 while process PID runs.
velmora_running() {
  local start
  velmora_process_start "$1" start
  [ -n "$start" ]
}

# velmora_lock_alive PID [START]: 0 when the process that wrote this lock still runs. A lock
# without a start time was written by an older claim: its holder was a bash script.
velmora_lock_alive() {
  local pid=$1 start=${2:-} now comm=""
  [ -n "$pid" ] && [ -e "/proc/$pid" ] || return 1
  velmora_process_start "$pid" now
  [ -n "$now" ] || return 1
  if [ -n "$start" ]; then
    [ "$now" = "$start" ]
  else
    read -r comm 2>/dev/null <"/proc/$pid/comm" || return 1
    [ "$comm" = bash ]
  fi
}

# velmora_live_guest LOCK: 0 when an editor run that joined LOCK still runs; velmora_user is
# its process id.
velmora_live_guest() {
  local file guest pid start
  velmora_user=""
  for file in "$1"/guest.*; do
    read -r guest 2>/dev/null <"$file" || continue
    read -r pid start <<<"$guest"
    velmora_lock_alive "$pid" "$start" || continue
    velmora_user=$pid
    return 0
  done
  return 1
}

# velmora_nap SECONDS: a pause without a process of its own (a read with a timeout from a pipe
# whose both ends this shell holds): the stop pauses often, and a busy machine is slow to start
# a process.
velmora_nap_fd=""
velmora_nap() {
  [ -n "$velmora_nap_fd" ] || exec {velmora_nap_fd}<> <(:)
  read -r -t "$1" -u "$velmora_nap_fd" _ || true
}

# velmora_holder_processes NAME=ID: sets velmora_programs, velmora_servers and velmora_displays
# to the processes whose environment holds NAME=ID (the holder or a guest), but this shell and
# the shells it runs in: the Wine servers, the X servers and the others.
velmora_holder_processes() {
  local id=$1 pid=$BASHPID keep=" " stat file comm
  velmora_programs=() velmora_servers=() velmora_displays=()
  while [ "${pid:-0}" -gt 1 ]; do
    keep+="$pid "
    read -r stat 2>/dev/null <"/proc/$pid/stat" || break
    set -- ${stat##*) }
    pid=$2
  done
  for file in $(VELMORA_WINE_HOLDER= VELMORA_WINE_GUEST= grep -lxzF -e "$id" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [[ $keep != *" $pid "* ]] || continue
    read -r comm 2>/dev/null <"/proc/$pid/comm" || continue
    case $comm in
      wineserver*) velmora_servers+=("$pid") ;;
      Xvfb) velmora_displays+=("$pid") ;;
      *) velmora_programs+=("$pid") ;;
    esac
  done
}

# velmora_await_end TRIES PID...: waits until none of the processes runs, looking every 10 ms
# at most TRIES times; 1 when one still runs.
velmora_await_end() {
  local tries=$1 pid
  shift
  for pid in "$@"; do
    while velmora_running "$pid"; do
      ((tries-- > 0)) || return 1
      velmora_nap 0.01
    done
  done
}

# velmora_end_holder NAME=ID: ends the programs of the holder or guest (velmora_holder_processes),
# again until none is left (a test runner may start one more meanwhile): SIGTERM first, SIGKILL
# when one is found again. Adds how many it ended to velmora_ended; the last look's servers and
# displays stay in velmora_servers and velmora_displays.
velmora_end_holder() {
  local pid seen=" " round
  for ((round = 0; round < 100; round++)); do
    velmora_holder_processes "$1"
    [ ${#velmora_programs[@]} -gt 0 ] || break
    for pid in "${velmora_programs[@]}"; do
      if [[ $seen == *" $pid "* ]]; then
        kill -KILL "$pid" 2>/dev/null || true
      else
        kill -TERM "$pid" 2>/dev/null || true
        seen+="$pid "
        velmora_ended=$((velmora_ended + 1))
      fi
    done
    velmora_await_end 50 "${velmora_programs[@]}" || true
  done
}

# velmora_end_listed PID...: ends those processes and waits until they have ended (SIGTERM, then
# SIGKILL after 5 s); 1 when there is none. A Wine server ends at once on SIGTERM, storing the
# registry first, where wineserver -k looks whether it has ended only every few tenths of a
# second (half a second of every stop); Xvfb removes its display's lock.
velmora_end_listed() {
  local pid start
  [ $# -gt 0 ] || return 1
  kill -TERM "$@" 2>/dev/null || true
  velmora_await_end 500 "$@" && return 0
  for pid in "$@"; do
    velmora_process_start "$pid" start
    [ -z "$start" ] || kill -KILL "$pid" 2>/dev/null || true
  done
  return 0
}

# velmora_end_programs ID: ends every process started in the environment of holder ID, then every
# Wine program of the prefix with its server, then what is left of the holder's (its Xvfb): no
# Wine program sees its display go. Sets velmora_ended to how many processes of the holder's it
# ended and velmora_ended_server to 1 when a Wine server ran. A server that the holder did not
# start (one of a Wine program run by hand) ends through wineserver -k.
velmora_end_programs() {
  local named=""
  velmora_ended=0 velmora_ended_server="" velmora_servers=() velmora_displays=()
  [ -z "$1" ] || [ "$1" = "?" ] || named=1
  [ -z "$named" ] || velmora_end_holder "VELMORA_WINE_HOLDER=$1"
  ! velmora_end_listed "${velmora_servers[@]}" || velmora_ended_server=1
  if [ -z "$velmora_ended_server" ] && wineserver -k 2>/dev/null; then velmora_ended_server=1; fi
  if velmora_end_listed "${velmora_displays[@]}"; then
    velmora_ended=$((velmora_ended + ${#velmora_displays[@]}))
  fi
  return 0
}

# velmora_open_gate LOCK: opens LOCK.gate into velmora_gate_fd.
velmora_open_gate() {
  if ! { exec {velmora_gate_fd}>>"$1.gate"; } 2>/dev/null; then
    velmora_gate_fd=""
    echo "wine-env: cannot open $1.gate (can this user write to $(dirname "$1")?)" >&2
    return 1
  fi
}

velmora_close_gate() {
  [ -z "$velmora_gate_fd" ] || exec {velmora_gate_fd}>&-
  velmora_gate_fd=""
}

# velmora_take_gate LOCK: waits for the gate, and says so when that takes long: the claims of
# other shells hold it only while they look at the lock.
velmora_take_gate() {
  flock -w "$velmora_gate_patience" "$velmora_gate_fd" && return 0
  echo "wine-env: waiting for $1.gate, which another process has held for $velmora_gate_patience s" >&2
  flock "$velmora_gate_fd"
}

# velmora_pause_for WHAT STEP: lets the gate go, says once per wait (velmora_told) that process
# velmora_user WHAT, and pauses before the next look (velmora_lock_step STEP first).
velmora_pause_for() {
  flock -u "$velmora_gate_fd"
  if [ -z "$velmora_told" ]; then
    echo "wine-env: process $velmora_user $1" >&2
    velmora_told=1
  fi
  velmora_lock_step "$2"
  sleep "$velmora_lock_poll"
}

# velmora_report_takeover OWNER: says whose lock was taken over and what of it was left running.
velmora_report_takeover() {
  local what=() dead
  if [ "$1" = "?" ]; then
    dead="a lock that named no holder was left on this Wine prefix"
  else
    dead="process ${1%% *} held this Wine prefix and ended without its stop"
  fi
  [ "$velmora_ended" -eq 0 ] || what+=("$velmora_ended of its processes")
  [ -z "$velmora_ended_server" ] || what+=("the prefix's Wine programs with their server")
  case ${#what[@]} in
    0) echo "wine-env: $dead; nothing of it was left running" >&2 ;;
    1) echo "wine-env: $dead; ended ${what[0]}" >&2 ;;
    *) echo "wine-env: $dead; ended ${what[0]} and ${what[1]}" >&2 ;;
  esac
}

# velmora_holds_prefix LOCK: 0 when this shell holds LOCK.
velmora_holds_prefix() {
  local owner="" me
  read -r owner 2>/dev/null <"$1/pid" || return 1
  velmora_lock_me me
  [ "$owner" = "$me" ]
}

# velmora_claim_prefix LOCK [editor]: waits while another live shell holds LOCK, then makes it
# this shell's. A lock whose holder has died is taken over, and what the holder left running ends
# first, while the lock still names it: a claim killed meanwhile leaves it to the next. With
# "editor", a live holder that has opened its environment to editors is joined instead.
velmora_claim_prefix() {
  local lock=$1 editor=${2:-} me owner pid="" start display left tmp
  velmora_told=""
  velmora_lock_me me
  velmora_open_gate "$lock" || return 1
  while :; do
    velmora_lock_step gate
    if ! velmora_take_gate "$lock"; then
      velmora_close_gate
      echo "wine-env: cannot lock $lock.gate" >&2
      return 1
    fi
    owner=""
    [ -d "$lock" ] && { read -r owner 2>/dev/null <"$lock/pid" || owner="?"; }
    if [ "$owner" = "$me" ]; then break; fi
    if [ -n "$owner" ]; then
      read -r pid start <<<"$owner"
      velmora_user=""
      if velmora_lock_alive "$pid" "$start"; then
        velmora_user=$pid
        if [ -n "$editor" ] && read -r display 2>/dev/null <"$lock/editors"; then
          velmora_join_prefix "$lock" "$owner" "$display"
          return
        fi
      else
        velmora_live_guest "$lock" || true
      fi
      if [ -n "$velmora_user" ]; then
        velmora_pause_for "runs programs on this Wine prefix; waiting until it stops" waiting
        continue
      fi
      # The holder has gone without its stop (or the lock names none): its lock is left over.
      velmora_lock_step taking-over
      velmora_end_programs "$owner"
      velmora_report_takeover "$owner"
      rm -rf "$lock"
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
      velmora_close_gate
      echo "wine-env: cannot make the lock $lock" >&2
      return 1
    }
    velmora_lock_step claimed
    break
  done
  export VELMORA_WINE_HOLDER=$me
  velmora_close_gate
  return 0
}

# velmora_join_prefix LOCK OWNER DISPLAY: with the gate held, makes this shell a guest of the
# editor run OWNER that holds LOCK on DISPLAY, and lets the gate go.
velmora_join_prefix() {
  local me
  velmora_lock_me me
  if ! echo "$me" 2>/dev/null >"$1/guest.${me%% *}"; then
    velmora_close_gate
    echo "wine-env: cannot write into the lock $1" >&2
    return 1
  fi
  velmora_close_gate
  velmora_guest_of=$1 velmora_guest_display=$3
  export VELMORA_WINE_HOLDER=$2 VELMORA_WINE_GUEST=$me
  echo "wine-env: process ${2%% *} runs the editor on this Wine prefix; this one starts beside it" >&2
}

# velmora_open_to_editors LOCK DISPLAY: lets the claims of editor runs join this shell's
# environment on DISPLAY.
velmora_open_to_editors() {
  velmora_holds_prefix "$1" || return 1
  echo "$2" >"$1/editors.new" && mv -T "$1/editors.new" "$1/editors"
}

# velmora_await_guests LOCK: waits while an editor run that joined this shell's environment
# runs, then closes the environment to editors (its file "editors" emptied) and keeps the gate
# for the release: the last look and the close hold the gate, so that no editor joins after it.
# A gate held too long is not waited for.
velmora_await_guests() {
  velmora_told=""
  [ -s "$1/editors" ] || return 0
  if [ -z "$velmora_gate_fd" ]; then velmora_open_gate "$1" || return 0; fi
  while flock -w "$velmora_gate_wait" "$velmora_gate_fd"; do
    if ! velmora_live_guest "$1"; then
      : >"$1/editors"
      return 0
    fi
    velmora_pause_for "runs an editor on this Wine prefix; waiting until it ends" guests
  done
}

# velmora_leave_prefix: ends what this guest started, and leaves its holder's lock.
velmora_leave_prefix() {
  velmora_ended=0
  velmora_end_holder "VELMORA_WINE_GUEST=$VELMORA_WINE_GUEST"
  rm -f "$velmora_guest_of/guest.${VELMORA_WINE_GUEST%% *}"
  velmora_guest_of="" velmora_guest_display=""
  unset VELMORA_WINE_HOLDER VELMORA_WINE_GUEST
}

# velmora_release_prefix LOCK: gives LOCK up when this shell holds it; 1 when it does not.
# The folder goes while the gate is held: a claim that looked at it half removed (its "pid"
# gone first) would take it for a dead holder's and end the prefix's programs. A release that
# interrupts this shell's own claim (its exit trap), or follows the close to editors, has the
# gate open already.
velmora_release_prefix() {
  velmora_holds_prefix "$1" || return 1
  [ -n "$velmora_gate_fd" ] || velmora_open_gate "$1" || return 1
  if ! flock -w "$velmora_gate_wait" "$velmora_gate_fd"; then
    velmora_close_gate
    echo "wine-env: $1.gate stayed locked for $velmora_gate_wait s; the lock is left to the next claim, which takes it over" >&2
    return 1
  fi
  rm -rf "$1"
  unset VELMORA_WINE_HOLDER
  velmora_close_gate
}

# velmora_stop_prefix LOCK: when this shell holds LOCK, waits for its guests, ends what runs on
# the prefix and gives the lock up; a guest ends what it started and leaves; a shell that holds
# it not (one still waiting, or never claimed) touches nothing.
velmora_stop_prefix() {
  local me
  if [ -n "$velmora_guest_of" ] && [ "$velmora_guest_of" = "$1" ]; then
    velmora_leave_prefix
    return 0
  fi
  velmora_holds_prefix "$1" || return 1
  velmora_await_guests "$1"
  velmora_lock_me me
  velmora_end_programs "$me"
  velmora_release_prefix "$1"
}

velmora_lock_self_test() {
  local dir lock holder waiter order sleeper stale signal w me runner keeper zombie said
  . "$(dirname "${BASH_SOURCE[0]}")/test-helpers.sh"
  test_begin
  dir=$test_dir
  lock="$dir/env.lock"
  velmora_lock_poll=0.05
  # The stand-in for Wine's server notes each call; "-k" finds a server running while the file
  # "server" exists.
  wineserver() { echo "$*" >>"$dir/wineserver"; [ -e "$dir/server" ]; }
  calls_are() { is_lines "$dir/wineserver" "$1"; }
  # 0 when the test folder holds nothing besides the lock, its gate and the test's own notes.
  no_strays() {
    local f
    for f in "$dir"/* "$dir"/.[!.]*; do
      [ -e "$f" ] || continue
      case ${f##*/} in
        env.lock | env.lock.gate | wineserver | order | steps | go.* | said* | server | .nap) ;;
        *) return 1 ;;
      esac
    done
  }
  # A holder: claims, notes "held", holds until go.NAME exists, notes "released", stops as the
  # scripts' exit does.
  hold() {
    (
      trap 'velmora_stop_prefix "$lock"' EXIT
      velmora_claim_prefix "$lock" 2>/dev/null
      echo "held $1" >>"$dir/order"
      await "[ -e '$dir/go.$1' ]" 60
      echo "released $1" >>"$dir/order"
    ) &
  }
  reset() { rm -rf "$lock" "$lock.gate" "$dir"/{wineserver,server,order,steps,said,go.*}; }
  # blocked FILE: 0 while a process waits for an flock of FILE.
  blocked() {
    local inode line
    inode=$(stat -c %i "$1") || return 1
    while read -r line; do [[ $line != *" -> "*":$inode "* ]] || return 0; done </proc/locks
    return 1
  }
  # children PID: the processes whose parent is PID.
  children() {
    local parent=$1 stat rest
    for stat in /proc/[0-9]*/stat; do
      read -r rest 2>/dev/null <"$stat" || continue
      rest=${rest##*) }
      set -- $rest
      [ "$2" != "$parent" ] || echo "${stat//[^0-9]/}"
    done
  }

  # A live holder: a second claim waits until the holder stops; the holder's stop ends its
  # programs and gives the lock up.
  hold a
  holder=$!
  await "has '$dir/order' 'held a'"
  (
    velmora_lock_step() { [ "$1" != waiting ] || echo waiting >>"$dir/steps"; }
    velmora_claim_prefix "$lock" 2>/dev/null && echo claimed >>"$dir/order" && velmora_release_prefix "$lock"
  ) &
  waiter=$!
  await "[ -s '$dir/steps' ]"
  touch "$dir/go.a"
  wait "$holder" "$waiter"
  check "a claim waits for the live holder" 'is_lines "$dir/order" "held a released a claimed "'
  check "the holder's stop ends its programs" 'calls_are "-k "'
  check "a released lock is gone" '[ ! -e "$lock" ]'

  # A shell that is ended while it waits (Ctrl+C, a timeout) ends nothing of the holder's and
  # leaves the lock alone; one killed outright leaves no folder either.
  reset
  hold b
  holder=$!
  await "has '$dir/order' 'held b'"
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
    check "a waiter ended by $signal ends no program" 'calls_are ""'
    check "a waiter ended by $signal leaves the holder's lock" 'has "$lock/pid" "$holder *"'
    check "a waiter ended by $signal leaves no folder" 'no_strays'
  done
  touch "$dir/go.b"
  wait "$holder"
  check "the holder held until its own stop" 'is_lines "$dir/order" "held b released b "'
  check "the holder's programs ended at its own stop alone" 'calls_are "-k "'

  # A claim that looks while the holder releases waits for the release to end: it never takes
  # the half-removed lock (its "pid" gone first) for a dead holder's. The holder's removal goes
  # on once the claim waits for the gate, or has taken the lock over.
  reset
  velmora_claim_prefix "$lock" 2>/dev/null
  (
    velmora_lock_step() { echo "$1" >>"$dir/steps"; }
    velmora_claim_prefix "$lock" 2>/dev/null && echo claimed >>"$dir/order" && velmora_release_prefix "$lock"
  ) &
  waiter=$!
  await "has '$dir/steps' waiting"
  rm() {
    command rm -f "$lock/pid"
    await "has '$dir/steps' taking-over || blocked '$lock.gate'"
    command rm "$@"
  }
  velmora_release_prefix "$lock"
  unset -f rm
  wait "$waiter"
  check "a claim during a release takes no lock over" '! has "$dir/steps" taking-over && calls_are ""'
  check "a claim during a release claims once it is done" 'is_lines "$dir/order" "claimed "'

  # Only a takeover ends programs: a claim of a free prefix leaves whatever runs on it.
  reset
  velmora_claim_prefix "$lock" 2>/dev/null
  check "a claim of a free prefix ends nothing" 'calls_are ""'
  check "a claim names its holder in the environment" '[ "${VELMORA_WINE_HOLDER:-}" = "$(<"$lock/pid")" ]'
  velmora_claim_prefix "$lock" 2>/dev/null
  check "a second claim of the holder returns" 'velmora_holds_prefix "$lock"'
  (velmora_release_prefix "$lock"; velmora_stop_prefix "$lock")
  check "another shell's release or stop leaves the lock" 'velmora_holds_prefix "$lock" && calls_are ""'
  velmora_release_prefix "$lock"
  check "the holder's release gives the lock up" '[ ! -e "$lock" ] && [ -z "${VELMORA_WINE_HOLDER+set}" ]'

  # A holder that ended without its stop: the next claim takes the lock over and ends what the
  # holder left running, and says what. So does a claim whose holder's process id now names
  # another process (its start time differs, or, in a lock of an older claim, it is no bash), or a
  # process that has ended but is not reaped yet, and one whose lock names no holder. A killed
  # claim's own folder goes too.
  (velmora_claim_prefix "$lock")
  check "a dead holder's lock stays" '[ -d "$lock" ]'
  sleep 1000 &
  sleeper=$!
  bash -c 'sleep 0 & echo "$!" >"$1/zombie"; exec sleep 1000' _ "$dir" &
  keeper=$!
  await "[ -s '$dir/zombie' ] && ! velmora_running \$(<'$dir/zombie')"
  zombie=$(<"$dir/zombie")
  read -r zombie <"/proc/$zombie/stat"
  zombie="${zombie%% *} $(set -- ${zombie##*) }; echo "${20}")"
  rm "$dir/zombie"
  for stale in dead "$sleeper 1" "$sleeper" "$zombie" ""; do
    if [ "$stale" != dead ]; then
      rm -rf "$lock"
      mkdir "$lock"
      [ -z "$stale" ] || echo "$stale" >"$lock/pid"
    fi
    mkdir "$lock.QqQqQq"
    echo "$sleeper 1" >"$lock.QqQqQq/pid"
    rm -f "$dir/wineserver"
    [ "$stale" != "$zombie" ] || touch "$dir/server"
    (velmora_claim_prefix "$lock" 2>"$dir/said.new" && velmora_lock_me me && echo "$me" >"$dir/order.new" &&
      mv "$dir/said.new" "$dir/said" && mv "$dir/order.new" "$dir/order") &
    waiter=$!
    if await "[ -e '$dir/order' ]"; then
      check "a lock of ${stale:-no holder} is taken over" '[ "$(<"$lock/pid")" = "$(<"$dir/order")" ]'
    else
      kill "$waiter"
      check "a lock of ${stale:-no holder} is taken over" false
    fi
    check "a takeover of ${stale:-no holder} ends the leftovers" 'calls_are "-k "'
    check "a takeover of ${stale:-no holder} removes a killed claim's folder" 'no_strays'
    rm -f "$dir/order" "$dir/server"
  done
  # The last two: the Wine server ran, and no holder was named.
  check "a takeover says when nothing was left running" \
    'has "$dir/said.new" "*held this Wine prefix and ended without its stop; nothing of it was left running" ||
     has "$dir/said" "*named no holder*nothing of it was left running"'
  kill "$sleeper" "$keeper"
  wait "$sleeper" "$keeper" 2>/dev/null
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
  await "has '$dir/order' 'in *' && { [ \$(grep -c '^in' '$dir/order') -ge 2 ] || has '$dir/steps' 'waiting *'; }"
  check "one of two claims on a dead holder holds" '[ "$(grep -c "^in" "$dir/order")" = 1 ]'
  touch "$dir/go.1" "$dir/go.2"
  # shellcheck disable=SC2154
  wait "$waiter1" "$waiter2"
  check "the other claims once the first has released" '[ "$(sed "s/ .*//" "$dir/order" | tr "\n" " ")" = "in out in out " ]'
  check "the dead holder's leftovers are ended once" 'calls_are "-k "'
  check "no claim leaves a folder behind" '[ ! -e "$lock" ] && no_strays'

  # A holder killed outright with its programs running (a test run that the out-of-memory killer
  # ends): its test runner, started tied, ends with it; a test program that the runner started
  # and a daemonised program (as Wine's services are) end at the takeover, before the Wine
  # server, so that none of them starts it again.
  reset
  (
    velmora_claim_prefix "$lock" 2>/dev/null
    "${velmora_tie[@]}" bash -c 'sleep 1000 & echo "$!" >"$1/test"; exec sleep 1000' _ "$dir" &
    echo "$!" >"$dir/runner"
    bash -c 'sleep 1000 & echo "$!" >"$1/daemon"' _ "$dir"
    echo held >>"$dir/order"
    nap 1000
  ) &
  holder=$!
  await "has '$dir/order' held && [ -s '$dir/test' ]"
  runner=$(<"$dir/runner")
  { kill -KILL "$holder"; wait "$holder"; } 2>/dev/null
  check "a killed holder's tied programs end with it" 'await "! velmora_running $runner" 10'
  wineserver() {
    echo "$*" >>"$dir/wineserver"
    ! velmora_running "$(<"$dir/test")" && ! velmora_running "$(<"$dir/daemon")" || echo "before its programs ended" >>"$dir/wineserver"
  }
  (velmora_claim_prefix "$lock" 2>"$dir/said")
  check "a takeover ends what a killed holder left running" '! velmora_running "$(<"$dir/test")" && ! velmora_running "$(<"$dir/daemon")"'
  check "a takeover ends the Wine server once the holder's programs have ended" 'calls_are "-k "'
  check "a takeover says what it ended" 'has "$dir/said" "*ended without its stop; ended [0-9]* of its processes and the prefix*"'
  end_left "$runner" "$(<"$dir/test")" "$(<"$dir/daemon")"
  wineserver() { echo "$*" >>"$dir/wineserver"; [ -e "$dir/server" ]; }
  velmora_release_prefix "$lock" 2>/dev/null
  rm -f "$dir"/{runner,test,daemon}

  # A claim killed once it has taken a dead holder's lock over: what the holder left running has
  # ended before its lock went, so none of it outlives the lock that named it.
  reset
  (
    velmora_claim_prefix "$lock" 2>/dev/null
    bash -c 'sleep 1000 & echo "$!" >"$1/daemon"' _ "$dir"
  )
  {
    (
      velmora_lock_step() { [ "$1" != claimed ] || kill -KILL "$BASHPID"; }
      velmora_claim_prefix "$lock" 2>/dev/null
    )
  } 2>/dev/null
  check "a claim killed as it takes a dead holder's lock over has ended what the holder left" \
    '! velmora_running "$(<"$dir/daemon")" && calls_are "-k "'
  end_left "$(<"$dir/daemon")"
  rm -f "$dir/daemon"

  # Editor runs. One opens its environment to them; the claim of another editor run joins it at
  # once, with the holder's name and display, while a test run's waits for the holder and its
  # guests. A guest's stop ends what it started alone; the holder's stop waits for its guests.
  reset
  # guest NAME: joins, starts a program that outlives its editor, holds until go.NAME, stops.
  guest() {
    (
      trap 'velmora_stop_prefix "$lock"' EXIT
      velmora_claim_prefix "$lock" editor 2>"$dir/said.$1"
      echo "joined $1 $velmora_guest_display $VELMORA_WINE_HOLDER" >>"$dir/order"
      bash -c 'sleep 1000 & echo "$!" >"$1/program.$2"' _ "$dir" "$1"
      await "[ -e '$dir/go.$1' ]" 60
    ) &
  }
  (
    trap 'velmora_stop_prefix "$lock"' EXIT
    velmora_lock_step() { [ "$1" != guests ] || echo guests >>"$dir/steps"; }
    velmora_claim_prefix "$lock" editor 2>/dev/null
    velmora_open_to_editors "$lock" :9
    bash -c 'sleep 1000 & echo "$!" >"$1/program.e"' _ "$dir"
    echo "held e" >>"$dir/order"
    await "[ -e '$dir/go.e' ]" 60
  ) 2>/dev/null &
  holder=$!
  await "has '$dir/order' 'held e'"
  guest g1
  w=$!
  await "has '$dir/order' 'joined g1 *'"
  check "an editor run joins another one's environment, its display and holder" 'has "$dir/order" "joined g1 :9 $holder *"'
  check "a guest says whose environment it joins" \
    'has "$dir/said.g1" "wine-env: process $holder runs the editor on this Wine prefix; this one starts beside it"'
  (
    velmora_lock_step() { [ "$1" != waiting ] || echo waiting >>"$dir/steps"; }
    velmora_claim_prefix "$lock" 2>/dev/null && echo "claimed t" >>"$dir/order" && velmora_release_prefix "$lock"
  ) &
  waiter=$!
  await "has '$dir/steps' waiting && [ -s '$dir/program.g1' ]"
  touch "$dir/go.g1"
  wait "$w"
  check "a guest's stop ends what it started, and nothing of the holder's" \
    '! velmora_running "$(<"$dir/program.g1")" && velmora_running "$(<"$dir/program.e")" && calls_are "" &&
     has "$lock/pid" "$holder *"'
  guest g2
  await "has '$dir/order' 'joined g2 *' && [ -s '$dir/program.g2' ]"
  touch "$dir/go.e"
  await "has '$dir/steps' guests"
  check "the holder's stop waits for its guest" 'calls_are "" && velmora_running "$(<"$dir/program.e")"'
  touch "$dir/go.g2"
  wait "$holder" "$waiter"
  check "the holder's stop ends its programs once the guest has gone" \
    '! velmora_running "$(<"$dir/program.e")" && ! velmora_running "$(<"$dir/program.g2")" && calls_are "-k "'
  check "a test run's claim waits for the editor runs" '[ "$(sed -n "\$p" "$dir/order")" = "claimed t" ]'
  end_left $(cat "$dir"/program.*)
  rm -f "$dir"/program.* "$dir"/said.*

  # An editor run whose holder died while a guest runs: the lock is live while the guest runs,
  # and no editor joins a dead holder; the guest's end leaves the lock to a takeover.
  reset
  (
    velmora_claim_prefix "$lock" editor 2>/dev/null
    velmora_open_to_editors "$lock" :9
    echo "held e" >>"$dir/order"
    nap 1000
  ) &
  holder=$!
  await "has '$dir/order' 'held e'"
  guest g3
  await "has '$dir/order' 'joined g3 *'"
  { kill -KILL "$holder"; wait "$holder"; } 2>/dev/null
  (
    velmora_lock_step() { [ "$1" != waiting ] || echo waiting >>"$dir/steps"; }
    velmora_claim_prefix "$lock" editor 2>"$dir/said" && echo "claimed e" >>"$dir/order" && velmora_release_prefix "$lock"
  ) &
  waiter=$!
  await "has '$dir/steps' waiting"
  check "an editor run waits for the guest of a dead holder" '! has "$dir/order" "claimed e" && calls_are ""'
  touch "$dir/go.g3"
  wait "$waiter"
  check "then takes the dead holder's lock over" \
    'has "$dir/order" "claimed e" && calls_are "-k " && has "$dir/said" "*ended without its stop*"'
  end_left $(cat "$dir"/program.*)
  rm -f "$dir"/program.*

  # A holder whose shell is ended (TERM: its exit trap stops): its stop ends what was started in
  # its environment, untied programs too (a test runner started by hand).
  reset
  (
    trap 'velmora_stop_prefix "$lock"' EXIT
    velmora_claim_prefix "$lock" 2>/dev/null
    bash -c 'sleep 1000 & echo "$!" >"$1/test"; exec sleep 1000' _ "$dir" &
    echo "$!" >"$dir/runner"
    echo held >>"$dir/order"
    nap 1000
  ) &
  holder=$!
  await "has '$dir/order' held && [ -s '$dir/test' ]"
  kill -TERM "$holder"
  wait "$holder"
  check "a holder's stop ends what was started in its environment" \
    '! velmora_running "$(<"$dir/runner")" && ! velmora_running "$(<"$dir/test")" && calls_are "-k " && [ ! -e "$lock" ]'
  end_left "$(<"$dir/runner")" "$(<"$dir/test")"
  rm -f "$dir"/{runner,test}

  # A signal in the claim's last step, the lock made and the gate still held: the exit trap's
  # stop ends the programs and gives the lock up, and the gate is free after.
  reset
  (
    trap 'velmora_stop_prefix "$lock"' EXIT
    velmora_lock_step() { [ "$1" != claimed ] || kill -TERM "$BASHPID"; }
    velmora_claim_prefix "$lock" 2>/dev/null
    echo "went on" >>"$dir/order"
  ) &
  holder=$!
  said=ended
  if ! await "! velmora_running $holder" 10; then
    said=""
    for w in $(children "$holder") "$holder"; do kill -KILL "$w"; done
  fi
  check "a signal in the claim's last step: the exit trap ends" '[ -n "$said" ]'
  wait "$holder" 2>/dev/null
  check "a signal in the claim's last step: the programs end, the lock goes" 'calls_are "-k " && [ ! -e "$lock" ] && [ ! -e "$dir/order" ]'
  check "a signal in the claim's last step: the gate is free" 'flock -n "$lock.gate" true'

  # A claim that finds the gate held long (a stuck process keeps it) says so, and claims once it
  # is free.
  reset
  velmora_gate_patience=0.1
  (
    exec {w}>>"$lock.gate"
    flock "$w"
    echo gated >>"$dir/order"
    await "[ -e '$dir/go.gate' ]"
  ) &
  holder=$!
  await "has '$dir/order' gated"
  (velmora_claim_prefix "$lock" 2>"$dir/said" && echo claimed >>"$dir/order" && velmora_release_prefix "$lock") &
  waiter=$!
  await "has '$dir/said' '*waiting for $lock.gate*'"
  touch "$dir/go.gate"
  wait "$holder" "$waiter"
  check "a claim says that it waits for a gate held long" \
    'has "$dir/said" "wine-env: waiting for $lock.gate, which another process has held for 0.1 s"'
  check "a claim waits for a gate held long, then claims" 'is_lines "$dir/order" "gated claimed "'
  velmora_gate_patience=10

  # A gate that cannot be opened is said once, in the lock's words.
  reset
  mkdir "$lock.gate"
  said=$( (velmora_claim_prefix "$lock") 2>&1 ) && said+=" (claimed)"
  check "a claim says it cannot open the gate" '[ "$said" = "wine-env: cannot open $lock.gate (can this user write to $dir?)" ]'
  rmdir "$lock.gate"

  # The clean-up after a check ends only the test's own processes: the id of one that ended may
  # name another process by now.
  VELMORA_TEST_DIR= sleep 1000 &
  w=$!
  end_left "$w"
  check "the clean-up spares a process that is not the test's" 'velmora_running "$w"'
  kill "$w"
  wait "$w" 2>/dev/null

  test_end wine-lock
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  [ "${1:-}" = --self-test ] || { echo "usage: $0 --self-test" >&2; exit 2; }
  velmora_lock_self_test
fi
