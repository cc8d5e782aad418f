#!/usr/bin/env bash
# Every other way out gives the terminal back as it was found: Ctrl-C, SIGTERM, SIGHUP, a
# crash, Ctrl-\, the craft's break-up and a fault (checked from a non-interactive sh).
source "$(dirname "$0")/../terminal/tmux_harness.bash" "$1"

# begin ANSWER: a fresh pane, the game at its prompt; with an ANSWER, in play.
begin() {
  start_pane 160 50 "$(game_in_sh)"
  wait_for "the speed prompt" pane_check prompt
  if [[ -n ${1:-} ]]; then
    tmx send-keys "$1" Enter
    wait_for "the first frames" pane_check play
  fi
}

echo "Ctrl-C in play"
begin 0.25
tmx send-keys C-c
expect_restored '0|130'

echo "SIGTERM at the prompt"
begin
kill -TERM "$(game_pid)"
expect_restored '0|143'

echo "SIGHUP in play"
begin 0.25
kill -HUP "$(game_pid)"
expect_restored '0|129'

echo "a crash (SIGSEGV) in play"
begin 0.25
kill -SEGV "$(game_pid)"
expect_restored 139

echo "Ctrl-\\ (SIGQUIT) in play"
begin 0.25
tmx send-keys 'C-\'
expect_restored 131

echo "the break-up: the walker wins"
begin 4
expect_restored 0

echo "a fault: a speed beyond single precision"
begin
tmx send-keys 1e39 Enter
expect_restored 1
grep -q "^Error 6 in " "$WORK/after.txt" || fail "no error line on the main screen"

echo "terminal_ends: ok"
