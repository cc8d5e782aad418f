#!/usr/bin/env bash
# The one fault ordinary play can meet: the break-up scatters a grown walker bolt past the
# coordinate range, and drawLine stops the game with "Error 6" before the break-up's planned
# end. The run ends with a non-zero status, the error on stderr and a complete trace.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
script="$here/faults_breakup_overflow.script"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"
# If the game's random numbers or rules change, the kept game may no longer reach the fault:
# find a new one with  walkerhunt_soak --find-overflow --save FILE  and keep that instead.
regenerate="(if the game changed, find a new game with walkerhunt_soak --find-overflow)"

status=0
"$game" --headless --script "$script" --trace "$work/trace.jsonl" >"$work/out" 2>"$work/err" ||
  status=$?
[[ $status -ne 0 ]] || failed "the overflowing break-up exited with status 0 $regenerate"
grep -qx 'Error 6 in drawLine' "$work/err" ||
  failed "no 'Error 6 in drawLine' on stderr: $(cat "$work/err") $regenerate"
[[ ! -s "$work/out" ]] || failed "something went to stdout: $(head -c 200 "$work/out")"

# The trace holds every frame that finished: the last is frame 178, inside the break-up.
last=$(tail -n 1 "$work/trace.jsonl")
[[ $last == *'}' ]] || failed "the trace's last line is cut off"
[[ $last == *'"frame":178,'* ]] || failed "the last frame traced is not 178 $regenerate"
[[ $last =~ \"destructCountdown\":([0-9.-]+) ]] || failed "no destructCountdown in the last frame"
countdown=${BASH_REMATCH[1]:-0}
[[ $countdown == 2 || $countdown == 3 || $countdown == 4 ]] ||
  failed "the fault did not come during the break-up (countdown $countdown)"

# The same game again: the same fault at the same place, so it is no accident of one run.
"$game" --headless --script "$script" >/dev/null 2>"$work/err2" && failed "the second run exited 0"
cmp -s "$work/err" "$work/err2" || failed "the second run ended differently: $(cat "$work/err2")"

wh_checks_end
echo "faults_breakup: passed"
