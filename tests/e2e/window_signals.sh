#!/usr/bin/env bash
# Every signal whose default would end the program ends the game in the window as closing it
# does: status 0, nothing said, the recording put in place with its `polls` line and no
# temporary file left. The X server killed under the game ends it like a fault, with the
# recording in place; a recording that cannot take its first line ends it at once.
source "$(dirname "$0")/window_session.bash"
source "$(dirname "$0")/run_outputs.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
set -m  # background jobs keep SIGINT and SIGQUIT as they are

# The recording of a game in $WH_GAME_DIR: in place, ending with its `polls` line, alone.
wh_recording_kept() {
  [[ -f $WH_GAME_DIR/rec.script ]] || fail "$1: no recording"
  cut_short "$WH_GAME_DIR/rec.script" >/dev/null ||
    fail "$1: the recording ends with '$(tail -n 2 "$WH_GAME_DIR/rec.script")'"
  local left
  left=$(hidden_files "$WH_GAME_DIR")
  [[ -z $left ]] || fail "$1: left $left"
}

# In play, at a slow speed: the answer typed and recorded.
wh_in_play() {
  wh_start_game "$1" --window --scale 1 --record rec.script
  xdotool type --delay 60 "0.25"
  wh_key Return
  wh_wait_for 20 open_file_has "$WH_GAME_PID" "$WH_GAME_DIR" '^speed 0.25$' ||
    fail "$1: the game is not in play"
}

for signal in HUP INT QUIT TERM USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT XCPU XFSZ \
  RTMIN RTMIN+5 RTMAX; do
  wh_in_play "sig$signal"
  kill -s "$signal" "$WH_GAME_PID"
  wh_wait_exit 20
  [[ $WH_STATUS == 0 ]] || fail "SIG$signal ended the game with status $WH_STATUS"
  [[ ! -s $WH_GAME_ERR ]] || fail "SIG$signal: $(cat "$WH_GAME_ERR")"
  wh_recording_kept "SIG$signal"
  wh_log "SIG$signal: status 0, the recording in place"
done

# A recording that cannot take even its first line: one line, status 4.
(cd "$WH_DIR" && exec "$WH_BIN" --window --scale 1 --record /dev/full </dev/null \
  >"$WH_DIR/full.out" 2>"$WH_DIR/full.err") &
WH_GAME_PID=$!
wh_wait_exit 20
[[ $WH_STATUS == 4 ]] || fail "--record /dev/full ended with status $WH_STATUS"
[[ $(cat "$WH_DIR/full.err") == "walkerhunt: cannot write the recording /dev/full: No space left on device" ]] ||
  fail "--record /dev/full said: $(cat "$WH_DIR/full.err")"
wh_log "--record /dev/full: status 4 and its line"

# The X server killed under the game: "Error 5", status 1, the recording in place.
wh_in_play display-lost
kill -KILL "$WH_XVFB_PID"
wait "$WH_XVFB_PID" 2>/dev/null || true
WH_XVFB_PID=""
wh_wait_exit 20
[[ $WH_STATUS == 1 ]] || fail "the lost display ended the game with status $WH_STATUS"
[[ $(cat "$WH_GAME_ERR") == "Error 5 in setGraphicsMode: the display was lost" ]] ||
  fail "the lost display said: $(cat "$WH_GAME_ERR")"
wh_recording_kept "the lost display"
wh_log "the X server killed: Error 5, the recording in place"
echo "window_signals: passed"
