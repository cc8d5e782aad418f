#!/usr/bin/env bash
# A fault at the speed prompt, in the window: an answer beyond single precision ("1e39")
# closes the window, then says "Error 6" on stderr, with a non-zero status.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

wh_start_game absurd --window --scale 2
xdotool type --delay 80 "1e39"
wh_key Return
wh_wait_exit 20
[[ $WH_STATUS != 0 ]] || wh_fail "the fault ended with status 0"
grep -q '^Error 6 in inputNumber' "$WH_GAME_ERR" || wh_fail "no 'Error 6' on stderr: $(cat "$WH_GAME_ERR")"
[[ -z $(xdotool search --name '^walkerhunt$' 2>/dev/null) ]] || wh_fail "the window outlived the fault"
echo "faults_window: passed"
