#!/usr/bin/env bash
# Without a display the window cannot open: "Error 5" and a non-zero status at once, not a
# window nobody sees. Likewise without a terminal, and with neither when the game chooses.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"

# expect_error5 WHAT ENV-ARGS... -- GAME-ARGS...: runs the game with no input and a time limit.
expect_error5() {
  local what=$1
  shift
  local envs=()
  while [[ $1 != -- ]]; do envs+=("$1"); shift; done
  shift
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${envs[@]}" SDL_AUDIODRIVER=dummy \
    timeout 30 "$game" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -eq 124 ]]; then
    failed "$what: still running after 30 s"
  elif [[ $status -eq 0 ]]; then
    failed "$what: exit status 0"
  fi
  grep -q '^Error 5 in ' "$work/err" || failed "$what: no 'Error 5' line: $(tail -3 "$work/err")"
  [[ ! -s "$work/out" ]] || failed "$what: output on stdout: $(head -c 200 "$work/out" | od -c | head -3)"
}

expect_error5 "--window with DISPLAY unset" -- --window
expect_error5 "--window with DISPLAY naming no server" DISPLAY=:4711 -- --window
expect_error5 "--terminal without a terminal" -- --terminal
expect_error5 "no display and no terminal" -- --mute

wh_checks_end
echo "faults_display: passed"
