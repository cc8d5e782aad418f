#!/usr/bin/env bash
# Ctrl-Z gives the terminal back to an interactive shell; fg brings the whole picture back,
# with keys acting at once again; Esc and the end screen's Esc then end the game as usual.
source "$(dirname "$0")/tmux_harness.bash" "$1"

game_in_shell
pid=$GAME_PID

tmx send-keys C-z
stopped() { [[ $(ps -o stat= -p "$pid") == T* ]]; }
wait_for "the game to stop" stopped
shell_back() { [[ $(tmx display -p '#{alternate_on}') == 0 ]] && pane_shows Stopped; }
wait_for "the shell's screen" shell_back
pane_shows wh-marker-before || fail "the screen before the game is gone while suspended"
[[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "cursor hidden while suspended"
pane_check blank || fail "the game's picture stayed while suspended"

tmx send-keys fg Enter
wait_for "the whole picture again" pane_check scene
read -r x0 _ <<<"$(pane_value craft)"
tmx send-keys Left Left
moved_left() { read -r x _ <<<"$(pane_value craft)"; awk "BEGIN{exit !($x < $x0 - 10)}"; }
wait_for "the craft to move after the resume" moved_left

leave_game
gone() { ! kill -0 "$pid" 2>/dev/null; }
wait_for "the game to end" gone
tmx send-keys "echo \$? > $WORK/status; stty -a > $WORK/stty-after; echo wh-marker-\"after\"" Enter
expect_restored 0
echo "terminal_suspend: ok"
