# Sourced by the tests that play a game with keys of the player's own (key-left = a,
# key-fire = x, key-end = q) in a front end, sending a twice, x once and q to end.
#
# wh_rebound_recording REC PROGRAM WORK: the recording REC holds the game's keys, never the
# keyboard's: two lefts, one shot, the end. It replays headless to the same trace as the same
# game played with today's keys (the keyboard's names made the game's). On failure prints
# why and returns 1.
wh_rebound_recording() {
  local rec=$1 program=$2 work=$3
  local count
  count() { grep -c "^key [0-9]* $1\$" "$rec" || true; }
  if [[ $(count left) != 2 || $(count space) != 1 || $(count esc) != 1 ]]; then
    echo "the recording's keys: $(grep '^key' "$rec" | tr '\n' ' ')"
    return 1
  fi
  if [[ $(grep -c '^key [0-9]* [axq]$' "$rec" || true) != 0 ]]; then
    echo "the recording holds the keyboard's keys"
    return 1
  fi
  sed -e 's/^\(key [0-9]*\) a$/\1 left/' -e 's/^\(key [0-9]*\) x$/\1 space/' -e 's/^\(key [0-9]*\) q$/\1 esc/' \
    "$rec" >"$work/defaults.script"
  "$program" --headless --script "$rec" --trace "$work/rebound.jsonl" || { echo "the recording did not replay"; return 1; }
  "$program" --headless --script "$work/defaults.script" --trace "$work/defaults.jsonl" ||
    { echo "today's keys did not replay"; return 1; }
  cmp -s "$work/rebound.jsonl" "$work/defaults.jsonl" || { echo "the traces differ"; return 1; }
}
