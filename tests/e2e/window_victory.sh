#!/usr/bin/env bash
# The victory screen in the window says how to leave it: "Esc: end" in the title all through
# it, after the replay's place, and over a copy of the picture's bottom right corner for its first two seconds, or in
# the black bars beside the picture when the window has them. Shown
# from the golden game's recording without its last keys (and faster: the speed changes the
# pause alone); Esc stops the replay, and the end screen follows: the watching stopped, the
# recorded game won.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

grep -v '^key 13[78][0-9] ' "$WH_REPO/tests/game/golden/victory.script" | sed 's/^speed 1$/speed 50/' \
  >"$WH_DIR/victory.script"
wh_start_game victory --window --scale 1 --replay "$WH_DIR/victory.script"
titled() { [[ $(xdotool getwindowname "$WH_WINDOW") =~ ^"walkerhunt - frame "[0-9]+" of "[0-9]+" - 1x - Esc: end"$ ]]; }
wh_wait_for 300 titled || fail "the title in the victory screen is '$(xdotool getwindowname "$WH_WINDOW")'"
wh_log "the victory screen's title says '$(xdotool getwindowname "$WH_WINDOW")'"
# The place goes on through the victory: one cycle a poll.
at() { xdotool getwindowname "$WH_WINDOW" | sed -n 's/^walkerhunt - frame \([0-9]*\) of.*/\1/p'; }
first=$(at)
later() { titled && (($(at) > first)); }
wh_wait_for 10 later || fail "the place stood still in the victory: '$(xdotool getwindowname "$WH_WINDOW")'"

# The note's green frame in the corner goes after two seconds; the game's picture (F12)
# never has it.
corner() { convert "$1" -crop 1x1+$2+$3 -format '%[fx:int(255*g)]' info:; }
gone() { (($(corner "$(wh_window_shot victory)" 317 228) == 0)); }
wh_wait_for 10 gone || fail "the note over the picture did not go"
shot=$(wh_f12) || fail "F12 saved nothing"
(($(corner "$shot" 317 197) == 0)) || fail "the note went into the game's own picture"
wh_log "the note over the picture has gone, and never was in the game's own"

# Wider, the window has a black bar beside the picture: the note stands there, in white, for
# as long as the victory screen lasts (640x240: the bar's bottom right corner, 4 pixels in).
xdotool windowsize "$WH_WINDOW" 640 240
wh_wait_for 10 sh -c "[ \"\$(xwininfo -id $WH_WINDOW | awk '/Width:/ {w=\$2} /Height:/ {h=\$2} END {print w \"x\" h}')\" = 640x240 ]" ||
  fail "the window is $(wh_geometry), not 640x240"
in_bar() { (($(convert "$(wh_window_shot victory)" -crop 64x8+572+228 -format '%[fx:int(255*maxima)]' info:) == 255)); }
wh_wait_for 10 in_bar || fail "no note in the bar beside the picture"
wh_log "wider, the note stands in the bar beside the picture"

wh_key Escape
wh_end_screen "Watching stopped" 5 replay "Recorded: VAZIv destroyed, 5 kills"
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Esc in the victory screen and the end screen ended with status $WH_STATUS"
echo "window_victory: ok"
