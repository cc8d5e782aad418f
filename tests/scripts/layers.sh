#!/usr/bin/env bash
# scripts/layers on small trees of its own. A tree that keeps the rules passes, its one
# "walkerhunt: " in system/user_messages.cpp and the others only in comments or beside quotes
# in character literals; each fault added to it alone fails it with status 1 and names the
# file and line (or the include) at fault.
#   layers.sh SOURCE   the checkout whose scripts/layers is tried
set -euo pipefail
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# put TREE PATH LINE...: the file PATH in TREE, one LINE a line.
put() {
  local tree=$1 path=$2
  shift 2
  mkdir -p "$(dirname "$tree/$path")"
  printf '%s\n' "$@" >"$tree/$path"
}
# layers TREE: scripts/layers run in TREE, its files given to git; its output in TREE.out.
layers() {
  mkdir -p "$1/scripts"
  cp "$source_dir/scripts/layers" "$1/scripts/layers"
  git -C "$1" init -q
  git -C "$1" add -A
  "$1/scripts/layers" >"$1.out" 2>&1
}

clean=$work/clean
put "$clean" src/system/user_messages.cpp '#include "system/user_messages.hpp"' \
  'std::string messageLine(std::string_view text) { return "walkerhunt: " + std::string(text); }'
put "$clean" src/system/user_messages.hpp '#pragma once' '// Each line "walkerhunt: TEXT".'
put "$clean" src/app/main.cpp '#include "system/user_messages.hpp"' \
  'int main() {' \
  '  tellUser("ready");  // says "walkerhunt: ready"' \
  '  /* not "walkerhunt: ' '     this either" */' \
  "  const char quote = '\"'; const char* title = \"walkerhunt - \"; long n = 1'000;" \
  '}'
layers "$clean" || fail "a tree that keeps the rules: status $?: $(cat "$clean.out")"
grep -q "every message's prefix comes from system/user_messages" "$clean.out" ||
  failed "a tree that keeps the rules: $(cat "$clean.out")"

# Each fault: a file added to the clean tree, and what scripts/layers must say of it.
faults=(
  'src/run/report.cpp|#include <iostream>|void report() {|  std::cerr << "walkerhunt: cannot write the trace\n";|}'
  'src/frontends/terminal/note.cpp|std::string note(std::string_view text) {|  return std::string("walkerhunt") + ": " + std::string(text);|}'
  "src/app/quoted.cpp|// After a digit separator and a quote in a character literal:|long n = 1'000; char q = '\"'; const char* kLine = \"walkerhunt: gone\";"
  'src/machine/up.cpp|#include "app/launch.hpp"'
)
says=(
  'layers: src/run/report.cpp:3 builds the "walkerhunt: " prefix by hand'
  'layers: src/frontends/terminal/note.cpp:2 builds the "walkerhunt: " prefix by hand'
  'layers: src/app/quoted.cpp:2 builds the "walkerhunt: " prefix by hand'
  'layers: src/machine/up.cpp includes app/launch.hpp, a layer above its own'
)
for i in "${!faults[@]}"; do
  tree=$work/fault-$i
  cp -r "$clean" "$tree"
  rm -rf "$tree/.git"
  IFS='|' read -r -a lines <<<"${faults[$i]}"
  put "$tree" "${lines[@]}"
  status=0
  layers "$tree" || status=$?
  [[ $status == 1 ]] || failed "${lines[0]}: status $status, not 1: $(cat "$tree.out")"
  grep -qF "${says[$i]}" "$tree.out" || failed "${lines[0]}: not \"${says[$i]}\" but: $(cat "$tree.out")"
  named=$(grep -c '^layers: src/' "$tree.out" || true)
  ((named == 1)) || failed "${lines[0]}: $named faults named, not its one: $(cat "$tree.out")"
  echo "${lines[0]}: $(grep '^layers: src/' "$tree.out")"
done
wh_checks_end
echo "layers: passed"
