# Shared by tests/e2e/terminal_*.sh: the game in a pane of a private tmux server, read back
# as dots by pane.py. Source it with the program's path as $1.
set -euo pipefail

WH=$(realpath "$1")
HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
wh_need tmux tmux
PANE_PY="$HARNESS_DIR/pane.py"
SOCKET="wh-test-$$"
WORK=$(mktemp -d)
# The tester's own settings and kept games stay out of the tests.
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
SLOW=${WH_TEST_TIMEOUT:-30}  # seconds to wait for anything; generous for a loaded machine

unset TMUX  # run from inside a tmux of the user's: the private server is not nested in it

SOCKET_PATH=""
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  [[ -n $SOCKET_PATH ]] && rm -f "$SOCKET_PATH"  # a killed server leaves its socket behind
  rm -rf "$WORK"
}
trap cleanup EXIT

tmx() { tmux -L "$SOCKET" "$@"; }

# A failure (checks.bash's fail) shows the pane as it was.
show_pane() {
  if tmx has-session 2>/dev/null; then
    echo "--- pane ---" >&2
    tmx capture-pane -p >&2 || true
  fi
}
WH_ON_FAIL=(show_pane)

# start_pane COLUMNS ROWS COMMAND: a fresh server with one pane of that size running COMMAND.
PANES=0
start_pane() {
  # Each pane gets a server of its own: a new server on the socket of one just killed can
  # find it still shutting down.
  tmx kill-server 2>/dev/null || true
  [[ -n $SOCKET_PATH ]] && rm -f "$SOCKET_PATH"
  PANES=$((PANES + 1))
  SOCKET="wh-test-$$-$PANES"
  cat > "$WORK/tmux.conf" <<CONF
set -g default-terminal "tmux-256color"
set -sg escape-time 0
set -g status off
set -g remain-on-exit on
set -g history-limit 2000
CONF
  tmx -f "$WORK/tmux.conf" new-session -d -s wh -x "$1" -y "$2" "$3"
  SOCKET_PATH=$(tmx display -p '#{socket_path}')
}

capture() { tmx capture-pane -e -p > "$1"; }

# wait_for WHAT CMD...: polls CMD until it succeeds, or fails the test after $SLOW seconds.
quietly() { "$@" >/dev/null 2>&1; }
wait_for() {
  local what=$1
  shift
  wh_wait_for "$SLOW" quietly "$@" || fail "timed out waiting for $what"
}

pane_check() {  # pane_check CHECK [ARG]: capture the pane and run pane.py CHECK on it
  capture "$WORK/pane.txt"
  python3 "$PANE_PY" "$1" "$WORK/pane.txt" "${@:2}"
}

pane_value() {  # pane_value WHAT: prints pane.py WHAT of a fresh capture
  capture "$WORK/pane.txt"
  python3 "$PANE_PY" "$1" "$WORK/pane.txt"
}

# The game has taken the pane: alternate screen on, something drawn.
game_on_screen() {
  [[ $(tmx display -p '#{alternate_on}') == 1 ]] && tmx capture-pane -p | LC_ALL=C grep -qP '\xe2[\xa0-\xa3]'
}

pane_shows() { tmx capture-pane -p | grep -F -- "$1" >/dev/null; }
# The main screen with its scrollback (tmux moves a dead pane's screen up into it).
history() { tmx capture-pane -e -p -S - -E -; }
file_has() { [[ -s $1 ]] && grep -qF -- "$2" "$1"; }

# The game's pid: the child of the pane's shell.
game_pid() {
  local shell_pid
  shell_pid=$(tmx list-panes -F '#{pane_pid}')
  ps -o pid= --ppid "$shell_pid" | tr -d ' ' | head -n 1
}

# A non-interactive sh saves the modes, runs the game, saves its status and the modes again:
# unlike an interactive shell, it does not put the terminal right after the program. It then
# stays, so that the pane can be looked at as the game left it; it catches Ctrl-C and Ctrl-\
# (which reach the whole foreground group) so as to live on past them.
# GAME_ENV (NAME=VALUE ...) goes before the game, GAME_RECORD (default $WORK/record) is its
# --record.
game_in_sh() {
  echo "sh -c 'ulimit -c 0; trap : INT QUIT; echo wh-marker-before; stty -a > $WORK/stty-before; ${GAME_ENV:-} \"$WH\" --terminal --record ${GAME_RECORD:-$WORK/record} $*; echo \$? > $WORK/status; stty -a > $WORK/stty-after; echo wh-marker-after; sleep 600'"
}

# check_restored: the terminal is as the game found it (stty-before and stty-after saved).
check_restored() {
  # The size may have changed meanwhile (a resize test); every mode must be as it was.
  diff -u <(sed 's/rows [0-9]*; columns [0-9]*;//' "$WORK/stty-before") \
    <(sed 's/rows [0-9]*; columns [0-9]*;//' "$WORK/stty-after") >&2 ||
    fail "terminal modes not restored"
  history > "$WORK/after.txt"
  grep -qF wh-marker-before "$WORK/after.txt" || fail "the screen before the game is gone"
  python3 "$PANE_PY" blank "$WORK/after.txt" || fail "the game's picture got into the main screen"
  if grep -q $'\e\\[' "$WORK/after.txt"; then fail "colours or attributes left set"; fi
  [[ $(tmx display -p '#{cursor_flag}') == 1 ]] || fail "cursor left hidden"
  [[ $(tmx display -p '#{alternate_on}') == 0 ]] || fail "alternate screen not left"
}

# expect_restored STATUS: waits for the game to end with an exit status matching the regular
# expression STATUS, and checks it left the terminal as it found it.
expect_restored() {
  local want_status=$1
  wait_for "the game to end" file_has "$WORK/status" ""
  wait_for "the shell to save the modes" pane_shows wh-marker-after
  [[ $(cat "$WORK/status") =~ ^($want_status)$ ]] ||
    fail "exit status $(cat "$WORK/status"), expected $want_status"
  check_restored
}

# game_in_shell: an interactive shell in a fresh pane, its modes saved, and the game started
# from it and in play at speed 0.25; sets GAME_PID.
game_in_shell() {
  start_pane 160 50 "env PS1='wh\$ ' bash --norc --noprofile -i"
  wait_for "the shell" pane_shows 'wh$'
  tmx send-keys "echo wh-marker-before; stty -a > $WORK/stty-before" Enter
  tmx send-keys "'$WH' --terminal" Enter
  wait_for "the speed prompt" pane_check prompt
  tmx send-keys 0.25 Enter
  wait_for "the first frames" pane_check play
  GAME_PID=$(game_pid)
}

# end_screen TITLE KILLS [replay]: waits for the end screen of a game and checks it.
end_screen() {
  wait_for "the end screen" pane_check end "$@"
  pane_check end "$@" || fail "the end screen is not as it should be"
}

# quit_game: Esc every half second until the game has ended (the first ends the game, a later
# one quits from the end screen, whose picture need not be legible in a small pane).
quit_game() {
  ended() { [[ -e $WORK/status ]] && return 0; tmx send-keys Escape; sleep 0.4; return 1; }
  wh_wait_for "$SLOW" ended || fail "Esc did not end the game"
}

# leave_game: Esc in play, the end screen, Esc again: the game is over.
leave_game() {
  tmx send-keys Escape
  wait_for "the end screen" pane_check end "You left the battle" "?"
  tmx send-keys Escape
}
