#!/usr/bin/env bash
# Reproducible builds: with SOURCE_DATE_EPOCH from the last commit, the .deb built in two
# build folders of its own is byte-identical, and so are the page's files built again beside
# build/web (as scripts/test built it, with the same SOURCE_DATE_EPOCH). Nothing of a build's
# folder or time gets into what is shipped.
#   tests/reproducible.sh     WH_JOBS: the builds' parallel jobs (6); CI=true: warnings fail
set -euo pipefail
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/support/checks.bash"
cd "$(dirname "$0")/.."
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
jobs=${WH_JOBS:-6}
werror=OFF
[[ ${CI:-} == true ]] && werror=ON
again=build/reproducible
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# build LOG COMMAND...: runs a build step, its output shown only when it fails.
build() {
  local log=$work/$1.log
  shift
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  ((status == 0)) || { cat "$log" >&2; fail "$* exited with $status"; }
}
[[ -f build/web/page/walkerhunt.wasm ]] || fail "no page in build/web: build it first"

# The .deb, from two release builds without tests (the program and its files only).
rm -rf "$again"
for n in 1 2; do
  build "configure-$n" cmake --preset release -B "$again/release-$n" -DWALKERHUNT_TESTS=OFF \
    -DWALKERHUNT_BENCH=OFF -DWALKERHUNT_WERROR=$werror
  build "build-$n" cmake --build "$again/release-$n" -j "$jobs"
  build "cpack-$n" cpack --config "$again/release-$n/CPackConfig.cmake" -B "$work/deb-$n"
done
debs=("$work"/deb-1/*.deb "$work"/deb-2/*.deb)
[[ ${#debs[@]} == 2 && -s ${debs[0]} && -s ${debs[1]} ]] || failed "cpack made ${debs[*]}"
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
  failed "the two .deb differ: $(cmp "${debs[0]}" "${debs[1]}" 2>&1)"
  for n in 1 2; do dpkg-deb -R "${debs[n - 1]}" "$work/unpacked-$n"; done
  diff -r --brief "$work/unpacked-1" "$work/unpacked-2" >&2 || true
  diff <(dpkg-deb -c "${debs[0]}") <(dpkg-deb -c "${debs[1]}") >&2 || true
fi

# The page, built again in a folder of its own.
build configure-web cmake --preset web -B "$again/web" -DWALKERHUNT_WERROR=$werror
build build-web env NODE_PATH=/usr/share/nodejs cmake --build "$again/web" --target walkerhunt_web -j "$jobs"
first=$(cd build/web/page && find . -type f | sort)
second=$(cd "$again/web/page" && find . -type f | sort)
[[ $first == "$second" ]] || failed "the two pages have other files: $(diff <(echo "$first") <(echo "$second"))"
[[ -n $first ]] || failed "the page has no files"
diff -r --brief build/web/page "$again/web/page" >&2 || failed "the two builds of the page differ"

wh_checks_end
rm -rf "$again"
echo "reproducible: the .deb ($(stat -c %s "${debs[0]}") bytes) and the page's $(wc -l <<<"$first") files are the same from two build folders"
