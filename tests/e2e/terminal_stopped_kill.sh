#!/usr/bin/env bash
# A game suspended with Ctrl-Z, or sent to the background with bg, ends on `kill %1`
# (SIGTERM) or `kill -HUP %1` instead of staying "Stopped (tty output)"; the shell's terminal
# is left as it was.
source "$(dirname "$0")/tmux_harness.bash" "$1"

# suspend_then_kill HOW SIGNAL: the game in play, Ctrl-Z, then HOW ("stay" or "bg"), then
# `kill -SIGNAL %1`; the game must be gone, with the shell's screen and modes as before.
suspend_then_kill() {
  local how=$1 signal=$2
  echo "Ctrl-Z, $how, kill -$signal %1"
  game_in_shell
  local pid=$GAME_PID
  tmx send-keys C-z
  stopped() { [[ $(ps -o stat= -p "$pid") == T* ]]; }
  wait_for "the game to stop" stopped
  wait_for "the shell's screen" pane_shows Stopped
  if [[ $how == bg ]]; then
    # In the background the game waits, stopped, for the terminal.
    # In the background the game waits for the terminal, stopped as by a write to it (a
    # POSIX shell's jobs names the signal).
    tmx send-keys "bg; set -o posix; until jobs | grep -q SIGTTOU; do sleep 0.1; done; jobs; set +o posix" Enter
    wait_for "the game to stop again in the background" pane_shows 'Stopped(SIGTTOU)'
  fi
  tmx send-keys "kill -$signal %1" Enter
  # Ended: no process, or one that has exited and waits for the shell to collect it (a
  # shell that sees the continue and the exit at once can leave that until its `wait`).
  gone() { ! kill -0 "$pid" 2>/dev/null || [[ $(ps -o stat= -p "$pid") == Z* ]]; }
  wait_for "the game to end" gone
  tmx send-keys "wait; stty -a > $WORK/stty-after; echo wh-marker-\"after\"" Enter
  wait_for "the shell to save the modes" pane_shows wh-marker-after
  check_restored
  [[ -z $(ps -o pid= --ppid "$(tmx list-panes -F '#{pane_pid}')") ]] || fail "a process is left"
}

suspend_then_kill stay TERM
suspend_then_kill stay HUP
suspend_then_kill bg TERM
echo "terminal_stopped_kill: ok"
