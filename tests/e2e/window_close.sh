#!/usr/bin/env bash
# Closing the window through the window manager, and SIGTERM or SIGINT, end the game cleanly
# (status 0, no error), at the prompt as well as in play; a fault in play says itself at once
# and leaves the window on the end screen, whose close request then quits with status 1.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

# The window manager's close request (WM_DELETE_WINDOW, what the title bar's X sends), in play.
wh_start_game close-play --window --scale 2
xdotool type --delay 80 "0.5"
wh_key Return
wh_f12 >/dev/null || fail "the game does not answer F12"
sleep 0.5
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "the game ended by itself"
wh_key alt+F4
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "the close request ended with status $WH_STATUS"
grep -q 'Error' "$WH_GAME_ERR" && fail "the close request reported an error"
wh_log "the close request in play ended the game with status 0"

# The same at the prompt, which waits for input.
wh_start_game close-prompt --window --scale 2
wh_f12 >/dev/null || fail "the game does not answer F12"
wh_key alt+F4
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "the close request at the prompt ended with status $WH_STATUS"
wh_log "the close request at the prompt ended the game with status 0"

# Signals: SIGTERM in play, SIGINT at the prompt.
wh_start_game term --window --scale 2
xdotool type --delay 80 "0.5"
wh_key Return
wh_f12 >/dev/null || fail "the game does not answer F12"
kill -TERM "$WH_GAME_PID"
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "SIGTERM ended with status $WH_STATUS"
wh_log "SIGTERM ended the game with status 0"

wh_start_game int --window --scale 2
wh_f12 >/dev/null || fail "the game does not answer F12"
kill -INT "$WH_GAME_PID"
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "SIGINT ended with status $WH_STATUS"
wh_log "SIGINT at the prompt ended the game with status 0"
# A fault: a speed so small that the frame pause overflows.
wh_start_game fault --window --scale 2
xdotool type --delay 80 "1e-35"
wh_key Return
wh_end_screen "Error 6 in playFrame" 0
grep -q '^Error 6 in playFrame$' "$WH_GAME_ERR" || fail "no 'Error 6' on stderr: $(cat "$WH_GAME_ERR")"
wh_key alt+F4
wh_wait_exit 20
[[ $WH_STATUS == 1 ]] || fail "closed after the fault, the game ended with status $WH_STATUS"
wh_log "a fault said '$(grep '^Error' "$WH_GAME_ERR")' and the window stayed until closed"
echo "window_close: passed"
