#!/usr/bin/env bash
# A headless run that a signal ends: every signal whose default would end the program ends
# the run in order (the trace and the recording put in place, the recording with its `polls`
# and `end` lines and replaying to the same trace, no temporary file left), says so in one line and
# exits with 128 + the signal's number, as a shell reports it. A crash signal, or the same
# stop signal twice, ends it at once and leaves no temporary file. A recording that cannot
# take its first line plays nothing.
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
set -euo pipefail
source "$(dirname "$0")/run_outputs.bash"
game=$(realpath "$1")
work=$(mktemp -d)
pid=""
cleanup() {
  [[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
set -m       # background jobs keep SIGINT and SIGQUIT as they are
ulimit -c 0  # a crash leaves no core
mkdir "$work/in" "$work/out"
cd "$work/out"

# The hunt of five walkers, then the victory screen for as long as nobody stops it.
{
  for poll in $(seq 1 7); do echo "key $poll up"; done
  for poll in $(seq 20 20 3000); do echo "key $poll space"; done
  echo "polls 1000000000"
} >"$work/in/long.script"

wait_until() {  # wait_until WHAT COMMAND...: polls COMMAND for up to 30 s
  local what=$1
  shift
  wh_wait_for 30 "$@" || { failed "timed out waiting for $what"; return 1; }
}

# start ARGS...: the long run, in play once its recording holds a key.
start() {
  "$game" --headless --script "$work/in/long.script" "$@" </dev/null >out 2>err &
  pid=$!
  wait_until "the run to play" open_file_has "$pid" "$work/out" '^key 1 up$'
}

# finish: waits for the run; sets status.
finish() {
  status=0
  wait "$pid" || status=$?
  pid=""
}

number() { kill -l "$1"; }
for signal in HUP INT QUIT TERM USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT XCPU XFSZ \
  RTMIN RTMIN+1 RTMAX-1 RTMAX; do
  start --trace t.jsonl --record r.script || continue
  kill -s "$signal" "$pid"
  finish
  want=$((128 + $(number "$signal")))
  name=SIG$signal
  [[ $signal == RTMAX-1 ]] && name=SIGRTMIN+$(($(number RTMAX) - 1 - $(number RTMIN)))
  [[ $status -eq $want ]] || failed "$name: status $status, not $want"
  polls=$(sed -n 's/.* after poll \([0-9]*\)$/\1/p' err)
  [[ $(cat err) == "walkerhunt: stopped by $name after poll $polls" ]] || failed "$name said: $(cat err)"
  [[ $(cut_short r.script) == "$polls" ]] ||
    failed "$name: the recording ends with '$(tail -n 2 r.script 2>/dev/null)', not 'polls $polls' and its end"
  "$game" --headless --script r.script --trace replay.jsonl 2>/dev/null || failed "$name: the replay failed"
  cmp -s t.jsonl replay.jsonl || failed "$name: the replay's trace differs from the run's"
  [[ -z $(hidden_files .) ]] || failed "$name left $(hidden_files .)"
  rm -f t.jsonl r.script replay.jsonl out err
done

# A screenshot still ahead when the signal comes: the signal gives the status, and the
# screenshot that never came is said too.
start --trace t.jsonl --record r.script --screenshot 900000:b.png
kill -TERM "$pid"
finish
polls=$(sed -n 's/.* after poll \([0-9]*\)$/\1/p' err)
[[ $status -eq 143 ]] || failed "SIGTERM before a screenshot: status $status, not 143"
[[ $(cat err) == "walkerhunt: no screenshot b.png: the run ended before poll 900000"$'\n'"walkerhunt: stopped by SIGTERM after poll $polls" ]] ||
  failed "SIGTERM before a screenshot said: $(cat err)"
[[ -s t.jsonl && -s r.script && ! -e b.png && -z $(hidden_files .) ]] || failed "SIGTERM before a screenshot left $(ls -A)"
rm -f t.jsonl r.script out err

# A script through a pipe: played to its end when its writer comes late, and a signal while
# it is waited for ends the run as in play, before anything is written.
mkfifo "$work/in/script.fifo"
"$game" --headless --script "$work/in/script.fifo" --trace t.jsonl </dev/null >out 2>err &
pid=$!
sleep_until_waiting() { [[ $(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null) =~ ^(7|271)$ ]]; }  # poll, ppoll
wait_until "the run to wait for its script" sleep_until_waiting
printf 'key 5 esc\n' >"$work/in/script.fifo"
finish
[[ $status -eq 0 && ! -s err && -s t.jsonl ]] || failed "a script written late into a pipe: status $status, $(cat err)"
rm -f t.jsonl out err
status=0
"$game" --headless --script <(printf 'key 5 esc\n') --record r.script </dev/null >out 2>err || status=$?
[[ $status -eq 0 && $(tail -n 1 r.script) == "end esc kills 0 frames 5" ]] ||
  failed "--script <(...): status $status, $(cat err)"
rm -f r.script out err
for signal in TERM INT; do
  "$game" --headless --script "$work/in/script.fifo" --trace t.jsonl --record r.script </dev/null >out 2>err &
  pid=$!
  wait_until "the run to wait for its script" sleep_until_waiting
  kill -s "$signal" "$pid"
  finish
  [[ $status -eq $((128 + $(number "$signal"))) ]] || failed "SIG$signal while the script is waited for: status $status"
  [[ $(cat err) == "walkerhunt: stopped by SIG$signal after poll 0" ]] ||
    failed "SIG$signal while the script is waited for said: $(cat err)"
  [[ ! -e t.jsonl && ! -e r.script && -z $(hidden_files .) ]] || failed "SIG$signal while the script is waited for left $(ls -A)"
  rm -f out err
done
# A replay for the terminal awaited from a pipe: the signal ends it as it ends a game there.
"$game" --terminal --replay "$work/in/script.fifo" </dev/null >out 2>err &
pid=$!
wait_until "the replay to be waited for" sleep_until_waiting
kill -TERM "$pid"
finish
[[ $status -eq 0 && ! -s err ]] || failed "SIGTERM while the replay is waited for: status $status, $(cat err)"
rm -f out err

# Signals ignored when the run started (nohup, a shell's `trap ''`) stay ignored: SIGHUP and
# SIGINT pass it by, and the SIGTERM after them ends it as a stop signal does.
(trap '' HUP INT; exec "$game" --headless --script "$work/in/long.script" --record r.script </dev/null >out 2>err) &
pid=$!
wait_until "the run to play" open_file_has "$pid" "$work/out" '^key 1 up$'
ignored=$((16#$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$pid/status")))
(((ignored & 3) == 3)) || failed "the run stopped ignoring SIGHUP or SIGINT (SigIgn $(printf %x $ignored))"
kill -HUP "$pid"
kill -INT "$pid"
kill -TERM "$pid"
finish
polls=$(sed -n 's/.* after poll \([0-9]*\)$/\1/p' err)
[[ $status -eq 143 && $(cat err) == "walkerhunt: stopped by SIGTERM after poll $polls" ]] ||
  failed "SIGHUP and SIGINT ignored, then SIGTERM: status $status, $(cat err)"
[[ $(cut_short r.script) == "$polls" && -z $(hidden_files .) ]] ||
  failed "SIGTERM after ignored signals left $(ls -A), the recording ending '$(tail -n 2 r.script 2>/dev/null)'"
rm -f r.script out err

# A crash: at once, no output under its name, no temporary file.
for signal in SEGV BUS ABRT FPE ILL TRAP SYS; do
  start --trace t.jsonl --record r.script || continue
  kill -s "$signal" "$pid"
  finish
  [[ $status -eq $((128 + $(number "$signal"))) ]] || failed "SIG$signal: status $status"
  [[ ! -e t.jsonl && ! -e r.script ]] || failed "SIG$signal: an output under its name"
  [[ -z $(hidden_files .) ]] || failed "SIG$signal left $(hidden_files .)"
  rm -f out err
done

# The same signal twice, while the run is stuck writing its trace into a pipe that nobody
# reads: the second ends it at once, and the recording's temporary file goes.
mkfifo "$work/in/pipe"
exec 7<>"$work/in/pipe"  # held open, never read
start --trace "$work/in/pipe" --record r.script
in_write() { [[ $(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null) == 1 ]]; }  # write(2)
wait_until "the trace's pipe to fill" in_write
kill -INT "$pid"
# Two signals of one number waiting together are one: the first must be taken before the second.
taken() { ! grep -qE '^(SigPnd|ShdPnd):.*[1-9a-f]' "/proc/$pid/status"; }
wait_until "the first SIGINT to be taken" taken
wait_until "the write to go on" in_write
kill -INT "$pid"
finish
exec 7<&-
[[ $status -eq 130 ]] || failed "SIGINT twice: status $status"
[[ ! -e r.script && -z $(hidden_files .) ]] || failed "SIGINT twice left $(ls -A)"
rm -f out err

# A recording that cannot take its first line: one line, status 4, and nothing else written.
status=0
"$game" --headless --script "$work/in/long.script" --trace t.jsonl --record /dev/full \
  </dev/null >out 2>err || status=$?
[[ $status -eq 4 ]] || failed "--record /dev/full: status $status"
[[ $(cat err) == "walkerhunt: cannot write the recording /dev/full: No space left on device" ]] ||
  failed "--record /dev/full said: $(cat err)"
[[ ! -e t.jsonl && -z $(hidden_files .) ]] || failed "--record /dev/full left $(ls -A)"

wh_checks_end
echo "headless_signals: all checks passed"
