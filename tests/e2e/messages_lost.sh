#!/usr/bin/env bash
# Lines for the user that cannot be written: each is dropped, the run still ends, and the exit
# status says so. A standard error whose every write takes nothing (write() returning 0, which
# a retrying stream would repeat for ever), and a full one.
set -euo pipefail
game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../support/checks.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf 'speed 1\npolls 60\n' >short.script
# The golden game without its last Esc and its polls line: a victory nobody ends, which a
# headless run stops at its limit of polls, saying so.
grep -v '^polls' "$here/../game/golden/victory.script" | sed '$d' >endless.script
grep -q 'esc' endless.script && failed "endless.script still ends the game"

# Every write takes nothing: the trace is lost, its line cannot be said either, and the
# program ends at once with an output lost (a stuck run is killed after the deadline: 137).
# A sanitized build checks memory by writing it to a pipe, which the failing writes upset:
# this case is left to the plain build. (All of ldd's list is read, under pipefail.)
wh_need strace strace
if ldd "$game" 2>/dev/null | grep -E 'lib(a|ub|t)san' >/dev/null; then
  echo "(a sanitized build: every write taking nothing is left to the plain build)"
elif ! strace -o /dev/null true 2>/dev/null; then
  [[ ${CI:-} == true ]] && fail "strace cannot trace here"
  echo "SKIP: strace cannot trace here" >&2
  exit 77
else
  status=0
  start=$(cut -d' ' -f1 /proc/uptime)
  timeout -s KILL 20 strace -f -o /dev/null -e inject=write:retval=0:when=1+ \
    "$game" --headless --script short.script --trace t.jsonl 2>err || status=$?
  end=$(cut -d' ' -f1 /proc/uptime)
  echo "every write taking nothing: status $status after $(awk "BEGIN { print $end - $start }") s"
  [[ $status -eq 4 ]] || failed "every write taking nothing: status $status, not 4"
  [[ ! -s err ]] || failed "every write taking nothing: something was written: $(head -c 200 err)"
  [[ -z $(ls -A | grep -v -x -e short.script -e endless.script -e err) ]] ||
    failed "every write taking nothing: left $(ls -A)"
fi

# A full standard error: a game that ended as games do, but whose line about its limit could
# not be said, is an output lost; a bad argument is still a bad argument (2); with nothing to
# say, nothing is lost.
for case in "4 --headless --script endless.script" "2 --no-such-option" "0 --headless --script short.script"; do
  want=${case%% *}
  status=0
  # shellcheck disable=SC2086  # the case's arguments, split
  "$game" ${case#* } 2>/dev/full || status=$?
  [[ $status -eq $want ]] || failed "standard error full, ${case#* }: status $status, not $want"
done

wh_checks_end
echo "messages_lost: passed"
