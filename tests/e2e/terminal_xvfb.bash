# Sourced by terminal_pixels.bash and terminal_game.bash: a private Xvfb for a real terminal
# emulator, a temporary folder (DIR, kept with KEEP=1) and the helpers around them.
#   WH_BIN  the program ($1), HERE this folder, PIXELS terminal_pixels.py
#   TERMINAL_PID  the terminal started, ended with Xvfb on the way out
#   log MESSAGE; fail MESSAGE (checks.bash) shows the game's standard error too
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
