# Sourced by terminal_pixels.bash and terminal_game.bash: a private Xvfb for a real terminal
# emulator, a temporary folder (DIR, kept with KEEP=1) and the helpers around them.
#   WH_BIN  the program ($1), HERE this folder, PIXELS terminal_pixels.py
#   TERMINAL_PID  the terminal started, ended with Xvfb on the way out
#   log MESSAGE; fail MESSAGE (checks.bash) shows the game's standard error too
#   CROP  the part of the screen the terminal's screenshots take (shot FILE, steady_shot)
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
set -euo pipefail
WH_BIN=$(readlink -f "$1")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PIXELS="python3 $HERE/terminal_pixels.py"
DIR=$(mktemp -d /tmp/walkerhunt-pixels.XXXXXX)
XVFB_PID="" TERMINAL_PID=""
cleanup() {
  for pid in $TERMINAL_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  for pid in $TERMINAL_PID $XVFB_PID; do wait "$pid" 2>/dev/null || true; done
  [[ -n ${KEEP:-} ]] || rm -rf "$DIR"
}
trap cleanup EXIT
show_game_err() { [[ -s $DIR/game.err ]] && { echo "--- game.err" >&2; tail -20 "$DIR/game.err" >&2; }; }
WH_ON_FAIL=(show_game_err)
log() { echo "[$(date +%T)] $*" >&2; }
CROP=1000x640+0+0
shot() { import -window root -crop "$CROP" "$1"; }
# steady_shot FILE WHAT: the screenshot once two in a row agree, nothing moving (a paused
# game); else fails, WHAT not holding still.
steady_shot() {
  local out=$1 what=$2
  stable() { shot "$out" && sleep 0.3 && shot "$DIR/again.png" && cmp -s "$out" "$DIR/again.png"; }
  wh_wait_for 10 stable || fail "$what does not hold still"
}

# in_terminal VIA COMMAND...: the game's lines, written to $DIR/game.sh, run in the terminal
# emulator COMMAND starts (its last word the script to run), after the words VIA (e.g.
# ssh's, to run it elsewhere; perhaps none), their status then in $DIR/status; the terminal
# stays open a minute more, showing what the game left on it. The keyboard goes to it.
in_terminal() {
  local via=$1
  shift
  cat >"$DIR/run.sh" <<SH
#!/bin/sh
$via sh "$DIR/game.sh"
echo \$? >"$DIR/status"
exec sleep 60  # the terminal stays open, showing what the game left on it
SH
  chmod +x "$DIR/run.sh"
  "$@" "$DIR/run.sh" >"$DIR/terminal.log" 2>&1 &
  TERMINAL_PID=$!
  xdotool mousemove 400 300  # no window manager: the keyboard goes where the pointer is
}

# ended_clean WHY: the game has ended (else fails, saying WHY) with status 0 and nothing on its
# standard error, and no picture is left on the screen.
ended_clean() {
  wh_wait_for 20 test -s "$DIR/status" || fail "$1"
  [[ $(cat "$DIR/status") == 0 ]] || fail "status $(cat "$DIR/status")"
  [[ ! -s $DIR/game.err ]] || fail "the game said: $(cat "$DIR/game.err")"
  cleared() { shot "$DIR/after.png" && $PIXELS blank "$DIR/after.png" 2>/dev/null; }
  wh_wait_for 10 cleared || fail "the picture is left on the screen: $($PIXELS blank "$DIR/after.png" 2>&1)"
}

wh_need Xvfb xvfb
wh_need xdotool xdotool
wh_need import imagemagick
wh_need identify imagemagick
wh_need convert imagemagick
wh_need python3 python3

# A key held past 10 s repeats, no sooner: a loaded machine may let a key's release come late.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -ardelay 10000 -arinterval 40 3>"$DIR/display" \
  >"$DIR/xvfb.log" 2>&1 </dev/null &
XVFB_PID=$!
wh_wait_for 30 test -s "$DIR/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$DIR/display")"
unset WAYLAND_DISPLAY TMUX STY
