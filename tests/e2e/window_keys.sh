#!/usr/bin/env bash
# A player's keys in the window: P pauses and resumes (no frames while paused), a held arrow
# moves the craft no longer than it is held, Esc after a long hold is taken at once, Ctrl+Q
# and Ctrl+C close the window; a --scale larger than the desktop opens the largest that fits.
# Counts from the recording and the frame log, not timings, so a loaded machine passes too.
source "$(dirname "$0")/window_session.bash"
WH_KEY_REPEAT_DELAY=660 wh_start_x
export SDL_AUDIODRIVER=dummy

# The craft's column in a fresh F12 picture (the game's own, between two frames).
craft_at() {
  local shot
  shot=$(wh_f12) || return 1
  $WH_PIXELS craft-x "$shot"
}

# One game: Right held for 1 s with the desktop's key repeat (25 a second after 0.66 s; the
# game takes 10 keys a second); P, 3 s of pause, P; Left held for 1 s, and Esc as it is let go.
# The craft moves 15.4 pixels a step. Succeeds (0), fails (1), or finds that the walker won
# meanwhile (2: the game ended by itself, or its bolt hides the craft).
play_once() {
  local name=$1
  shift
  WALKERHUNT_FRAME_LOG="$WH_DIR/$name.frames" wh_start_game "$name" --window --record "$WH_DIR/$name.rec" "$@"
  # At the prompt p is typed like any key (and then taken back); Enter starts at half speed.
  xdotool type --delay 80 "p"
  wh_key BackSpace
  xdotool type --delay 80 "0.5"
  wh_key Return
  local x0 x_released x_later x1 x_left
  # In play once F12's picture shows the craft.
  wh_wait_for 30 craft_at >/dev/null || return 2
  x0=$(craft_at) || return 2
  xdotool keydown Right
  sleep 1
  xdotool keyup Right
  x_released=$(craft_at) || { echo "no craft to be seen at the release" >&2; return 2; }
  sleep 1
  x_later=$(craft_at) || { echo "no craft to be seen after the release (run off the screen?)" >&2; return 2; }
  wh_log "held Right: the craft from column $x0 to $x_released at the release, $x_later a second later"
  ((x_released - x0 >= 30)) || { echo "a held Right moved the craft $((x_released - x0)) pixels (no key repeat?)" >&2; return 1; }
  ((x_later - x_released <= 16)) ||
    { echo "the craft went on $((x_later - x_released)) pixels after Right was let go" >&2; return 1; }

  wh_key p
  sleep 3
  kill -0 "$WH_GAME_PID" 2>/dev/null || return 2
  wh_key p
  sleep 0.5

  x1=$(craft_at) || return 2
  xdotool keydown Left
  sleep 1
  # F12 is the window's own: it saves the picture at once, ahead of the keys still waiting.
  local saved
  saved=$(grep -c 'screenshot saved as' "$WH_GAME_ERR" || true)
  xdotool keyup Left key F12 key Escape
  wh_wait_for 20 sh -c "[ \$(grep -c 'screenshot saved as' '$WH_GAME_ERR') -gt $saved ]" ||
    { echo "F12 at the release saved nothing" >&2; return 1; }
  local shot_left
  shot_left="$WH_GAME_DIR/$(grep 'screenshot saved as' "$WH_GAME_ERR" | tail -1 | sed 's/.*saved as //')"
  # Esc ended the game: Esc again on the end screen quits.
  wh_end_screen "?" "?"
  wh_key Escape
  wh_wait_exit 60
  [[ $WH_STATUS == 0 ]] || { echo "the game ended with status $WH_STATUS" >&2; return 1; }
  local rec="$WH_DIR/$name.rec"
  grep -q ' esc$' "$rec" || return 2
  x_left=$($WH_PIXELS craft-x "$shot_left") || return 2

  local lefts last_left esc seen gap
  lefts=$(grep -c ' left$' "$rec" || true)
  last_left=$(awk '$1 == "key" && $3 == "left" { p = $2 } END { print p + 0 }' "$rec")
  esc=$(awk '$1 == "key" && $3 == "esc" { p = $2 } END { print p + 0 }' "$rec")
  seen=$(awk -v a="$x1" -v b="$x_left" 'BEGIN { printf "%d", (a - b) / 15.4 + 0.5 }')
  # The longest time between two frames: the pause.
  gap=$(wh_log_longest_gap "$WH_DIR/$name.frames")
  wh_log "held Left: $seen steps by the release, $lefts in all, the last at poll $last_left; Esc at poll $esc; longest gap between frames ${gap} s"
  # At most one Left still waiting at the release; Esc taken in the frame after it.
  ((lefts - seen <= 1)) || { echo "$((lefts - seen)) Lefts were taken after the release" >&2; return 1; }
  ((esc > last_left && esc - last_left <= 2)) ||
    { echo "Esc was taken $((esc - last_left)) polls after the last Left" >&2; return 1; }
  wh_log_paused_then_paced "$WH_DIR/$name.frames" || return 1
}

# The desktop is 1280x1024: --scale 9 would be 2880x2160.
outcome=2
for attempt in 1 2 3 4; do
  outcome=0
  play_once "keys-$attempt" --scale 9 || outcome=$?
  if ((attempt == 1)); then
    [[ $(grep -c 'does not fit the desktop' "$WH_GAME_ERR") == 1 ]] ||
      fail "no one-line notice of the smaller window"
  fi
  ((outcome == 2)) || break
  wh_log "the walker won before the end of the keys; again"
done
((outcome == 0)) || fail "held keys or the pause misbehaved"
wh_log "held keys stopped within a frame of the release, Esc acted at once, P paused"

# --scale 9 opened the largest window that fits.
wh_start_game scale --window --scale 9
[[ $(wh_geometry) == 1280x960 ]] || fail "--scale 9 gave a $(wh_geometry) window, not the largest that fits"
kill "$WH_GAME_PID"
wh_wait_exit 20

# Ctrl+Q and Ctrl+C close the window, in play and at the prompt, with status 0.
wh_start_game ctrl-q --window --scale 2
xdotool type --delay 80 "0.5"
wh_key Return
wh_f12 >/dev/null || fail "the game does not answer F12"
wh_key ctrl+q
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Ctrl+Q ended with status $WH_STATUS"
wh_start_game ctrl-c --window --scale 2
wh_f12 >/dev/null || fail "the game does not answer F12"
wh_key ctrl+c
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Ctrl+C at the prompt ended with status $WH_STATUS"
grep -q 'Error' "$WH_DIR"/game-ctrl-*.err && fail "closing with Ctrl reported an error"
wh_log "Ctrl+Q in play and Ctrl+C at the prompt closed the window"
echo "window_keys: passed"
