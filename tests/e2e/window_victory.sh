#!/usr/bin/env bash
# The victory screen in the window says how to leave it: "Esc: end" in the title all through
# it, and over a copy of the picture's bottom right corner for its first two seconds. Shown
# from the golden game's recording without its last keys (and faster: the speed changes the
# pause alone); Esc ends the replay.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

grep -v '^key 13[78][0-9] ' "$WH_REPO/tests/game/golden/victory.script" | sed 's/^speed 1$/speed 50/' \
  >"$WH_DIR/victory.script"
wh_start_game victory --window --scale 1 --replay "$WH_DIR/victory.script"
titled() { [[ $(xdotool getwindowname "$WH_WINDOW") == "walkerhunt - Esc: end" ]]; }
wh_wait_for 60 titled || wh_fail "the title in the victory screen is '$(xdotool getwindowname "$WH_WINDOW")'"
wh_log "the victory screen's title says Esc: end"

# The note's green frame in the corner goes after two seconds; the game's picture (F12)
# never has it.
corner() { convert "$1" -crop 1x1+$2+$3 -format '%[fx:int(255*g)]' info:; }
gone() { (($(corner "$(wh_window_shot victory)" 317 228) == 0)); }
wh_wait_for 10 gone || wh_fail "the note over the picture did not go"
shot=$(wh_f12) || wh_fail "F12 saved nothing"
(($(corner "$shot" 317 197) == 0)) || wh_fail "the note went into the game's own picture"
wh_log "the note over the picture has gone, and never was in the game's own"

wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || wh_fail "Esc in the victory screen ended with status $WH_STATUS"
echo "window_victory: ok"
