#!/usr/bin/env bash
# The golden game (tests/game/golden/victory.script: five kills, the victory, Esc in it)
# replayed headless gives the committed trace byte for byte: its SHA-256 is victory.sha256,
# and victory.excerpt is the same trace in short, for reading. A change of behaviour shows
# here, not only a difference between two runs of one build.
# After a change of behaviour that is meant: WH_GOLDEN_UPDATE=1 tests/e2e/golden_victory.sh PROGRAM
set -euo pipefail
golden=$(cd "$(dirname "$0")/../game/golden" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"

"$1" --headless --script "$golden/victory.script" --trace "$work/trace" ||
  fail "the golden game exited with $?"
python3 "$golden/excerpt.py" <"$work/trace" >"$work/excerpt" || fail "the trace cannot be read"
(cd "$work" && sha256sum trace) >"$work/sha256"
if [[ -n "${WH_GOLDEN_UPDATE:-}" ]]; then
  cp "$work/excerpt" "$golden/victory.excerpt"
  cp "$work/sha256" "$golden/victory.sha256"
  echo "golden_victory: the golden record rewritten"
  exit 0
fi
diff -u "$golden/victory.excerpt" "$work/excerpt" >&2 || fail "the golden game's story changed"
diff -u "$golden/victory.sha256" "$work/sha256" >&2 || fail "the golden game's trace changed"
echo "golden_victory: the trace is the golden one"
