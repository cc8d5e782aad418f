#!/usr/bin/env bash
# The program's command line end to end: --version, --help, each bad argument's one line and
# exit status 2 before anything starts, and the manual page rendered without a warning.
#   command_line.sh PROGRAM MANUAL_PAGE VERSION
set -euo pipefail
game=$1 manual=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"

[[ $("$game" --version) == "walkerhunt $version" ]] || failed "--version printed '$("$game" --version)'"
"$game" --help >"$work/help" || failed "--help exited with $?"
grep -q '^usage: walkerhunt' "$work/help" || failed "--help shows no usage line"
"$game" -h | cmp -s - "$work/help" || failed "-h differs from --help"

# Each bad command line: nothing on standard output, the error line and the hint to --help on
# standard error, status 2, and no file left behind by an output option. No display and no
# terminal: a game that started anyway would fail differently.
bad_lines=(
  "--scale 0" "--scale x" "--scale" "--scale=99" "--mute=maybe" "--no-mute=1" "--frobnicate" "stray"
  "--headless" "--headless --script" "--script demo.script" "--trace out.jsonl"
  "--headless --script demo.script --screenshot 0:shot.png"
  "--headless --script demo.script --screenshot shot.png" "--record="
  "--headless --script demo.script --clip 5:c.gif" "--headless --script demo.script --clip 9-3:c.gif"
  "--headless --script demo.script --clip 0-3:c.gif" "--headless --script demo.script --clip 1-6001:c.gif"
  "--headless --script demo.script --clip 1-2:" "--clip 1-2:c.gif"
  "--headless --script demo.script --keep" "--headless --script demo.script --config x.conf"
  "--window --graphics kitty"
)
mkdir "$work/run"
for line in "${bad_lines[@]}"; do
  status=0
  # shellcheck disable=SC2086  # each case is a list of words
  (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY "$game" $line </dev/null >../out 2>../err) || status=$?
  [[ $status -eq 2 ]] || failed "'$line' exited with $status"
  [[ ! -s $work/out ]] || failed "'$line' wrote to standard output"
  [[ $(wc -l <"$work/err") -eq 2 ]] || failed "'$line' did not give one line and a hint: $(cat "$work/err")"
  head -n 1 "$work/err" | grep -q '^walkerhunt: ' || failed "'$line': $(head -n 1 "$work/err")"
  tail -n 1 "$work/err" | grep -qF "Try 'walkerhunt --help'" || failed "'$line' gives no hint to --help"
  leftover=$(ls "$work/run")
  [[ -z $leftover ]] || failed "'$line' left $leftover behind"
done

# The manual page: rendered with every warning shown, none may come.
MANWIDTH=80 man --warnings=all -E UTF-8 -l "$manual" >"$work/manual.txt" 2>"$work/manual.err" ||
  failed "man -l failed: $(cat "$work/manual.err")"
[[ ! -s $work/manual.err ]] || failed "man -l warned: $(cat "$work/manual.err")"
for option in $(grep -oE -- '--[a-z-]+' "$work/help" | grep -v -x -- '--' | sort -u); do
  # An entry's line: "-h, --help", "--record FILE", "--mute[=yes|no], --no-mute".
  grep -qE -- "^ *(-[a-z], |--[a-z-]+\[=yes\|no\], )?$option\b" "$work/manual.txt" ||
    failed "the manual page lists no $option"
done

# Every key, the window's and the gamepad's too, in both the help and the manual page.
keys=(arrow Space Esc Enter Pause Ctrl+C F11 Alt+Enter F12 Ctrl+Q d-pad stick "A, B" "Start, Back")
for key in "${keys[@]}"; do
  grep -qF -- "$key" "$work/help" || failed "--help names no key $key"
  grep -qF -- "$key" "$work/manual.txt" || failed "the manual page names no key $key"
done
grep -qF 'gamepad' "$work/help" || failed "--help does not say which keys are the gamepad's"
# --help shows the keys as the settings bind them.
printf 'key-fire = x\nkey-end = q, Esc\n' >"$work/keys.conf"
"$game" --config "$work/keys.conf" --help >"$work/help-keys" 2>"$work/help-keys.err" || failed "--help with key settings failed"
grep -qE '^  X +fire the laser' "$work/help-keys" || failed "--help does not show fire on X"
grep -qE '^  Enter, Q, Esc +on the end screen' "$work/help-keys" || failed "--help does not show the end on Q, Esc"
[[ ! -s $work/help-keys.err ]] || failed "--help with key settings said: $(cat "$work/help-keys.err")"

wh_checks_end
echo "command_line: all checks passed"
