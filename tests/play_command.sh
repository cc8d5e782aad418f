#!/usr/bin/env bash
# The README's play command, as a new user runs it: from a copy of the source with no build,
# ./scripts/play --version, a headless replay, then the terminal and the window played
# through it by the same end-to-end checks as the built program.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The files a clone would have (tracked and new ones, the work in progress included).
(cd "$repo" && git ls-files -z --cached --others --exclude-standard |
   while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
   xargs -0 cp --parents -t "$copy")
[[ ! -e $copy/build ]] || fail "the copy has a build directory"

version=$(sed -n 's/^project(walkerhunt VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
out=$(cd "$copy" && ./scripts/play --version) || fail "./scripts/play --version exited with $?"
[[ $out == "walkerhunt $version" ]] || fail "./scripts/play --version printed '$out'"
(cd "$copy" && ./scripts/play --headless --script examples/demo.script) ||
  fail "./scripts/play --headless --script examples/demo.script exited with $?"

bash "$repo/tests/e2e/terminal_play.sh" "$copy/scripts/play"
bash "$repo/tests/e2e/window_play.sh" "$copy/scripts/play"
echo "play_command: all checks passed"
