#!/usr/bin/env bash
# F11 and Alt+Enter toggle borderless fullscreen, the picture letterboxed at its shape, as in
# a resized window; --square-pixels shows it 1:1. The window's own keys never reach the game.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

fullscreen() { xprop -id "$WH_WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
windowed() { ! fullscreen; }
geometry_is() { [[ $(wh_geometry) == "$1" ]]; }

wh_start_game shape --window --scale 3
geometry_is 960x720 || fail "--scale 3 gave $(wh_geometry)"

wh_key F11
wh_wait_for 20 fullscreen || fail "F11 did not make the window fullscreen"
wh_wait_for 20 geometry_is 1280x1024 || fail "fullscreen is $(wh_geometry), not the screen"
wh_key F11
wh_wait_for 20 windowed || fail "F11 again did not leave fullscreen"
wh_wait_for 20 geometry_is 960x720 || fail "back from fullscreen at $(wh_geometry)"
wh_key alt+Return
wh_wait_for 20 fullscreen || fail "Alt+Enter did not make the window fullscreen"
wh_wait_for 20 geometry_is 1280x1024 || fail "fullscreen is $(wh_geometry), not the screen"
wh_log "F11 and Alt+Enter toggle fullscreen"

# None of F11, Alt+Enter or F12 typed anything at the prompt.
$WH_PIXELS prompt "$(wh_f12)" "" || fail "a window key reached the prompt"

# In play, fullscreen: 4:3 in 1280x1024 is 1280x960, 32 rows of black above and below.
xdotool type --delay 80 "1"
wh_key Return
wh_settle 60 "the fullscreen picture is misplaced" wh_window_shows full letterbox 0 32 1280 960
wh_log "fullscreen letterboxed at 4:3"

# Back in a window, resized to a wide shape: the picture keeps 4:3, pillarboxed.
wh_key F11
wh_wait_for 20 windowed || fail "F11 did not leave fullscreen"
xdotool windowsize "$WH_WINDOW" 1000 500
wh_wait_for 20 geometry_is 1000x500 || fail "the window did not take 1000x500 but $(wh_geometry)"
wh_settle 60 "the resized picture is misplaced" wh_window_shows wide letterbox 166 0 667 500
wh_log "a resized window pillarboxed at 4:3"
wh_leave 20
[[ $WH_STATUS == 0 ]] || fail "Esc ended with status $WH_STATUS"

# Square pixels: 320x200 times 3, and times 4 in fullscreen (1280x800, 112 rows above).
wh_start_game square --window --scale 3 --square-pixels
geometry_is 960x600 || fail "--square-pixels --scale 3 gave $(wh_geometry)"
xdotool type --delay 80 "1"
wh_key Return
wh_settle 60 "the square picture is misplaced" wh_window_shows square letterbox 0 0 960 600
wh_key F11
wh_wait_for 20 geometry_is 1280x1024 || fail "fullscreen is $(wh_geometry), not the screen"
wh_settle 60 "the square fullscreen picture is misplaced" wh_window_shows square-full letterbox 0 112 1280 800
wh_log "square pixels at whole factors, windowed and fullscreen"
wh_leave 20
[[ $WH_STATUS == 0 ]] || fail "Esc ended with status $WH_STATUS"
echo "window_fullscreen: passed"
