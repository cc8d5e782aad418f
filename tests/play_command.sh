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
# The first run builds: it says so and shows the build's progress, all on standard error, so
# that standard output holds only the game's. The second has nothing to build and says nothing.
log=$(mktemp -d)
trap 'rm -rf "$copy" "$log"' EXIT
for run in first second; do
  (cd "$copy" && ./scripts/play --version >"$log/$run.out" 2>"$log/$run.err") ||
    fail "the $run ./scripts/play --version exited with $?: $(cat "$log/$run.err")"
  [[ $(cat "$log/$run.out") == "walkerhunt $version" ]] ||
    fail "the $run ./scripts/play --version printed '$(cat "$log/$run.out")'"
done
[[ $(head -n 1 "$log/first.err") == "building walkerhunt…" ]] ||
  fail "the first ./scripts/play began with '$(head -n 1 "$log/first.err")'"
grep -q '^\[ *[0-9]*%\] Linking CXX executable walkerhunt$' "$log/first.err" ||
  fail "the first ./scripts/play showed no progress: $(cat "$log/first.err")"
[[ ! -s $log/second.err ]] || fail "a ./scripts/play with nothing to build said: $(cat "$log/second.err")"
(cd "$copy" && ./scripts/play --headless --script examples/demo.script) ||
  fail "./scripts/play --headless --script examples/demo.script exited with $?"

# ./scripts/play --web: the page built and served on 127.0.0.1; its files fetched from there.
(cd "$copy" && exec ./scripts/play --web >"$copy/web.out" 2>"$copy/web.err") &
web=$!
address=""
for _ in $(seq 1 600); do
  address=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$copy/web.out" 2>/dev/null || true)
  [[ -n $address ]] && break
  kill -0 "$web" 2>/dev/null || break
  sleep 0.5
done
if [[ -z $address ]]; then
  kill "$web" 2>/dev/null || true
  fail "./scripts/play --web printed no address: $(cat "$copy/web.err")"
fi
for file in "" walkerhunt.js walkerhunt.wasm; do
  python3 -c 'import sys, urllib.request; sys.exit(0 if urllib.request.urlopen(sys.argv[1]).read() else 1)' \
    "$address$file" || { kill "$web"; fail "the page's ${file:-index.html} is not served at $address"; }
done
kill "$web"
wait "$web" 2>/dev/null || true
# The server is quiet: the address and nothing about the requests it served.
[[ $(wc -l <"$copy/web.out") -eq 1 ]] || fail "./scripts/play --web printed: $(cat "$copy/web.out")"
! grep -q 'GET /' "$copy/web.out" "$copy/web.err" ||
  fail "./scripts/play --web logged its requests: $(cat "$copy/web.err")"

bash "$repo/tests/e2e/terminal_play.sh" "$copy/scripts/play"
bash "$repo/tests/e2e/window_play.sh" "$copy/scripts/play"
echo "play_command: all checks passed"
