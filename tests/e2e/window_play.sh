#!/usr/bin/env bash
# The game in a window under a private X server: the speed prompt with a typed answer, the
# picture scaled to 4:3, arrows and Space, F12, Esc and the end screen.
source "$(dirname "$0")/window_session.bash"
wh_start_x

SDL_AUDIODRIVER=dummy wh_start_game play --window --scale 3
[[ $(wh_geometry) == 960x720 ]] || fail "--scale 3 gave a $(wh_geometry) window"

# The prompt, with an answer typed (printable keys arrive once each, from text input only).
# F12 saves the picture as the game holds it; the window must show exactly that, scaled.
xdotool type --delay 80 "0.5"
shot=$(wh_f12) || fail "F12 saved nothing"
[[ $(basename "$shot") == walkerhunt-0001.png ]] || fail "the first screenshot is $shot"
if ! $WH_PIXELS prompt "$shot" 0.5 2>/dev/null; then
  wh_settle 60 "the prompt is not as typed" wh_shows prompt 0.5
  shot=$WH_SHOT
fi
# The saved file's name goes in the title and, for two seconds, over a corner of the picture.
titled() { [[ $(xdotool getwindowname "$WH_WINDOW") == "walkerhunt - Saved $(basename "$shot")" ]]; }
wh_wait_for 10 titled || fail "the title after F12 is '$(xdotool getwindowname "$WH_WINDOW")'"
same() { $WH_PIXELS same-picture "$(wh_window_shot prompt)" "$shot" 2>/dev/null; }
wh_wait_for 20 same || $WH_PIXELS same-picture "$(wh_window_shot prompt)" "$shot" ||
  fail "the window does not show the picture"
wh_log "prompt shown and scaled exactly, once the screenshot's note has gone"

# Enter starts the game at half speed (10 frames a second): time enough before the walker's
# bolts wear the shield down.
wh_key Return
wh_settle 60 "the game's picture is not where it belongs" wh_window_shows play play-window
wh_log "horizon, gauge, kills line and craft in place"

# Left four times: the craft moves 15.4 pixels a press.
start_x=$($WH_PIXELS craft-x "$(wh_f12)") || fail "no craft"
wh_key Left Left Left Left
moved=""
moved_far() {
  before=$(wh_f12) || fail "F12 saved nothing"
  x=$($WH_PIXELS craft-x "$before") || fail "no craft after moving"
  ((start_x - x >= 55)) && moved=$x
}
wh_wait_for 30 moved_far || true
[[ -n $moved ]] || fail "Left did not move the craft (from $start_x to $x)"
wh_log "the craft moved from column $start_x to $moved"

# Space fires: the beam reaches from the guns toward the vanishing point for 19 frames.
wh_key space
seen=""
fired() {
  after=$(wh_f12) || fail "F12 saved nothing"
  $WH_PIXELS laser "$before" "$after" "$moved" 2>/dev/null && seen=yes
}
wh_wait_for 20 fired || true
[[ -n $seen ]] || $WH_PIXELS laser "$before" "$after" "$moved" || fail "Space showed no laser"
wh_log "the laser fired"

# Esc leaves the battle for the end screen; Esc there ends the game, with status 0.
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "the game ended before Esc"
wh_key Escape
wh_end_screen "You left the battle" 0
wh_key Escape
wh_wait_exit 10
[[ $WH_STATUS == 0 ]] || fail "Esc ended with status $WH_STATUS"
grep -q '^Error' "$WH_GAME_ERR" && fail "an error was reported"
wh_log "Esc ended the game with status 0"
echo "window_play: passed"
