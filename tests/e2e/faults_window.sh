#!/usr/bin/env bash
# A fault at the speed prompt, in the window: an answer beyond single precision ("1e39") says
# "Error 6 in inputNumber" on stderr at once and on the end screen, and the window stays. Esc
# there quits with the fault's status, 1; another game that ends as games do quits with 0.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

said() { grep -q '^Error 6 in inputNumber$' "$WH_GAME_ERR"; }

wh_start_game absurd --window --scale 2
xdotool type --delay 80 "1e39"
wh_key Return
wh_wait_for 20 said || fail "no 'Error 6' on stderr while the window stands: $(cat "$WH_GAME_ERR")"
wh_end_screen "Error 6 in inputNumber" 0
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "the window closed on the fault"
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 1 ]] || fail "the fault's game quit with status $WH_STATUS"
[[ $(grep -c '^Error 6' "$WH_GAME_ERR") == 1 ]] || fail "the fault was said more than once: $(cat "$WH_GAME_ERR")"
wh_log "the fault on the end screen, status 1"

# Played again (Esc clears the last answer, typed again at the prompt): the status is the last game's.
wh_start_game again --window --scale 2
xdotool type --delay 80 "1e39"
wh_key Return
wh_end_screen "Error 6 in inputNumber" 0
wh_key Return
sleep 0.5
wh_key Escape
xdotool type --delay 80 "4"
wh_key Return
wh_end_screen "Your craft was destroyed" 0
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "a game after the fault quit with status $WH_STATUS"
echo "faults_window: passed"
