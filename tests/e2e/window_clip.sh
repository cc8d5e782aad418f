#!/usr/bin/env bash
# F10 in the window: the last seconds of play (two, with --clip-seconds 2) as a GIF, byte for
# byte the clip that --clip makes of the game's recording, while the game plays on, the title
# saying the file saved; c in play starts a clip too. A clip that cannot be written says so
# after the game, which it never stops.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
export WALKERHUNT_FRAME_LOG=$WH_DIR/frames.log
frames() { wh_log_count "$WALKERHUNT_FRAME_LOG" frame; }
# wait_frames N: until the game has played N frames.
wait_frames() { wh_wait_for 60 wh_log_has "$WALKERHUNT_FRAME_LOG" frame "$1" ||
  fail "the game did not reach frame $1 (at $(frames))"; }

# Seven steps up, out of the bolts' way, and shots for 5 seconds of play, then F10, then on
# for a while.
wh_start_game clip --window --scale 2 --clip-seconds 2 --record "$WH_DIR/game.script"
wh_key Return
wait_frames 2
wh_key Up Up Up Up Up Up Up
for shot in 1 2 3 4 5; do
  wait_frames $((shot * 20))
  wh_key space
done
wh_key F10
saved_titled() { [[ $(xdotool getwindowname "$WH_WINDOW") == "walkerhunt - Saved walkerhunt-clip-0001.gif" ]]; }
wh_wait_for 20 saved_titled || fail "F10: the title says '$(xdotool getwindowname "$WH_WINDOW")'"
wait_frames 140
wh_leave 30
[[ $WH_STATUS == 0 ]] || fail "the game ended with status $WH_STATUS"
said=$(grep 'clip saved as' "$WH_GAME_ERR") || fail "no clip was said: $(cat "$WH_GAME_ERR")"
[[ $said =~ ^walkerhunt:\ clip\ saved\ as\ walkerhunt-clip-0001\.gif\ \(polls\ ([0-9]+)-([0-9]+)\)$ ]] ||
  fail "the clip was said as: $said"
from=${BASH_REMATCH[1]} to=${BASH_REMATCH[2]}
# Two seconds at speed 1: 40 polls, ending about where F10 was pressed.
[[ $((to - from + 1)) == 40 && $to -ge 100 && $to -le 140 ]] || fail "the clip holds polls $from-$to"
clip=$WH_GAME_DIR/walkerhunt-clip-0001.gif
"$WH_BIN" --headless --script "$WH_DIR/game.script" --clip "$from-$to:$WH_DIR/again.gif" ||
  fail "the recording gave no clip"
cmp -s "$clip" "$WH_DIR/again.gif" || fail "the window's clip is not the recording's polls $from-$to"
[[ $(identify "$clip" | wc -l) == 40 ]] || fail "the clip has not 40 pictures"
wh_log "F10: $said, $(stat -c %s "$clip") bytes, the same as --clip $from-$to"

# A clip that cannot be written (no file may grow), asked for with c: one line after the
# game, no file, and the game went on.
# The frame log goes to standard error, a pipe that the limit does not touch.
export WALKERHUNT_FRAME_LOG=/dev/stderr
wh_start_full_disk full --window --scale 2
wh_key Return
WALKERHUNT_FRAME_LOG=$WH_GAME_ERR wait_frames 20
wh_key c
WALKERHUNT_FRAME_LOG=$WH_GAME_ERR wait_frames 40
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "the failed clip ended the game"
wh_key alt+F4
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "the game ended with status $WH_STATUS after a failed clip"
grep -qx 'walkerhunt: cannot save the clip in \.: writing: File too large' "$WH_GAME_ERR" ||
  fail "the failed clip said: $(grep -v '^[a-z]* [0-9.]' "$WH_GAME_ERR")"
[[ -z $(ls -A "$WH_GAME_DIR") ]] || fail "the failed clip left files: $(ls -A "$WH_GAME_DIR")"
echo "window_clip: passed"
