#!/usr/bin/env bash
# A fault in the middle of a frame, in the terminal: the first frame's pause overflows at a
# speed of 1e-35 ("Error 6"). The terminal comes back as it was found before the error line
# is written on the main screen, and the status is non-zero.
source "$(dirname "$0")/../terminal/tmux_harness.bash" "$1"

echo "a fault in the first frame"
start_pane 160 50 "$(game_in_sh)"
wait_for "the speed prompt" pane_check prompt
tmx send-keys 1e-35 Enter
expect_restored 1
grep -q "^Error 6 in playFrame" "$WORK/after.txt" || fail "no 'Error 6 in playFrame' on the main screen"
echo "faults_terminal: passed"
