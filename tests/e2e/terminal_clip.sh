#!/usr/bin/env bash
# c during play in the terminal: the last 10 seconds of play as a GIF, here all of the first
# three seconds, byte for byte the clip that --clip makes of the game's recording, while the
# game plays on.
source "$(dirname "$0")/tmux_harness.bash" "$1"

frames() { wh_log_count "$WORK/frames.log" frame; }
played() { wh_log_has "$WORK/frames.log" frame "$1"; }
start_pane 160 50 "sh -c 'cd $WORK && WALKERHUNT_FRAME_LOG=$WORK/frames.log \"$WH\" --terminal --mute --record $WORK/game.script 2>$WORK/err; echo \$? > $WORK/status; sleep 600'"
wait_for "the speed prompt" pane_check prompt
tmx send-keys Enter
# Seven steps up, out of the bolts' way, one a frame (the terminal drops a key like the one
# still waiting), and a shot every 20 frames.
for step in 1 2 3 4 5 6 7; do
  wait_for "frame $step" played "$step"
  tmx send-keys Up
done
wait_for "frame 20" played 20
tmx send-keys Space
wait_for "frame 60" played 60
tmx send-keys c
wait_for "frame 90" played 90
leave_game
wait_for "the game to end" file_has "$WORK/status" ""
[[ $(cat "$WORK/status") == 0 ]] || fail "the game ended with status $(cat "$WORK/status")"
said=$(grep 'clip saved as' "$WORK/err") || fail "no clip was said: $(cat "$WORK/err")"
[[ $said =~ ^walkerhunt:\ clip\ saved\ as\ walkerhunt-clip-0001\.gif\ \(polls\ ([0-9]+)-([0-9]+)\)$ ]] ||
  fail "the clip was said as: $said"
from=${BASH_REMATCH[1]} to=${BASH_REMATCH[2]}
[[ $from == 1 && $to -ge 60 && $to -le 90 ]] || fail "the clip holds polls $from-$to"
grep -q '^key [0-9]* c$' "$WORK/game.script" && fail "c reached the game"
"$WH" --headless --script "$WORK/game.script" --clip "$from-$to:$WORK/again.gif" || fail "the recording gave no clip"
cmp -s "$WORK/walkerhunt-clip-0001.gif" "$WORK/again.gif" || fail "the terminal's clip is not the recording's polls $from-$to"
echo "terminal_clip: passed ($said)"
