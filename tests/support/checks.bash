# What a test script says when something is wrong, how it waits, and what it reads from the
# game's frame log. Source it at the start; it brings monotonic.bash and needs.bash with it.
#   fail MESSAGE        the test cannot go on: "FAIL: MESSAGE" on stderr, then what each
#                       function named in the array WH_ON_FAIL shows (a pane, a log), exit 1
#   failed MESSAGE      one check failed: "FAIL: MESSAGE", counted in $failures; the test
#                       goes on to its other checks
#   wh_checks_end       fails the test (exit 1) if any check failed, saying how many
#   wh_wait_for SECONDS COMMAND...      polls COMMAND until it succeeds; false after SECONDS
#                                       on the monotonic clock (monotonic.bash)
#   wh_settle SECONDS WHAT COMMAND...   polls COMMAND, its stderr hidden, until it succeeds;
#                                       after SECONDS, runs it once more with its stderr
#                                       shown and fails the test with WHAT
#   wh_log_count LOG KIND               lines of KIND ("frame", "show", "key", "wait",
#                                       "status") in a WALKERHUNT_FRAME_LOG file; 0 while
#                                       it is not there
#   wh_log_has LOG KIND [N]             LOG has at least N (1) lines of KIND
#   wh_log_longest_gap LOG              the longest time between two frames of LOG, in
#                                       seconds (two decimals)
#   wh_log_paused_then_paced LOG        LOG has a pause (2.5 s or more with no frame), and at
#                                       most 7 frames in the half second after it (10 a
#                                       second: no burst to catch up); else says which, false
source "$(dirname "${BASH_SOURCE[0]}")/monotonic.bash"
source "$(dirname "${BASH_SOURCE[0]}")/needs.bash"

failures=0
WH_ON_FAIL=()
WH_FAILING=""
exec {WH_STDERR}>&2  # where a failure is told, even from inside a check whose stderr is hidden

fail() {
  exec 2>&"$WH_STDERR"
  echo "FAIL: $*" >&2
  if [[ -z $WH_FAILING ]]; then
    WH_FAILING=1  # a failure while showing what was seen ends the test, as this one does
    local show
    for show in "${WH_ON_FAIL[@]}"; do "$show" || true; done
  fi
  exit 1
}

failed() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

wh_checks_end() {
  ((failures == 0)) && return 0
  echo "$failures check(s) failed" >&2
  exit 1
}

wh_settle() {
  local seconds=$1 what=$2
  shift 2
  wh_wait_for "$seconds" "$@" 2>/dev/null && return 0
  "$@" || fail "$what"
}

wh_log_count() {
  [[ -e $1 ]] || { echo 0; return 0; }
  awk -v kind="$2" '$1 == kind {n++} END {print n + 0}' "$1"
}

wh_log_has() { (($(wh_log_count "$1" "$2") >= ${3:-1})); }

wh_log_longest_gap() {
  awk '$1 == "frame" { if (p && $2 - p > g) g = $2 - p; p = $2 } END { printf "%.2f", g }' "$1"
}

wh_log_paused_then_paced() {
  local burst
  awk -v g="$(wh_log_longest_gap "$1")" 'BEGIN { exit !(g >= 2.5) }' ||
    { echo "frames went on while paused" >&2; return 1; }
  burst=$(awk '$1 == "frame" { if (p && $2 - p > 2.5) end = $2; else if (end && $2 <= end + 0.5) n++; p = $2 } END { print n + 0 }' "$1")
  ((burst <= 7)) || { echo "$burst frames in the half second after the pause" >&2; return 1; }
}
