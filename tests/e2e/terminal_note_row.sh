#!/usr/bin/env bash
# The terminal's note row says in plain text what the screen says where the picture's text is
# too small to read (80x24): the prompt's question and its answer as the prompt holds it, also
# the last answer typed again for another game, "Paused", the end screen's lines, and
# "Esc: end" in the victory sequence; a terminal taller than the picture says "Esc: end" on
# its spare row, after a replay's place.
source "$(dirname "$0")/tmux_harness.bash" "$1"

start_pane 80 24 "$(game_in_sh)"
wait_for "the question" pane_shows "Speed, 1 is default? _   (Enter to start; enlarge"
tmx send-keys 0.5 Enter
wait_for "the hint in play" pane_shows "P pauses; enlarge the terminal"
tmx send-keys p
wait_for "the pause said" pane_shows "Paused. P plays on"
tmx send-keys p
wait_for "the pause over" pane_shows "P pauses; enlarge the terminal"
tmx send-keys Escape
wait_for "the end screen's lines" pane_shows "You left the battle. Kills: 0. Enter: play again - Esc: quit"

# Another game: the last answer stands at the prompt, and what is typed goes after it.
tmx send-keys Enter
wait_for "the last answer at the prompt" pane_shows "Speed, 1 is default? 0.5_"
tmx send-keys 2
wait_for "the answer as the prompt holds it" pane_shows "Speed, 1 is default? 0.52_"
tmx send-keys Escape
wait_for "the answer cleared" pane_shows "Speed, 1 is default? _"
tmx send-keys 2 Enter
wait_for "the second game" pane_shows "P pauses; enlarge the terminal"
quit_game
expect_restored 0
grep -qx 'speed 2' "$WORK/record.2" || fail "the second game did not run at speed 2: $(grep speed "$WORK/record.2")"

# The victory sequence, from the golden game's recording without its last keys (and faster:
# the speed changes the pause alone), watched until Esc, which brings the end screen: the
# watching stopped, and the game it recorded won.
golden="$(dirname "$0")/../game/golden/victory.script"
grep -v '^key 13[78][0-9] ' "$golden" | sed 's/^speed 1$/speed 50/' > "$WORK/victory"
for size in "80 24" "160 52"; do
  rm -f "$WORK/replay-status" "$WORK/frames"
  start_pane $size "sh -c 'WALKERHUNT_FRAME_LOG=$WORK/frames \"$WH\" --terminal --replay $WORK/victory; echo \$? > $WORK/replay-status; sleep 600'"
  case $size in
    "80 24") wait_for "Esc: end in a small terminal" pane_shows "Esc: end; enlarge the terminal" ;;
    # A replay's place stays before it.
    *) last_row() { [[ $(tmx capture-pane -p -S 51 -E 51) =~ ^"frame "[0-9]+" of "[0-9]+" - 1x - Esc: end"$ ]]; }
       wait_for "Esc: end on the spare row" last_row ;;
  esac
  tmx send-keys Escape
  case $size in
    "80 24") wait_for "the end screen's lines" pane_shows "Watching stopped. Kills: 5. Recorded: VAZIv destroyed, 5 kills." ;;
    # The pane is two rows taller than the picture, which pane.py does not read: the end
    # screen is the first wait for a key (the frame log's wait line) of a replay.
    *) wait_for "the end screen's wait for a key" wh_log_has "$WORK/frames" wait ;;
  esac
  tmx send-keys Escape
  wait_for "the replay to end" file_has "$WORK/replay-status" ""
done
echo "terminal_note_row: ok"
