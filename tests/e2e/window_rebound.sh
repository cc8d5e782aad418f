#!/usr/bin/env bash
# A game in the window with keys of the player's own (key-left = a, key-fire = x, key-end = q):
# at the prompt a removes a character as Left does, in play a moves and x fires while Left and
# Space do nothing, q ends and the end screen says "Q: quit". F12, the window's own, cannot be
# the pause: said once, and the pause keeps P. The recording holds the game's keys, so it
# replays headless to the same trace as the same game played with today's keys.
source "$(dirname "$0")/../support/rebound_recording.bash"
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME/walkerhunt"
printf 'key-left = a\nkey-fire = x\nkey-end = q\nkey-pause = F12\n' >"$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf"
rec=$WH_DIR/rebound.script

wh_start_game rebound --window --record "$rec"
[[ $(head -1 "$WH_GAME_ERR") == "walkerhunt: the window cannot see the key F12: pause keeps its default keys (P, Pause)" ]] ||
  fail "F12 as the pause was not said: $(cat "$WH_GAME_ERR")"
xdotool type --delay 80 "0.55"
wh_key a
typed() { $WH_PIXELS prompt "$(wh_f12)" 0.5 2>/dev/null; }
wh_wait_for 20 typed || $WH_PIXELS prompt "$(wh_f12)" 0.5 || fail "a did not take a character back"
wh_key Return

craft_at() { $WH_PIXELS craft-x "$(wh_f12)" 2>/dev/null; }
wh_wait_for 30 craft_at >/dev/null || fail "no craft in play"
x0=$(craft_at)
# One key at a time, each taken before the next comes (ten frames a second).
for key in a Left space a x; do
  wh_key "$key"
  sleep 0.4
done
moved() { x=$(craft_at) && ((x0 - x >= 25)); }
wh_wait_for 20 moved || fail "a did not move the craft from column $x0"

wh_key q
wh_end_screen "You left the battle" "?" quit=Q
wh_key Escape  # free now: the end screen stays
sleep 0.5
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "Esc quit the end screen"
wh_key q
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "q ended with status $WH_STATUS"

# The game's keys, never the keyboard's, replayed as today's keys would be.
grep -q '^speed 0.5$' "$rec" || fail "the speed line: $(grep '^speed' "$rec")"
problem=$(wh_rebound_recording "$rec" "$WH_BIN" "$WH_DIR") || fail "$problem"
wh_log "a, x and q played as Left, Space and Esc; the recording replays as today's keys"
echo "window_rebound: passed"
