#!/usr/bin/env bash
# Installing end to end: `cmake --install` into a scratch DESTDIR puts every file where a
# desktop expects it, the installed program runs, the desktop entry and the AppStream metadata
# validate, and the .deb that cpack builds from the same tree holds the same files (the program
# in /usr/games, stripped), depends on the libraries the program links and passes
# `lintian --pedantic` with no error and no warning, and the README names those dependencies.
# Last, the icon tool's errors.
#   install.sh GAME BUILD_DIR ICON_TOOL MANPAGE   (MANPAGE 1 when the build makes walkerhunt.6)
set -euo pipefail
game=$1
build=$2
icon_tool=$3
manpage=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"

# The files of both trees; the program is in usr/bin when installed, usr/games in the .deb.
shared=(
  usr/share/applications/walkerhunt.desktop
  usr/share/icons/hicolor/64x64/apps/walkerhunt.png
  usr/share/icons/hicolor/128x128/apps/walkerhunt.png
  usr/share/icons/hicolor/256x256/apps/walkerhunt.png
  usr/share/metainfo/io.github.walkerhunt.metainfo.xml
  usr/share/doc/walkerhunt/copyright
  usr/share/doc/walkerhunt/changelog.gz
)
[[ "$manpage" == 1 ]] && shared+=(usr/share/man/man6/walkerhunt.6.gz)
expected=(usr/bin/walkerhunt "${shared[@]}")

# Compares the files a tree holds (one path a line on standard input, relative to its root)
# with the expected ones; names every missing and every unexpected file. WHAT names the tree.
check_files() {
  local what=$1 ok=0 path
  local -A present=()
  while IFS= read -r path; do present[$path]=1; done
  for path in "${expected[@]}"; do
    if [[ -z "${present[$path]:-}" ]]; then
      echo "FAIL: $what has no $path" >&2
      ok=1
    fi
    unset "present[$path]"
  done
  for path in "${!present[@]}"; do
    echo "FAIL: $what has an unexpected file $path" >&2
    ok=1
  done
  return $ok
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || failed "no project version in $build/CMakeCache.txt"

# --- cmake --install into a scratch root.
root=$work/root
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  failed "cmake --install failed: $(cat "$work/install.log")"
fi
(cd "$root" && find . -type f | sed 's|^\./||') >"$work/installed"
check_files "the installed tree" <"$work/installed" || failures=$((failures + 1))
# With no --prefix, the same files under /usr/local.
if ! DESTDIR=$work/default cmake --install "$build" >"$work/install-default.log" 2>&1; then
  failed "cmake --install with no prefix failed: $(cat "$work/install-default.log")"
fi
(cd "$work/default" && find . -type f | sed 's|^\./usr/local/|usr/|; s|^\./|outside /usr/local: |') |
  check_files "the tree installed with no prefix" || failures=$((failures + 1))

# The check itself names a file that is missing.
grep -v '128x128' "$work/installed" >"$work/short" || true
if check_files "a tree without the 128 px icon" <"$work/short" 2>"$work/short.err"; then
  failed "a missing icon went unnoticed"
fi
grep -q 'has no usr/share/icons/hicolor/128x128/apps/walkerhunt.png' "$work/short.err" ||
  failed "the missing icon is not named: $(cat "$work/short.err")"

bin=$root/usr/bin/walkerhunt
if [[ -x "$bin" ]]; then
  cmp -s "$game" "$bin" || failed "the installed $bin is not the built $game"
  [[ $("$bin" --version 2>&1) == "walkerhunt $version" ]] ||
    failed "the installed walkerhunt --version printed '$("$bin" --version 2>&1)'"
else
  failed "$bin is not executable"
fi

# Each icon is a square of its size, drawn in the game's green (0x00AA00) on black.
for size in 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/walkerhunt.png
  [[ -f "$icon" ]] || continue
  read -r w h red green blue < <(convert "$icon" -format \
    '%w %h %[fx:round(255*maxima.r)] %[fx:round(255*maxima.g)] %[fx:round(255*maxima.b)]\n' info:)
  [[ "$w $h" == "$size $size" ]] || failed "$icon is ${w}x${h}, not ${size}x${size}"
  [[ "$red $green $blue" == "0 170 0" ]] ||
    failed "$icon's brightest channels are r $red g $green b $blue, not the game's green 0 170 0"
done

desktop=$root/usr/share/applications/walkerhunt.desktop
if [[ -f "$desktop" ]]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || failed "desktop-file-validate failed: $out"
  [[ -z "$out" ]] || failed "desktop-file-validate reports: $out"
  for line in 'Exec=walkerhunt --window' 'Icon=walkerhunt' 'Terminal=false' 'Categories=Game;ActionGame;'; do
    grep -qxF "$line" "$desktop" || failed "the desktop entry lacks the line $line"
  done
fi

# The copyright file, in Debian's machine-readable format, holds LICENSE: its copyright line
# and its text, indented, an empty line as " .".
copyright=$root/usr/share/doc/walkerhunt/copyright
license=$(dirname "$0")/../../LICENSE
readme=$(dirname "$0")/../../README.md
if [[ -f "$copyright" ]]; then
  head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    failed "the copyright file is not in the machine-readable format: $(head -n 1 "$copyright")"
  holder=$(sed -n 's/^Copyright (c) //p' "$license")
  grep -qxF "Copyright: $holder" "$copyright" || failed "the copyright file does not name '$holder'"
  grep -qxF 'License: Expat' "$copyright" || failed "the copyright file names no Expat (MIT) licence"
  sed -n '/^Permission/,$p' "$license" | sed 's/^$/./; s/^/ /' >"$work/license-text"
  sed -n '/^ Permission/,$p' "$copyright" | cmp -s - "$work/license-text" ||
    failed "the copyright file's licence text is not LICENSE's"
fi
changelog=$root/usr/share/doc/walkerhunt/changelog.gz
if [[ -f "$changelog" ]]; then
  first=$(zcat "$changelog" | head -n 1)
  [[ $first == "walkerhunt ($version) "* ]] || failed "the changelog begins '$first', not version $version"
  zcat "$changelog" | tail -n 1 | grep -qE '^ -- .+ <.+>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} ' ||
    failed "the changelog's last line is no maintainer and date: $(zcat "$changelog" | tail -n 1)"
fi

metainfo=$root/usr/share/metainfo/io.github.walkerhunt.metainfo.xml
if [[ -f "$metainfo" ]]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || failed "appstreamcli validate failed: $out"
  [[ "$out" == *"Validation was successful"* && $(wc -l <<<"$out") -eq 1 ]] ||
    failed "appstreamcli validate reports: $out"
  grep -qF "<release version=\"$version\"" "$metainfo" ||
    failed "the metainfo's release is not the project version $version"
  grep -qF '<screenshot type="default">' "$metainfo" || failed "the metainfo has no default screenshot"
fi

# --- The .deb, built from the same build tree into a scratch directory.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1; then
  failed "cpack failed: $(cat "$work/cpack.log")"
fi
debs=("$work"/deb/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
  failed "cpack made ${#debs[@]} packages, not one: ${debs[*]}"
else
  deb=${debs[0]}
  # The name the README gives it, and apt-get taking it as the README installs it (simulated:
  # the machine's own packages stay as they are).
  named=$(sed -n 's/.*cpack *# makes \(walkerhunt_[^ ]*\.deb\)$/\1/p' "$readme")
  [[ $(basename "$deb") == "$named" ]] || failed "cpack made $(basename "$deb"); the README says '$named'"
  grep -qF "sudo apt-get install ./$named" "$readme" || failed "the README does not install ./$named"
  if ! (cd "$(dirname "$deb")" && apt-get -s install "./$(basename "$deb")") >"$work/apt.log" 2>&1 ||
    ! grep -q '^Inst walkerhunt ' "$work/apt.log"; then
    failed "apt-get install ./$(basename "$deb") would not install it: $(cat "$work/apt.log")"
  fi
  dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' >"$work/packaged"
  expected=(usr/games/walkerhunt "${shared[@]}")
  check_files "the .deb" <"$work/packaged" || failures=$((failures + 1))
  dpkg-deb -x "$deb" "$work/unpacked"
  packaged=$work/unpacked/usr/games/walkerhunt
  [[ $("$packaged" --version 2>&1) == "walkerhunt $version" ]] ||
    failed "the packaged walkerhunt --version printed '$("$packaged" --version 2>&1)'"
  file "$packaged" | grep -q ', stripped' || failed "the packaged program is not stripped: $(file "$packaged")"
  # Hardened as dpkg-buildflags' hardening=+all asks (lintian only notes these): PIE,
  # read-only relocations bound at start, fortified functions and the stack protector. Not
  # under the sanitizers, which take the place of the fortified functions.
  if ! grep -qx 'WALKERHUNT_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    flags=$(readelf -d "$packaged")
    [[ $flags == *"Flags: NOW PIE"* ]] || failed "the packaged program is not PIE with bind-now: $flags"
    readelf -lW "$packaged" | grep GNU_RELRO >/dev/null || failed "the packaged program has no read-only relocations"
    symbols=$(readelf --dyn-syms -W "$packaged")
    grep -qE '__[a-z]+_chk\b' <<<"$symbols" || failed "the packaged program calls no fortified function"
    grep -qw '__stack_chk_fail' <<<"$symbols" || failed "the packaged program has no stack protector"
  fi
  grep -qxF 'Exec=/usr/games/walkerhunt --window' "$work/unpacked/usr/share/applications/walkerhunt.desktop" ||
    failed "the packaged desktop entry does not start /usr/games/walkerhunt"
  field() { dpkg-deb -f "$deb" "$1"; }
  [[ $(field Package) == walkerhunt ]] || failed "the package is named $(field Package)"
  [[ $(field Version) == "$version" ]] || failed "the package version $(field Version) is not $version"
  [[ $(field Section) == games ]] || failed "the package section is $(field Section), not games"
  [[ -n $(field Maintainer) ]] || failed "the package has no maintainer"
  [[ -n $(field Description) ]] || failed "the package has no description"
  # dpkg-shlibdeps gives each library's package with the least version the program needs.
  depends=$(field Depends)
  # The window's SDL2 only where the window is built: the list follows what is linked.
  linked=(libpng16-16 libc6 libstdc++6)
  # The terminal's terminfo library (its kitty pictures are PNGs, through libpng).
  grep -qx 'WALKERHUNT_TERMINAL:BOOL=ON' "$build/CMakeCache.txt" && linked+=(libtinfo6)
  if grep -qx 'WALKERHUNT_WINDOW:BOOL=ON' "$build/CMakeCache.txt"; then
    linked+=(libsdl2-2.0-0)
    # libX11, with the least version that has the lost display's exit handler.
    if grep -q '^X11_X11_LIB:FILEPATH=/' "$build/CMakeCache.txt" &&
      [[ ", $depends," != *", libx11-6,"* && ", $depends," != *", libx11-6 ("* ]]; then
      failed "Depends does not name libx11-6: $depends"
    fi
  else
    [[ $depends != *libsdl2* ]] || failed "a build without the window depends on SDL2: $depends"
  fi
  for pkg in "${linked[@]}"; do
    [[ ", $depends," =~ ", $pkg (>= "[^\)]+")," ]] ||
      failed "Depends does not name $pkg with a version from the linked libraries: $depends"
  done
  # The README's list is Depends': the same packages for the whole build, and never one it
  # leaves out for a build with fewer front ends. A sanitized build links the sanitizers'
  # runtimes too, which no package of the game does.
  awk '/^## Install/ { on = 1; next } on && /^## / { exit } on { printf "%s ", $0 }' "$readme" |
    sed -n 's/.*(`dpkg-shlibdeps`):\(.*\); a build without the window.*/\1/p' |
    { grep -oE '`[a-z0-9.+-]+`' || true; } | tr -d '`' | sort -u >"$work/readme-depends"
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | sort -u >"$work/depends"
  [[ -s $work/readme-depends ]] || failed "the README's Install section names no dependencies"
  if grep -qx 'WALKERHUNT_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    :
  elif grep -qx 'WALKERHUNT_WINDOW:BOOL=ON' "$build/CMakeCache.txt" &&
    grep -qx 'WALKERHUNT_TERMINAL:BOOL=ON' "$build/CMakeCache.txt" &&
    grep -q '^X11_X11_LIB:FILEPATH=/' "$build/CMakeCache.txt"; then
    diff "$work/readme-depends" "$work/depends" >"$work/diff" ||
      failed "the README's dependencies are not the .deb's (< README, > Depends): $(tr '\n' ' ' <"$work/diff")"
  else
    extra=$(comm -13 "$work/readme-depends" "$work/depends")
    [[ -z $extra ]] || failed "Depends names what the README does not: $extra"
  fi
fi

# --- lintian, pedantic: no error and no warning (informational and pedantic notes are shown,
# and allowed). That it fails at all is checked on a copy of the .deb without its copyright.
if [[ -n "${deb:-}" ]]; then
  if ! lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian" 2>&1; then
    failed "lintian --pedantic: $(grep -v 'running with root privileges' "$work/lintian")"
  fi
  grep -v 'running with root privileges' "$work/lintian" >&2 || true
  dpkg-deb -R "$deb" "$work/broken"
  rm "$work/broken/usr/share/doc/walkerhunt/copyright"
  dpkg-deb -b "$work/broken" "$work/broken.deb" >/dev/null
  if lintian --pedantic --fail-on error,warning "$work/broken.deb" >"$work/lintian" 2>&1; then
    failed "lintian passed a .deb without a copyright file"
  fi
  grep -q 'no-copyright-file' "$work/lintian" || failed "lintian on the broken .deb: $(cat "$work/lintian")"
fi

# --- The icon tool fails on a size it cannot draw and on a file it cannot write.
if "$icon_tool" 8 "$work/tiny.png" 2>"$work/err"; then failed "the icon tool drew an 8 px icon"; fi
grep -q 'icon size 8 is below 16' "$work/err" || failed "the 8 px error reads: $(cat "$work/err")"
[[ ! -e "$work/tiny.png" ]] || failed "the 8 px attempt left $work/tiny.png behind"
if "$icon_tool" 64 "$work/missing/icon.png" 2>"$work/err"; then
  failed "the icon tool wrote into a missing directory"
fi
grep -qF "cannot write the icon $work/missing/icon.png: no folder $work/missing" "$work/err" ||
  failed "the unwritable file's error reads: $(cat "$work/err")"

wh_checks_end
echo "install: every file in place, entries valid, .deb built and lintian-clean"
