#!/usr/bin/env bash
# The game in a window under a private X server: the speed prompt with a typed answer, the
# picture scaled to 4:3, arrows and Space, F12, Esc and the end screen.
source "$(dirname "$0")/window_session.bash"
wh_start_x

SDL_AUDIODRIVER=dummy wh_start_game play --window --scale 3
[[ $(wh_geometry) == 960x720 ]] || wh_fail "--scale 3 gave a $(wh_geometry) window"

# The prompt, with an answer typed (printable keys arrive once each, from text input only).
# F12 saves the picture as the game holds it; the window must show exactly that, scaled.
xdotool type --delay 80 "0.5"
for try in $(seq 1 20); do
  shot=$(wh_f12) || wh_fail "F12 saved nothing"
  ((try > 1)) || [[ $(basename "$shot") == walkerhunt-0001.png ]] || wh_fail "the first screenshot is $shot"
  $WH_PIXELS prompt "$shot" 0.5 2>/dev/null && break
  ((try < 20)) || $WH_PIXELS prompt "$shot" 0.5 || wh_fail "the prompt is not as typed"
  sleep 0.5
done
# The saved file's name goes in the title and, for two seconds, over a corner of the picture.
titled() { [[ $(xdotool getwindowname "$WH_WINDOW") == "walkerhunt - Saved $(basename "$shot")" ]]; }
wh_wait_for 10 titled || wh_fail "the title after F12 is '$(xdotool getwindowname "$WH_WINDOW")'"
same() { $WH_PIXELS same-picture "$(wh_window_shot prompt)" "$shot" 2>/dev/null; }
wh_wait_for 20 same || $WH_PIXELS same-picture "$(wh_window_shot prompt)" "$shot" ||
  wh_fail "the window does not show the picture"
wh_log "prompt shown and scaled exactly, once the screenshot's note has gone"

# Enter starts the game at half speed (10 frames a second): time enough before the walker's
# bolts wear the shield down.
wh_key Return
for try in $(seq 1 40); do
  window=$(wh_window_shot play)
  $WH_PIXELS play-window "$window" 2>/dev/null && break
  ((try < 40)) || $WH_PIXELS play-window "$window" || wh_fail "the game's picture is not where it belongs"
  sleep 0.5
done
wh_log "horizon, gauge, kills line and craft in place"

# Left four times: the craft moves 15.4 pixels a press.
start_x=$($WH_PIXELS craft-x "$(wh_f12)") || wh_fail "no craft"
wh_key Left Left Left Left
moved=""
for try in $(seq 1 40); do
  before=$(wh_f12) || wh_fail "F12 saved nothing"
  x=$($WH_PIXELS craft-x "$before") || wh_fail "no craft after moving"
  if ((start_x - x >= 55)); then moved=$x; break; fi
  sleep 0.25
done
[[ -n $moved ]] || wh_fail "Left did not move the craft (from $start_x to $x)"
wh_log "the craft moved from column $start_x to $moved"

# Space fires: the beam reaches from the guns toward the vanishing point for 19 frames.
wh_key space
seen=""
for try in $(seq 1 30); do
  after=$(wh_f12) || wh_fail "F12 saved nothing"
  if $WH_PIXELS laser "$before" "$after" "$moved" 2>/dev/null; then seen=yes; break; fi
  sleep 0.1
done
[[ -n $seen ]] || $WH_PIXELS laser "$before" "$after" "$moved" || wh_fail "Space showed no laser"
wh_log "the laser fired"

# Esc leaves the battle for the end screen; Esc there ends the game, with status 0.
kill -0 "$WH_GAME_PID" 2>/dev/null || wh_fail "the game ended before Esc"
wh_key Escape
wh_end_screen "You left the battle" 0
wh_key Escape
wh_wait_exit 10
[[ $WH_STATUS == 0 ]] || wh_fail "Esc ended with status $WH_STATUS"
grep -q '^Error' "$WH_GAME_ERR" && wh_fail "an error was reported"
wh_log "Esc ended the game with status 0"
echo "window_play: passed"
