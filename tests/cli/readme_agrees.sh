#!/usr/bin/env bash
# The README says what the program says about itself: its command-line block is --help's usage,
# word for word; its settings keys and its yes/no options are those of --help's settings list
# (the option table's); its exit statuses are the manual page's. The .deb's dependencies are
# held to the README by the install test, which builds the package.
#   readme_agrees.sh PROGRAM README MANUAL_PAGE
set -euo pipefail
game=$1 readme=$2 manual=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"
# Two lists, one word a line, the same once sorted; WHAT names them.
same_set() {
  local what=$1
  if ! diff <(sort -u "$2") <(sort -u "$3") >"$work/diff"; then
    failed "$what differ (< README, > program): $(tr '\n' ' ' <"$work/diff")"
  fi
}

"$game" --help >"$work/help" || failed "--help exited with $?"

# The usage: --help's lines up to the first empty one, without "usage:"; the README's, the
# indented lines that open its Command line section.
sed -n '1,/^$/p' "$work/help" | sed 's/^usage://' | tr -s ' \n' '\n\n' | sed '/^$/d' >"$work/usage"
awk '/^## Command line/ { on = 1; next }
     on && /^    / { print; seen = 1; next }
     on && seen { exit }' "$readme" | tr -s ' \n' '\n\n' | sed '/^$/d' >"$work/readme-usage"
[[ -s $work/readme-usage ]] || failed "the README has no command-line block under '## Command line'"
diff "$work/readme-usage" "$work/usage" >"$work/diff" ||
  failed "the README's command-line block is not --help's usage (< README, > --help): $(tr '\n' ' ' <"$work/diff")"

# The settings: --help lists "  key = VALUE  what it does" under the file's description.
sed -n "/one 'key = value' a line:/,/^The command line wins/p" "$work/help" |
  sed -n 's/^  \([a-z-]*\) = .*/\1/p' >"$work/keys"
[[ -s $work/keys ]] || failed "--help lists no settings"
sed -n 's/^  \([a-z-]*\) = yes|no .*/--\1/p' "$work/help" >"$work/yes-no"
# The README's paragraph on the settings file, joined into one line.
awk '/^Settings that stay go in/ { on = 1 } on && /^$/ { exit } on { printf "%s ", $0 }' "$readme" >"$work/paragraph"
sed -n 's/.*the keys \(.*\), the yes\/no ones.*/\1/p' "$work/paragraph" | { grep -oE '`[a-z-]+`' || true; } | tr -d '`' >"$work/readme-keys"
[[ -s $work/readme-keys ]] || failed "the README names no settings keys ('the keys ..., the yes/no ones')"
same_set "the settings keys" "$work/readme-keys" "$work/keys"
# The yes/no options, as the Command line section lists them.
awk '/^## Command line/ { on = 1; next } on && /^## / { exit } on { printf "%s ", $0 }' "$readme" |
  sed -n 's/.*a yes\/no option (\([^)]*\)).*/\1/p' | { grep -oE -- '`--[a-z-]+`' || true; } | tr -d '`' >"$work/readme-yes-no"
[[ -s $work/readme-yes-no ]] || failed "the README lists no yes/no options ('a yes/no option (...)')"
same_set "the yes/no options" "$work/readme-yes-no" "$work/yes-no"

# The exit statuses: the README's table and the manual page's EXIT STATUS entries.
sed -n 's/^| \([0-9][0-9 +N]*\) | .*/\1/p' "$readme" | sed 's/ *$//' >"$work/readme-status"
awk '/^\.SH EXIT STATUS/ { on = 1; next } on && /^\.SH/ { exit }
     on && tag { print; tag = 0; next } on && /^\.TP/ { tag = 1 }' "$manual" >"$work/status"
[[ -s $work/readme-status ]] || failed "the README has no table of exit statuses"
same_set "the exit statuses" "$work/readme-status" "$work/status"
# --help and --version end with 0, and both say so.
grep -qE '^\| 0 \|.*`--help`/`--version`' "$readme" || failed "the README's status 0 leaves out --help/--version"
awk '/^\.SH EXIT STATUS/ { on = 1 } on && /^\.TP/ { getline; tag = $0; next } on && tag == "0" { print }' \
  "$manual" | grep -qF -- '\-\-help or \-\-version' || failed "the manual's status 0 leaves out --help/--version"

wh_checks_end
echo "readme_agrees: the README's command line, settings and exit statuses are the program's"
