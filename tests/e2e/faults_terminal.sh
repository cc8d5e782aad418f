#!/usr/bin/env bash
# A fault in the middle of a frame, in the terminal: the first frame's pause overflows at a
# speed of 1e-35 ("Error 6"). The end screen says the fault's line (at 80x24 on the note row
# too); Esc quits with status 1, and the terminal comes back as it was found before the error
# line is written on the main screen; with standard error elsewhere, the line goes there at
# once, while the end screen stands, and once only.
source "$(dirname "$0")/tmux_harness.bash" "$1"

echo "a fault in the first frame"
start_pane 160 50 "$(game_in_sh)"
wait_for "the speed prompt" pane_check prompt
tmx send-keys 1e-35 Enter
end_screen "Error 6 in playFrame" 0
tmx send-keys Escape
expect_restored 1
grep -q "^Error 6 in playFrame" "$WORK/after.txt" || fail "no 'Error 6 in playFrame' on the main screen"

echo "at 80x24"
rm -f "$WORK/status"
start_pane 80 24 "$(game_in_sh)"
wait_for "the speed prompt" pane_shows "Speed, 1 is default? _"
tmx send-keys 1e39 Enter
wait_for "the fault on the note row" pane_shows "Error 6 in inputNumber. Kills: 0. Enter: play again - Esc: quit"
tmx send-keys Escape
expect_restored 1
echo "standard error not the terminal"
rm -f "$WORK/status"
start_pane 160 50 "$(game_in_sh "2>$WORK/fault.err")"
wait_for "the speed prompt" pane_check prompt
tmx send-keys 1e39 Enter
end_screen "Error 6 in inputNumber" 0
wait_for "the fault said while the end screen stands" file_has "$WORK/fault.err" "Error 6 in inputNumber"
[[ ! -e $WORK/status ]] || fail "the game ended on the fault"
tmx send-keys Escape
expect_restored 1
[[ $(cat "$WORK/fault.err") == "Error 6 in inputNumber" ]] || fail "standard error held: $(cat "$WORK/fault.err")"
echo "faults_terminal: passed"
