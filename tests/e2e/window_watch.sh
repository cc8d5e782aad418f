#!/usr/bin/env bash
# Watching a replay in the window, under its keys: the title says the frame, the rate and
# "paused"; paused, five Rights then five Lefts come back to the very same picture (F12), and
# the frame stepped to is the headless replay's picture of that poll; Up and Down change the
# frame period (the frame log); Home starts over; Esc stops the watching: the end screen says
# so and what the recording came to. The game's own keys typed while watching never reach
# it: the frame stepped to later is still the headless replay's.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
export WALKERHUNT_FRAME_LOG=$WH_DIR/frames

script=$WH_REPO/tests/game/golden/victory.script
wh_start_game watch --window --scale 1 --replay "$script"
title() { xdotool getwindowname "$WH_WINDOW"; }
# The frame number in the title, or nothing.
frame() { title | sed -n 's/^walkerhunt - frame \([0-9]*\) of [0-9]*.*/\1/p'; }
now() { python3 -c 'import time; print(time.monotonic())'; }

past() { local n; n=$(frame); [[ -n $n ]] && ((n >= $1)); }
wh_wait_for 60 past 100 || fail "the title never said frame 100 or later: '$(title)'"
[[ $(title) =~ ^"walkerhunt - frame "[0-9]+" of 1381 - 1x"$ ]] || fail "the title is '$(title)'"
wh_log "the title says '$(title)'"
# Keys of play that the watching does not take: dropped, the replay goes on as recorded.
wh_key Left Right Left Return x BackSpace Tab

# The rate: a stretch at 1x, then at 4x; the frame log tells the periods.
one_from=$(now)
sleep 2
one_to=$(now)
wh_key Up Up
titled_4x() { [[ $(title) == *" - 4x" ]]; }
wh_wait_for 10 titled_4x || fail "Up Up: the title is '$(title)'"
four_from=$(now)
sleep 1
four_to=$(now)
wh_key Down Down

wh_key space
paused() { [[ $(title) == *" - 1x - paused" ]]; }
wh_wait_for 10 paused || fail "Space: the title is '$(title)'"
at=$(frame)
first=$(wh_f12) || fail "F12 saved nothing"
wh_key Right Right Right Right Right
at_frame() { [[ $(frame) == "$1" ]]; }
wh_wait_for 20 at_frame $((at + 5)) || fail "five Rights from $at: '$(title)'"
ahead=$(wh_f12) || fail "F12 saved nothing"
"$WH_BIN" --headless --script "$script" --screenshot "$((at + 5)):$WH_DIR/headless.png" ||
  fail "the headless screenshot failed"
cmp -s "$ahead" "$WH_DIR/headless.png" || fail "frame $((at + 5)) stepped to is not the headless replay's"
cmp -s "$ahead" "$first" && fail "five frames on, the same picture"
wh_key Left Left Left Left Left
wh_wait_for 20 at_frame "$at" || fail "five Lefts back to $at: '$(title)'"
back=$(wh_f12) || fail "F12 saved nothing"
cmp -s "$first" "$back" || fail "five Rights and five Lefts from frame $at: another picture"
wh_wait_for 10 paused || fail "stepping ended the pause: '$(title)'"
wh_log "paused at frame $at: five Rights are the headless frame $((at + 5)), five Lefts the same picture again"

# Played on from a frame stepped back to, the run goes on from there.
wh_key Left Left space
goes_on() { local n; n=$(frame); [[ -n $n ]] && ((n > at)) && [[ $(title) != *paused ]]; }
wh_wait_for 20 goes_on || fail "Space after two Lefts: '$(title)'"
wh_key Home
restarted() { local n; n=$(frame); [[ -n $n ]] && ((n < at / 2)); }
wh_wait_for 20 restarted || fail "Home from past frame $at: '$(title)'"
wh_log "Home started over: '$(title)'"

wh_key Escape
wh_end_screen "Watching stopped" "?" replay "Recorded: VAZIv destroyed, 5 kills"
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Esc on the end screen ended with status $WH_STATUS"

# The median frame period in each stretch: at 4x a quarter of 1x's when the machine keeps up,
# and clearly shorter when it is loaded (bench-pacing measures the pace itself).
python3 - "$WH_DIR/frames" "$one_from" "$one_to" "$four_from" "$four_to" <<'PY' || fail "the rate did not change the pace"
import statistics, sys
path, a, b, c, d = sys.argv[1], *map(float, sys.argv[2:])
frames = [float(line.split()[1]) for line in open(path) if line.startswith("frame ")]
def period(lo, hi):
    times = [t for t in frames if lo <= t <= hi]
    return statistics.median(y - x for x, y in zip(times, times[1:]))
one, four = period(a, b), period(c, d)
print(f"frame period {one * 1000:.1f} ms at 1x, {four * 1000:.1f} ms at 4x", file=sys.stderr)
sys.exit(0 if 1.5 < one / four < 6 else 1)
PY
echo "window_watch: ok"
