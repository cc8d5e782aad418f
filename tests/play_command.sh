#!/usr/bin/env bash
# The README's play command, as a new user runs it: from a copy of the source with no build,
# ./scripts/play --version, a headless replay, then the terminal and the window played
# through it by the same end-to-end checks as the built program.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
source "$repo/tests/support/checks.bash"

# The files a clone would have (tracked and new ones, the work in progress included).
(cd "$repo" && git ls-files -z --cached --others --exclude-standard |
   while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
   xargs -0 cp --parents -t "$copy")
[[ ! -e $copy/build ]] || fail "the copy has a build directory"

version=$(sed -n 's/^project(walkerhunt VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
# The first run builds: it says so and shows the build's progress, all on standard error, so
# that standard output holds only the game's. Another started beside it waits for that build
# and builds nothing itself. The next has nothing to build and says nothing.
log=$(mktemp -d)
trap 'rm -rf "$copy" "$log"' EXIT
play_version() {
  (cd "$copy" && ./scripts/play --version >"$log/$1.out" 2>"$log/$1.err") ||
    fail "the $1 ./scripts/play --version exited with $?: $(cat "$log/$1.err")"
  [[ $(cat "$log/$1.out") == "walkerhunt $version" ]] ||
    fail "the $1 ./scripts/play --version printed '$(cat "$log/$1.out")'"
}
play_version first &
first=$!
play_version beside &
beside=$!
wait "$first" || fail "the first ./scripts/play failed"
wait "$beside" || fail "the ./scripts/play beside it failed"
play_version second
# The one that took the lock first built; the other waited, said so, and built nothing.
linking='^\[ *[0-9]*%\] Linking CXX executable walkerhunt$'
builder=first waiter=beside
grep -q "$linking" "$log/first.err" || { builder=beside waiter=first; }
grep -q "$linking" "$log/$builder.err" ||
  fail "neither ./scripts/play showed the build's progress: $(cat "$log/first.err" "$log/beside.err")"
[[ $(head -n 1 "$log/$builder.err") == "building walkerhunt…" ]] ||
  fail "the first ./scripts/play began with '$(head -n 1 "$log/$builder.err")'"
[[ $(cat "$log/$waiter.err") == "building walkerhunt…"$'\n'"waiting for another build of walkerhunt…" ]] ||
  fail "the ./scripts/play beside the build said: $(cat "$log/$waiter.err")"
[[ ! -s $log/second.err ]] || fail "a ./scripts/play with nothing to build said: $(cat "$log/second.err")"
(cd "$copy" && ./scripts/play --headless --script examples/demo.script) ||
  fail "./scripts/play --headless --script examples/demo.script exited with $?"

# ./scripts/play --web, twice at once in the fresh copy on a free port (never the default
# 8600, which another checkout may be serving): one builds the page while the other waits for
# it, then one serves it on 127.0.0.1 and the other finds it served there; its files fetched,
# with their types.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
webs=()
for run in 1 2; do
  (cd "$copy" && exec ./scripts/play --web --port "$port" >"$copy/web$run.out" 2>"$copy/web$run.err") &
  webs+=($!)
done
stop_webs() {
  local pid
  for pid in "${webs[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${webs[@]}"; do wait "$pid" 2>/dev/null || true; done
}
addresses=()
for run in 1 2; do
  address=""
  # Waits for the address, or for the command's end.
  told() {
    address=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$copy/web$run.out" 2>/dev/null || true)
    [[ -n $address ]] || ! kill -0 "${webs[run - 1]}" 2>/dev/null
  }
  wh_wait_for 300 told || true
  if [[ -z $address ]]; then
    stop_webs
    fail "./scripts/play --web ($run of 2 at once) printed no address: $(cat "$copy/web$run.err")"
  fi
  addresses+=("$address")
done
# Each file with its type: the manifest and the service worker must have theirs to be used.
for address in "${addresses[@]}"; do
  for served in ":text/html" "walkerhunt.js:text/javascript" "walkerhunt.wasm:application/wasm" \
                "walkerhunt.webmanifest:application/manifest+json" "service-worker.js:text/javascript" \
                "icons/walkerhunt-192.png:image/png"; do
    file=${served%%:*}
    python3 -c 'import sys, urllib.request
r = urllib.request.urlopen(sys.argv[1])
sys.exit(0 if r.read() and r.headers.get_content_type() == sys.argv[2] else 1)' \
      "$address$file" "${served#*:}" ||
      { stop_webs; fail "the page's ${file:-index.html} is not served at $address as ${served#*:}"; }
  done
done
# A name no file can have is not found, and the server says nothing of it.
code=$(python3 - "${addresses[0]}%00" <<'PY'
import sys, urllib.error, urllib.request
try:
    urllib.request.urlopen(sys.argv[1])
    print(200)
except urllib.error.HTTPError as error:
    print(error.code)
PY
)
stop_webs
[[ $code == 404 ]] || fail "the page's server answered /%00 with $code"
# The servers are quiet: the address and nothing about the requests they served.
for run in 1 2; do
  [[ $(wc -l <"$copy/web$run.out") -eq 1 ]] || fail "./scripts/play --web printed: $(cat "$copy/web$run.out")"
  ! grep -q -e 'GET /' -e Traceback "$copy/web$run.out" "$copy/web$run.err" ||
    fail "./scripts/play --web logged its requests: $(cat "$copy/web$run.err")"
  ! grep -q -i jobserver "$copy/web$run.err" || fail "the page's build warned: $(cat "$copy/web$run.err")"
done
grep -q -x 'walkerhunt: building the page (the first build takes a minute)' "$copy/web1.err" "$copy/web2.err" ||
  fail "the page's first build did not say so: $(cat "$copy/web1.err" "$copy/web2.err")"
# Started again with the page built: the address, and nothing on standard error.
(cd "$copy" && exec ./scripts/play --web --port "$port" >"$copy/web3.out" 2>"$copy/web3.err") &
webs=($!)
for _ in $(seq 1 600); do
  grep -q "http://127\.0\.0\.1:$port/" "$copy/web3.out" 2>/dev/null && break
  kill -0 "${webs[0]}" 2>/dev/null || break
  sleep 0.5
done
stop_webs
grep -q "http://127\.0\.0\.1:$port/" "$copy/web3.out" || fail "./scripts/play --web again printed no address: $(cat "$copy/web3.err")"
[[ ! -s $copy/web3.err ]] || fail "./scripts/play --web with the page built said: $(cat "$copy/web3.err")"

bash "$repo/tests/e2e/terminal_play.sh" "$copy/scripts/play"
bash "$repo/tests/e2e/window_play.sh" "$copy/scripts/play"
echo "play_command: all checks passed"
