# Sourced by the window_*.sh tests: a private X server (Xvfb, on a display number it picks
# itself), openbox as window manager, and walkerhunt in a window, all stopped on exit.
# Works as root in CI with no display and no stdin.

set -euo pipefail

WH_BIN=$(readlink -f "$1")
WH_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
WH_PIXELS="python3 $WH_REPO/tests/e2e/window_pixels.py"
WH_DIR=$(mktemp -d /tmp/walkerhunt-window.XXXXXX)
WH_XVFB_PID=""
WH_WM_PID=""
WH_GAME_PID=""
export WH_DIR
# The tester's own settings and kept games stay out of the tests.
export XDG_CONFIG_HOME=$WH_DIR/config XDG_DATA_HOME=$WH_DIR/data

wh_log() { echo "[$(date +%T)] $*" >&2; }
# What a failure shows beside its message: the game's state, focus and standard errors.
wh_show_game() {
  if [[ -n $WH_GAME_PID ]]; then
    kill -0 "$WH_GAME_PID" 2>/dev/null && echo "(walkerhunt still running)" >&2 || echo "(walkerhunt has ended)" >&2
    echo "(focus on $(xdotool getwindowfocus 2>/dev/null), game window ${WH_WINDOW:-none})" >&2
  fi
  local f
  for f in "$WH_DIR"/game*.err; do [[ -e $f ]] && { echo "--- $f" >&2; tail -20 "$f" >&2; }; done
}
WH_ON_FAIL=(wh_show_game)

wh_cleanup() {
  local pid
  for pid in $WH_GAME_PID $WH_WM_PID $WH_XVFB_PID; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $WH_GAME_PID $WH_WM_PID $WH_XVFB_PID; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$WH_DIR"
}
trap wh_cleanup EXIT

wh_need_tools() {
  wh_need Xvfb xvfb
  wh_need openbox openbox
  wh_need xdotool xdotool
  wh_need xprop x11-utils
  wh_need xwininfo x11-utils
  wh_need import imagemagick
  wh_need convert imagemagick
  wh_need python3 python3
}

wh_start_x() {
  wh_need_tools
  unset WAYLAND_DISPLAY
  # -displayfd: the server takes a free display number and tells us which. A key pressed
  # with xdotool is a tap, however late its release comes on a loaded machine: the server
  # repeats only a key held 10 s (WH_KEY_REPEAT_DELAY, in ms: window_keys holds its keys with
  # the desktop's own 660).
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    -ardelay "${WH_KEY_REPEAT_DELAY:-10000}" -arinterval 40 \
    3>"$WH_DIR/display" >"$WH_DIR/xvfb.log" 2>&1 </dev/null &
  WH_XVFB_PID=$!
  wh_wait_for 30 test -s "$WH_DIR/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$WH_DIR/display")"
  wh_wait_for 30 xprop -root >/dev/null 2>&1 || fail "no X server on $DISPLAY"

  # A window manager for fullscreen and for the close request; Alt+F4 asks the focused
  # window to close (WM_DELETE_WINDOW), as a title bar's close button does.
  cat >"$WH_DIR/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
XML
  openbox --config-file "$WH_DIR/rc.xml" >"$WH_DIR/openbox.log" 2>&1 </dev/null &
  WH_WM_PID=$!
  wh_wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    fail "openbox did not start"
  wh_log "X server on $DISPLAY with openbox"
}

# Starts the game in its own folder (where F12 saves), or in WH_GAME_FOLDER when set:
# wh_start_game NAME ARGS... Sets WH_GAME_PID, WH_WINDOW, WH_GAME_DIR and WH_GAME_ERR.
wh_start_game() {
  local name=$1
  shift
  WH_GAME_DIR="${WH_GAME_FOLDER:-$WH_DIR/$name}"
  mkdir -p "$WH_GAME_DIR"
  WH_GAME_ERR="$WH_DIR/game-$name.err"
  (cd "$WH_GAME_DIR" && exec "$WH_BIN" "$@" >"$WH_DIR/game-$name.out" 2>"$WH_GAME_ERR" </dev/null) &
  WH_GAME_PID=$!
  WH_WINDOW=""
  # The title is "walkerhunt", or "walkerhunt - " and a note (a replay's frame).
  # WH_ANY_PID: the game is a child of the process started (a wrapper that does not exec it).
  local owner=(--pid "$WH_GAME_PID")
  [[ -z ${WH_ANY_PID:-} ]] || owner=()
  mapped() {
    kill -0 "$WH_GAME_PID" 2>/dev/null || fail "walkerhunt ended at start"
    WH_WINDOW=$(xdotool search --all --onlyvisible "${owner[@]}" --name '^walkerhunt( - .*)?$' 2>/dev/null | head -1 || true)
    [[ -n $WH_WINDOW ]]
  }
  wh_wait_for 30 mapped || fail "no walkerhunt window appeared"
  # Keys go to the focused window: wait until it is this one (a new window may reuse the id
  # of one just closed, so the window manager's idea of the active window is not enough).
  # A generous deadline on the machine's uptime: a loaded machine's window manager is slow.
  focused() {
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$WH_WINDOW" ]] && return 0
    xdotool windowactivate "$WH_WINDOW" >/dev/null 2>&1 || xdotool windowfocus "$WH_WINDOW" >/dev/null 2>&1 || true
    return 1
  }
  wh_wait_for 30 focused || fail "the walkerhunt window never got the keyboard focus"
  wh_log "walkerhunt $* in window $WH_WINDOW"
}

wh_key() { xdotool key --delay 60 "$@"; }

# wh_start_full_disk NAME ARGS...: wh_start_game with a game that no file may grow for, as on a
# full disk (ulimit -f 0; SIGXFSZ ignored, so a write fails with "File too large" instead).
# Standard error goes through a pipe, which the limit does not touch.
wh_start_full_disk() {
  local limited="$WH_DIR/limited.sh" real_bin=$WH_BIN
  cat >"$limited" <<SH
#!/usr/bin/env bash
exec 2> >(exec cat >&2)
trap '' XFSZ
ulimit -f 0
exec "$WH_BIN" "\$@"
SH
  chmod +x "$limited"
  WH_BIN=$limited
  wh_start_game "$@"
  WH_BIN=$real_bin
}

# Waits for the game to end and sets WH_STATUS to its exit status. (Not in a $(...): only
# this shell can wait for its child.)
wh_wait_exit() {
  local seconds=$1
  wh_wait_for "$seconds" sh -c "! kill -0 $WH_GAME_PID 2>/dev/null" || fail "walkerhunt did not end"
  WH_STATUS=0
  wait "$WH_GAME_PID" || WH_STATUS=$?
  WH_GAME_PID=""
}

# F12, then waits for the game to say it saved the picture; prints the file's path. Fails
# when nothing was saved, or the game has ended meanwhile.
wh_f12() {
  local before
  before=$(grep -c 'screenshot saved as' "$WH_GAME_ERR" || true)
  wh_key F12
  local saved="[ \$(grep -c 'screenshot saved as' '$WH_GAME_ERR') -gt $before ]"
  wh_wait_for 20 sh -c "$saved || ! kill -0 $WH_GAME_PID 2>/dev/null" || true
  if ! sh -c "$saved"; then
    echo "F12 saved nothing" >&2
    return 1
  fi
  echo "$WH_GAME_DIR/$(grep 'screenshot saved as' "$WH_GAME_ERR" | tail -1 | sed 's/.*saved as //')"
}

wh_window_shot() {
  local out="$WH_DIR/window-$1.png"
  timeout 20 import -window "$WH_WINDOW" "$out" || true  # import can hang on a vanished window
  echo "$out"
}

wh_geometry() { xwininfo -id "$WH_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# wh_end_screen TITLE KILLS [replay]: waits for the end screen (F12's pictures) and checks it;
# ? stands for any title or count.
wh_end_screen() {
  wh_settle 60 "no end screen" wh_shows end "$@"
}

# wh_shows CHECK ARGS...: F12, and window_pixels.py CHECK on the picture saved, left in WH_SHOT.
wh_shows() {
  WH_SHOT=$(wh_f12) || fail "F12 saved nothing"
  $WH_PIXELS "$1" "$WH_SHOT" "${@:2}"
}

# wh_window_shows NAME CHECK ARGS...: window_pixels.py CHECK on a picture of the window, taken
# as NAME and left in WH_SHOT.
wh_window_shows() {
  WH_SHOT=$(wh_window_shot "$1")
  $WH_PIXELS "$2" "$WH_SHOT" "${@:3}"
}

# wh_leave SECONDS: Esc, the end screen, Esc there; waits for the game to end and sets WH_STATUS.
wh_leave() {
  wh_key Escape
  wh_end_screen "?" "?"
  wh_key Escape
  wh_wait_exit "$1"
}
