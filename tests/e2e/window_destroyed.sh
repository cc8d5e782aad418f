#!/usr/bin/env bash
# Another program destroying the game's window (`xdotool windowclose`, as `xkill -id` does)
# ends the game like closing it: status 0, no X error, no window and no process left; at the
# prompt as well as in play.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

destroy_and_expect_end() {
  local what=$1 window=$WH_WINDOW pid=$WH_GAME_PID
  xdotool windowclose "$window"
  wh_wait_exit 20
  [[ $WH_STATUS == 0 ]] || fail "the window destroyed $what: status $WH_STATUS"
  if grep -q 'Error\|BadWindow' "$WH_GAME_ERR"; then
    fail "the window destroyed $what: $(cat "$WH_GAME_ERR")"
  fi
  ! kill -0 "$pid" 2>/dev/null || fail "the game is left running"
  [[ -z $(xdotool search --name '^walkerhunt$' 2>/dev/null) ]] || fail "a window is left"
  wh_log "the window destroyed $what: status 0, nothing on stderr"
}

wh_start_game prompt --window --scale 2
wh_f12 >/dev/null || fail "the game does not answer F12"
destroy_and_expect_end "at the prompt"

WALKERHUNT_FRAME_LOG="$WH_DIR/play.frames" wh_start_game play --window --scale 2
xdotool type --delay 80 "0.5"
wh_key Return
# In play once frames go by (the frame log has them as each picture is shown).
in_play() { (($(grep -c '^frame ' "$WH_DIR/play.frames" 2>/dev/null || true) >= 5)); }
wh_wait_for 60 in_play || fail "no frames after the speed prompt"
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "the game ended by itself"
destroy_and_expect_end "in play"
echo "window_destroyed: passed"
