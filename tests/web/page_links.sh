#!/usr/bin/env bash
# What the page links, from its symbol map (build/web/page-symbols.txt, one "index:name" a
# line): none of the C++ streams or locales, which the page has no use for and which were two
# fifths of its code; none of the C library's number formatting and reading (the printf, scanf
# and strtod families) nor the 128-bit long double arithmetic they bring, as the program writes
# and reads its numbers itself. Fails naming each function found.
# Usage: tests/web/page_links.sh SYMBOL_MAP
set -euo pipefail
map=$1
[[ -s $map ]] || { echo "page links: no symbol map at $map" >&2; exit 1; }
failed=0
refuse() {  # WHAT PATTERN: fails with the functions of the map whose names match PATTERN
  local found
  found=$(cut -d: -f2- "$map" | grep -E "$2" || true)
  [[ -z $found ]] && return 0
  echo "page links: the page links $1:" >&2
  echo "$found" | sed 's/^/  /' >&2
  failed=1
}
refuse "the C++ streams or locales" \
  'basic_(i|o|io)stream|basic_streambuf|basic_[io]?stringstream|ios_base|locale|num_put|num_get|money_(get|put)|time_(get|put)'
refuse "the C library's number formatting or reading" \
  '^(v?(s|sn|f|d|as)?printf|__small_[a-z]*printf|printf_core|__vfprintf_internal|fmt_fp|pop_arg.*|v?[sf]?scanf|__isoc99_.*scanf|__vfscanf.*|strto(d|f|ld|d_l|f_l|ld_l)|__strtod.*|__floatscan|scanexp|__shgetc|__shlim|atof|atoi|atol|atoll|ecvt|fcvt|gcvt)$'
refuse "128-bit long double arithmetic" \
  '^(__(add|sub|mul|div|neg)tf[23]|__(eq|ne|lt|le|gt|ge|un|cmp)tf2|__(extend|trunc)[a-z]*tf[a-z]*2|__fix(uns)?tf[sdt]i|__float(un)?[sdt]itf|__(fpclassify|signbit)l|(fmod|scalbl?n|copysign|frexp|ldexp|fabs|sqrt|pow|exp2?|expm1|log(2|10|1p|b)?|ilogb|floor|ceil|trunc|l?l?round|l?l?rint|nearbyint|modf|fma|fmax|fmin|hypot|a?(sin|cos|tan)h?|atan2|nextafter|nexttoward|remainder|remquo|cbrt)l)$'
[[ $failed == 0 ]] || exit 1
echo "page links: $(wc -l <"$map") functions, none of the C++ streams or locales, printf, scanf or strtod, nor long double arithmetic"
