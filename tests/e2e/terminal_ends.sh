#!/usr/bin/env bash
# Every other way out gives the terminal back as it was found: Ctrl-C, SIGTERM, SIGHUP, a
# crash, Ctrl-\, the end screen after the craft's break-up (with and without the bell) and a fault, checked from
# a non-interactive sh.
source "$(dirname "$0")/tmux_harness.bash" "$1"

# begin [ANSWER [OPTION...]]: a fresh pane, the game at its prompt; with an ANSWER, in play.
begin() {
  start_pane 160 50 "$(game_in_sh "${@:2}")"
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

echo "Ctrl-\\ (SIGQUIT) in play: ends the game like Ctrl-C"
begin 0.25
tmx send-keys 'C-\'
expect_restored 0

bell() { tmx display -p '#{window_bell_flag}'; }

echo "the break-up: the walker wins, and each hit rings the bell"
begin
# Checked at the prompt: at speed 4 the first strike can come before the first frames are seen.
[[ $(bell) == 0 ]] || fail "a bell before any hit"
tmx send-keys 4 Enter
end_screen "Your craft was destroyed" 0
tmx send-keys Escape
expect_restored 0
[[ $(bell) == 1 ]] || fail "no bell for the hits"

echo "the break-up with --mute: no bell"
begin "" --mute
# Not waiting for the first frames: on a loaded machine the break-up at speed 4 can come first.
tmx send-keys 4 Enter
end_screen "Your craft was destroyed" 0
tmx send-keys Escape
expect_restored 0
[[ $(bell) == 0 ]] || fail "a bell although muted"

echo "a fault: a speed beyond single precision"
begin
tmx send-keys 1e39 Enter
end_screen "Error 6 in inputNumber" 0
tmx send-keys Escape
expect_restored 1
grep -q "^Error 6 in " "$WORK/after.txt" || fail "no error line on the main screen"

echo "terminal_ends: ok"
