# Sourced by terminal_sixel.sh and terminal_kitty.sh: plain --terminal in a real terminal
# emulator under a private Xvfb, which is asked, answers that it shows pixels, and gets them:
# the horizon one green run of hundreds of pixels, the paused picture the very one the
# headless game computes from the recording, at a whole scale. Esc, Esc ends it with status 0
# and nothing of the picture left.
#   pixels_in_terminal NAME COMMAND...   COMMAND runs the game's script given as its last word
source "$(dirname "${BASH_SOURCE[0]}")/terminal_xvfb.bash"
wh_need xterm xterm
wh_need kitty kitty

pixels_in_terminal() {
  local name=$1
  shift
  # PIXELS_VIA (words before a command, e.g. ssh's) runs the game elsewhere.
  cat >"$DIR/game.sh" <<SH
  cd "$DIR"
  WALKERHUNT_FRAME_LOG="$DIR/frames.log" "$WH_BIN" --terminal --mute \
    --record "$DIR/game.script" 2>"$DIR/game.err"
SH
  in_terminal "${PIXELS_VIA:-}" "$@"
  wh_wait_for 30 wh_log_has "$DIR/frames.log" wait || fail "no speed prompt"

  # A quarter of the speed: the walker, left alone, wins only after a while, also on a machine
  # so loaded that the screenshots come slowly.
  xdotool type 0.25
  xdotool key Return
  horizon() { shot "$DIR/play.png" && $PIXELS horizon "$DIR/play.png" >"$DIR/run" 2>/dev/null; }
  wh_wait_for 30 horizon || fail "no horizon in pixels: $($PIXELS horizon "$DIR/play.png" 2>&1)"
  log "horizon: $(cat "$DIR/run") green pixels in one run"
  xdotool key p
  steady_shot "$DIR/paused.png" "the paused picture"
  xdotool key Escape
  wh_wait_for 10 grep -qs ' esc$' "$DIR/game.script" || fail "the game did not take Esc"
  xdotool key Escape
  ended_clean "the game did not end on Esc, Esc"
  poll=$(awk '$1 == "key" && $3 == "esc" {print $2; exit}' "$DIR/game.script")
  [[ -n $poll ]] || fail "no Esc in the recording: $(cat "$DIR/game.script")"
  "$WH_BIN" --headless --script "$DIR/game.script" --screenshot "$((poll - 1)):$DIR/poll.png" \
    2>"$DIR/headless.err" || fail "the headless game: $(cat "$DIR/headless.err")"
  scale=$($PIXELS same "$DIR/paused.png" "$DIR/poll.png") || fail "the paused picture is not poll $((poll - 1))'s"
  log "the paused picture is poll $((poll - 1))'s at ${scale}x$scale"
  echo "$name: passed"
}
