#!/usr/bin/env bash
# The end screen and another game in the terminal: the break-up shows how the game ended and
# the kills, Enter starts a fresh game with the last answer typed at the prompt, Esc ends with
# status 0. Each game of the launch has its own recording, which replays headless to its own
# end; --replay shows the same frames in the pane, and Enter there watches it again. A name
# already taken (here a folder at record.2) is skipped for the next free one.
source "$(dirname "$0")/tmux_harness.bash" "$1"

mkdir "$WORK/record.2"

start_pane 160 50 "$(game_in_sh)"
wait_for "the speed prompt" pane_check prompt
# Speed 4 with no keys: the walker's bolts wear the shield down in a few seconds.
tmx send-keys 4 Enter
end_screen "Your craft was destroyed" 0
[[ -s $WORK/record && ! -e $WORK/record.3 ]] || fail "the first game's recording is not in place at its end"

tmx send-keys Enter
wait_for "the prompt with the last answer typed" pane_check answer 1
tmx send-keys Enter
end_screen "Your craft was destroyed" 0
tmx send-keys Escape
expect_restored 0
[[ -d $WORK/record.2 && -z $(ls -A "$WORK/record.2") ]] || fail "the folder record.2 was touched"

# Each recording is a game of its own, ended by the game itself, that replays to the same end.
for recording in record record.3; do
  grep -qx 'speed 4' "$WORK/$recording" || fail "$recording has no 'speed 4' line"
  grep -q '^polls' "$WORK/$recording" && fail "$recording was cut short: $(grep '^polls' "$WORK/$recording")"
  "$WH" --headless --script "$WORK/$recording" --trace "$WORK/$recording.jsonl" 2>"$WORK/err" ||
    fail "$recording replayed with status $?"
  [[ ! -s $WORK/err ]] || fail "$recording replayed with: $(cat "$WORK/err")"
done
cmp -s "$WORK/record" "$WORK/record.3" && fail "the two games have the same recording"

# Watched in the pane: the frames of the headless replay (the last frame ends the game before
# its pause, so one pause fewer than frames), then the replay's end screen.
frames=$(grep -c '"event":"frame"' "$WORK/record.jsonl")
start_pane 160 50 "sh -c 'WALKERHUNT_FRAME_LOG=$WORK/frames \"$WH\" --terminal --replay $WORK/record; echo \$? > $WORK/replay-status; sleep 600'"
end_screen "Your craft was destroyed" 0 replay
pauses() { grep -c '^frame ' "$WORK/frames"; }
[[ $(pauses) == $((frames - 1)) ]] || fail "the replay showed $(pauses) frames, the headless replay $((frames - 1))"
tmx send-keys Enter
watched_twice() { [[ $(pauses) == $((2 * (frames - 1))) ]] && pane_check end "Your craft was destroyed" 0 replay; }
wait_for "the replay watched again" watched_twice
tmx send-keys Escape
wait_for "the replay to end" file_has "$WORK/replay-status" ""
[[ $(cat "$WORK/replay-status") == 0 ]] || fail "the replay ended with status $(cat "$WORK/replay-status")"
echo "terminal_again: ok"
