#!/usr/bin/env bash
# The browser tests: builds the page (the web preset), then drives it in headless chromium:
# the game and its keys (page_test.js), the page's features (features_test.js), then the games
# it keeps (kept_games_test.js), its Keys panel (keys_test.js), then its server and caching
# (server_test.js).
# Usage: tests/web/run.sh WALKERHUNT   (the native program, which replays the page's game)
# WH_JOBS: the build's parallel jobs (6); WH_BUILD_ONLY=1 builds the page and stops.
# Without emscripten, node, chromium or the npm package (scripts/deps test brings them all) it
# says so, one line for each; that is a failure in CI (CI=true) and a skip elsewhere.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
walkerhunt=$(realpath "$1")
source "$repo/tests/support/needs.bash"
ready=1
wh_can emcc emscripten "the web test" || ready=0
wh_can node nodejs "the web test" || ready=0
wh_can chromium chromium "the web test" || ready=0
if [[ ! -d "$repo/tests/web/node_modules/puppeteer-core" ]]; then
  echo "web test: missing the npm package puppeteer-core (scripts/deps test installs it)"
  [[ "${CI:-}" == "true" ]] && exit 1
  ready=0
fi
[[ $ready == 1 ]] || exit 0
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON
cd "$repo"
cmake --preset web -DWALKERHUNT_WERROR=$werror >/dev/null
cmake --build --preset web -j "${WH_JOBS:-6}" >/dev/null
[[ -n "${WH_BUILD_ONLY:-}" ]] && exit 0
bash tests/web/page_links.sh build/web/page-symbols.txt
python3 tests/web/never_waits.py build/web/page_never_waits.txt build/web/page-symbols.txt
# scripts/deps web brings what the page's build used (and the test list what the tests call).
python3 tests/deps/packages.py "$repo" "$(dirname "$walkerhunt")/.." build/web
# The games' tests note the wasm stack at each of the page's waits: no function on it may be one
# left out of ASYNCIFY's instrumenting.
frames=$(mktemp)
trap 'rm -f "$frames"' EXIT
export WH_WAIT_FRAMES=$frames
node tests/web/page_test.js build/web/page "$walkerhunt"
node tests/web/features_test.js build/web/page "$walkerhunt"
node tests/web/kept_games_test.js build/web/page "$walkerhunt"
node tests/web/keys_test.js build/web/page "$walkerhunt"
unset WH_WAIT_FRAMES
python3 tests/web/never_waits.py build/web/page_never_waits.txt build/web/page-symbols.txt "$frames"
node tests/web/server_test.js build/web/page
