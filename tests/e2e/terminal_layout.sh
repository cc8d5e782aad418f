#!/usr/bin/env bash
# The picture fits the pane: stretched to 4:3 with 60 rows, shrunk to fit a small pane with
# the one-pixel horizon still whole, centred in a large one; each resize followed at once.
source "$(dirname "$0")/tmux_harness.bash" "$1"

start_pane 160 60 "$(game_in_sh)"
wait_for "the speed prompt" game_on_screen
tmx send-keys 0.25 Enter

# horizon_at ROW [WIDTH]: the only row lit across the picture is dot row ROW.
horizon_at() { [[ $(pane_value horizon "${2:-}") == "$1" ]]; }
horizon_of() { capture "$WORK/pane.txt"; python3 "$PANE_PY" horizon "$WORK/pane.txt" "$1"; }
horizon_at_width() { [[ $(horizon_of "$2") == "$1" ]]; }

# 240 dot rows for 200 pixel rows: pixel row 91 falls on dot row 110.
wait_for "the horizon on dot row 110 at 160x60" horizon_at 110

# 80x24 is too small to read: the last row is kept for a hint, the picture gets the 23 above
# it: 73x23 cells, 146x92 dots, three columns in from the left; row 91 on dot row 42.
tmx resize-window -t wh -x 80 -y 24
wait_for "the horizon on dot row 42 at 80x24" horizon_at_width 42 146
wait_for "the hint to enlarge the terminal" pane_shows "enlarge the terminal to 160x50"
capture "$WORK/small.txt"
python3 - "$WORK/small.txt" "$PANE_PY" <<'PY' || fail "the shrunk picture is not where it belongs"
import importlib.util, sys
found = importlib.util.spec_from_file_location("pane", sys.argv[2]); pane = importlib.util.module_from_spec(found); found.loader.exec_module(pane)
width, height, dots = pane.decode(open(sys.argv[1], encoding="utf-8").read())
horizon = [x for (x, y) in dots if y == 42]
assert min(horizon) == 6 and max(horizon) == 151, (min(horizon), max(horizon))
assert not [y for (x, y) in dots if y >= 92], "the picture runs into the hint's row"
# The one-row gauge frame and bar still show in the top left.
assert pane.lit(dots, 4, 40, 0, 1), "no gauge"
PY

# 200x70: the 160x60 picture centred, 20 columns and 5 rows in.
tmx resize-window -t wh -x 200 -y 70
wait_for "the horizon on dot row 130 at 200x70" horizon_at_width 130 320
pane_shows "enlarge the terminal" && fail "the hint stays in a large terminal"

# Back at 160x50, where a dot is a pixel, Esc leaves for the end screen and ends there.
tmx resize-window -t wh -x 160 -y 50
wait_for "the horizon on dot row 91 at 160x50" horizon_at_width 91 320
leave_game
expect_restored 0
echo "terminal_layout: ok"
