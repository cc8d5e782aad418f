#!/usr/bin/env bash
# The window pauses while the player is away from it: minimised, or with the focus taken by
# another window. No frame goes by meanwhile; back, it plays on at its pace, and the game
# ends as usual. Paused with P, Esc still ends the game and Ctrl+C still closes the window.
source "$(dirname "$0")/window_session.bash"
wh_need xev x11-utils
wh_start_x
export SDL_AUDIODRIVER=dummy

frames() { wh_log_count "$WH_DIR/$1.frames" frame; }
focused_on() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
back() {
  xdotool windowactivate "$WH_WINDOW" >/dev/null 2>&1 || true
  focused_on "$WH_WINDOW"
}

for away in minimised focus-elsewhere; do
  WALKERHUNT_FRAME_LOG="$WH_DIR/$away.frames" wh_start_game "$away" --window --scale 2
  # A quarter speed, so that the walker is still far when the game comes back.
  xdotool type --delay 80 "0.25"
  wh_key Return
  wh_wait_for 30 wh_log_has "$WH_DIR/$away.frames" frame 10 || fail "$away: no frames of play"
  other=""
  case $away in
    minimised)
      xdotool windowminimize "$WH_WINDOW"
      ;;
    focus-elsewhere)
      xev -name wh-other-window -geometry 200x200+1000+750 >/dev/null &
      other=$!
      grabbed() {
        local window
        window=$(xdotool search --name "^wh-other-window$" 2>/dev/null | head -1) || return 1
        [[ -n $window ]] || return 1
        xdotool windowactivate "$window" >/dev/null 2>&1 || true
        focused_on "$window"
      }
      wh_wait_for 30 grabbed || fail "the other window never took the focus"
      ;;
  esac
  # Once the window manager has told the game (a second without a frame, where play has one
  # every 200 ms), nothing for as long as the player stays away.
  still() { local n; n=$(frames "$away"); sleep 1; [[ $(frames "$away") == "$n" ]]; }
  wh_wait_for 30 still || fail "$away: the frames never stopped"
  before=$(frames "$away")
  sleep 2
  [[ $(frames "$away") == "$before" ]] || fail "$away: $(($(frames "$away") - before)) frames went by"
  kill -0 "$WH_GAME_PID" 2>/dev/null || fail "$away: the game ended"
  wh_wait_for 30 back || fail "$away: the window never had the focus back"
  wh_wait_for 30 wh_log_has "$WH_DIR/$away.frames" frame $((before + 10)) || fail "$away: no play once back"
  [[ -z $other ]] || kill "$other"
  wh_log_paused_then_paced "$WH_DIR/$away.frames" || fail "$away: the pause was not kept"
  wh_leave 20
  [[ $WH_STATUS == 0 ]] || fail "$away: the game ended with status $WH_STATUS"
  wh_log "$away: no frames while away, and play on at its pace once back"
done
# Paused with P: Esc ends the game (the end screen, kills 0), Ctrl+C closes the window.
for quit in Escape ctrl+c; do
  WALKERHUNT_FRAME_LOG="$WH_DIR/p-$quit.frames" wh_start_game "p-$quit" --window --scale 2
  xdotool type --delay 80 "0.25"
  wh_key Return
  wh_wait_for 30 wh_log_has "$WH_DIR/p-$quit.frames" frame 10 || fail "P, $quit: no frames of play"
  wh_key p
  still() { local n; n=$(frames "p-$quit"); sleep 1; [[ $(frames "p-$quit") == "$n" ]]; }
  wh_wait_for 30 still || fail "P did not pause"
  wh_key "$quit"
  if [[ $quit == Escape ]]; then
    wh_end_screen "You left the battle" 0
    wh_key Escape
  fi
  wh_wait_exit 20
  [[ $WH_STATUS == 0 ]] || fail "P, $quit: status $WH_STATUS"
  wh_log "paused with P, $quit quit"
done
echo "window_away: passed"
