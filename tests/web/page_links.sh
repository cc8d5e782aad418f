#!/usr/bin/env bash
# What the page links, from its symbol map (build/web/page-symbols.txt, one "index:name" a
# line): none of the C++ streams or locales, which the page has no use for and which were two
# fifths of its code. Fails naming each function found.
# Usage: tests/web/page_links.sh SYMBOL_MAP
set -euo pipefail
map=$1
[[ -s $map ]] || { echo "page links: no symbol map at $map" >&2; exit 1; }
streams='basic_(i|o|io)stream|basic_streambuf|basic_[io]?stringstream|ios_base|locale|num_put|num_get|money_(get|put)|time_(get|put)'
found=$(grep -E "$streams" "$map" || true)
if [[ -n $found ]]; then
  echo "page links: the page links the C++ streams or locales:" >&2
  echo "$found" | sed 's/^/  /' >&2
  exit 1
fi
echo "page links: $(wc -l <"$map") functions, none of the C++ streams or locales"
