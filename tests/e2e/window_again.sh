#!/usr/bin/env bash
# The end screen and another game in the window: the break-up shows how the game ended and
# the kills, Enter starts a fresh game with the last answer typed at the prompt, Esc ends with
# status 0; each game has its own recording, replayed headless to its own end; --replay shows
# the headless replay's frames in the window and its end screen.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

wh_start_game again --window --scale 1 --record game.script
xdotool type --delay 80 "4"
wh_key Return
wh_end_screen "Your craft was destroyed" 0
[[ -s $WH_GAME_DIR/game.script && ! -e $WH_GAME_DIR/game.script.2 ]] ||
  fail "the first game's recording is not in place at its end"
wh_log "the end screen after the break-up"

wh_key Return
wh_settle 60 "the prompt does not show the last answer" wh_shows prompt 4
wh_log "Enter: the prompt again, the last answer typed"
wh_key Return
wh_end_screen "Your craft was destroyed" 0
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Esc on the end screen ended with status $WH_STATUS"
grep -q '^Error' "$WH_GAME_ERR" && fail "an error was reported"
wh_log "Esc on the end screen: status 0"

for recording in game.script game.script.2; do
  file=$WH_GAME_DIR/$recording
  grep -qx 'speed 4' "$file" || fail "$recording has no 'speed 4' line"
  grep -q '^polls' "$file" && fail "$recording was cut short"
  "$WH_BIN" --headless --script "$file" --trace "$file.jsonl" 2>"$WH_DIR/replay.err" ||
    fail "$recording replayed headless with status $?"
  [[ ! -s $WH_DIR/replay.err ]] || fail "$recording replayed with: $(cat "$WH_DIR/replay.err")"
done
wh_log "each game's recording replays to its own end"

# Watched in the window: as many pauses as the headless replay has frames but its last (which
# ends the game before its pause), and the replay's end screen.
frames=$(grep -c '"event":"frame"' "$WH_GAME_DIR/game.script.2.jsonl")
export WALKERHUNT_FRAME_LOG=$WH_DIR/frames
wh_start_game watch --window --scale 1 --replay "$WH_DIR/again/game.script.2"
wh_end_screen "Your craft was destroyed" 0 replay
pauses=$(wh_log_count "$WALKERHUNT_FRAME_LOG" frame)
[[ $pauses == $((frames - 1)) ]] || fail "the replay showed $pauses frames, the headless replay $((frames - 1))"
unset WALKERHUNT_FRAME_LOG
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Esc after the replay ended with status $WH_STATUS"
wh_log "--replay: the headless replay's $pauses frames, then the end screen"
echo "window_again: passed"
