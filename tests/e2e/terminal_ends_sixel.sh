#!/usr/bin/env bash
# The ways out with the picture forced into sixel (tmux passes no sixel on, but the bytes the
# game sends go through it): Ctrl-C, SIGTERM, SIGHUP, a crash, and Esc, Esc each give the
# terminal back as it was found, the images ended and sixel scrolling put back.
source "$(dirname "$0")/tmux_harness.bash" "$1"

# begin [ANSWER]: a fresh pane, the game at its prompt in sixel; with an ANSWER, in play.
begin() {
  rm -f "$WORK/status" "$WORK/record" "$WORK/frames.log" "$WORK/bytes"
  start_pane 160 50 "$(GAME_ENV="WALKERHUNT_FRAME_LOG=$WORK/frames.log" game_in_sh --graphics sixel --mute)"
  tmx pipe-pane -o "cat > '$WORK/bytes'"
  wait_for "the speed prompt" wh_log_has "$WORK/frames.log" wait
  if [[ -n ${1:-} ]]; then
    tmx send-keys "$1" Enter
    wait_for "the game in play" file_has "$WORK/record" "speed $1"
    # A picture of play through the pane: a whole sixel image.
    wait_for "a sixel picture" grep -qaF $'\x1bP0;1;0q' "$WORK/bytes"
  fi
}

# expect_sixel_restored STATUS: as expect_restored, and the last bytes put sixel scrolling back
# and leave the alternate screen.
expect_sixel_restored() {
  expect_restored "$1"
  python3 - "$WORK/bytes" <<'PY' || fail "the way out did not end the sixel picture as it should"
import sys
data = open(sys.argv[1], "rb").read()
leave = data.rfind(b"\x1b[?80l\x1b[?80r")
if leave < 0 or data.rfind(b"\x1b[?1049l") < leave:
    sys.exit(f"no sixel scrolling put back before the main screen: {data[-200:]!r}")
if data.rfind(b"\x1bP") > leave:
    sys.exit("a sixel image after the way out")
PY
}

echo "Ctrl-C in play"
begin 0.25
tmx send-keys C-c
expect_sixel_restored '0|130'

echo "SIGTERM at the prompt"
begin
kill -TERM "$(game_pid)"
expect_sixel_restored '0|143'

echo "SIGHUP in play"
begin 0.25
kill -HUP "$(game_pid)"
expect_sixel_restored '0|129'

echo "a crash (SIGSEGV) in play"
begin 0.25
kill -SEGV "$(game_pid)"
expect_sixel_restored 139

echo "Esc in play, Esc on the end screen"
begin 0.25
tmx send-keys Escape
wait_for "the end screen" wh_log_has "$WORK/frames.log" wait 2
tmx send-keys Escape
expect_sixel_restored 0

echo "terminal_ends_sixel: ok"
