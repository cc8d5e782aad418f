#!/usr/bin/env bash
# Watching a replay in the terminal: the last row says the frame, the rate and "paused", in a
# terminal taller than the picture and in a small one; Space pauses, Up doubles the rate,
# Right steps a frame on, Home starts over, Esc stops the watching: the end screen, and Esc
# there quits.
source "$(dirname "$0")/tmux_harness.bash" "$1"

golden="$(dirname "$0")/../game/golden/victory.script"
last_row_is() { [[ $(tmx capture-pane -p -S $(($1 - 1)) -E $(($1 - 1))) =~ $2 ]]; }
frame_on_row() { tmx capture-pane -p -S $(($1 - 1)) -E $(($1 - 1)) | sed -n 's/^frame \([0-9]*\) of.*/\1/p'; }
for size in "160 52" "80 24"; do
  rows=${size#* }
  rm -f "$WORK/replay-status" "$WORK/frames"
  start_pane $size "sh -c 'WALKERHUNT_FRAME_LOG=$WORK/frames \"$WH\" --terminal --replay $golden; echo \$? > $WORK/replay-status; sleep 600'"
  wait_for "the frame on the last row" last_row_is "$rows" "^frame [0-9]+ of 1381 - 1x"
  # Far enough in that a start over is plain to see.
  past() { local n; n=$(frame_on_row "$rows"); [[ -n $n ]] && ((n >= $1)); }
  wait_for "frame 100" past 100
  tmx send-keys Up
  wait_for "the rate doubled" last_row_is "$rows" "^frame [0-9]+ of 1381 - 2x"
  tmx send-keys Space
  wait_for "the pause said" last_row_is "$rows" "^frame [0-9]+ of 1381 - 2x - paused"
  at=$(frame_on_row "$rows")
  tmx send-keys Right
  wait_for "a frame on" last_row_is "$rows" "^frame $((at + 1)) of 1381 - 2x - paused"
  tmx send-keys Home
  # Started over, playing: the speed line typed again, then the first frames.
  again() { local n; n=$(frame_on_row "$rows"); [[ -n $n ]] && ((n < at)) && ! last_row_is "$rows" paused; }
  wait_for "Home to start over" again
  tmx send-keys Escape
  case $rows in
    24) wait_for "the end screen's lines" pane_shows "Watching stopped. Kills: "
      pane_shows "Recorded: VAZIv destroyed, 5 kills." || fail "the end screen does not say the recorded game's end" ;;
    # The pane is two rows taller than the picture, which pane.py does not read: the end
    # screen is the first wait for a key (the frame log's wait line) of a replay.
    *) wait_for "the end screen's wait for a key" file_has "$WORK/frames" "wait" ;;
  esac
  tmx send-keys Escape
  wait_for "the replay to end" file_has "$WORK/replay-status" ""
  [[ $(cat "$WORK/replay-status") == 0 ]] || fail "Esc ended the watching with status $(cat "$WORK/replay-status")"
done

# Exactly 160x50 braille has no row to spare: the place goes over the picture's bottom right
# corner, "frame N of 1381 - 1x" (20 characters and N's digits), then "- paused" as well.
start_pane 160 50 "sh -c '\"$WH\" --terminal --replay $golden; sleep 600'"
note_length() { capture "$WORK/pane" && python3 "$PANE_PY" note "$WORK/pane" 2>/dev/null; }
in_range() { local n; n=$(note_length) && ((n >= $1 && n <= $2)); }
wait_for "the place over the corner at 160x50" in_range 21 24
tmx send-keys Space
wait_for "the pause in the corner's note" in_range 30 33
tmx send-keys Escape Escape

# Sixel (tmux passes none of it on, but the rows it leaves free are text): the place on the
# terminal's last row, below the picture.
start_pane 160 50 "sh -c '\"$WH\" --terminal --graphics sixel --replay $golden; sleep 600'"
wait_for "the place on the last row beside sixel" last_row_is 50 "^frame [0-9]+ of 1381 - 1x"
tmx send-keys Space
wait_for "the pause beside sixel" last_row_is 50 "^frame [0-9]+ of 1381 - 1x - paused"
tmx send-keys Escape Escape
echo "terminal_watch: ok"
