# The programs a test needs, and what it does without one. In CI (CI=true) a missing program
# fails the test; elsewhere the test, or the part of it that needs the program, is skipped
# with one line naming the program and the Debian package that has it. scripts/deps test
# installs every package named here (the deps.packages test holds that).
#   wh_need TOOL PACKAGE         the whole test needs TOOL: without it the test ends, failed
#                                in CI, else skipped (status 77, which ctest counts a skip)
#   wh_can TOOL PACKAGE WHAT     only WHAT (some cases) needs TOOL: true when TOOL is there;
#                                without it, fails the test in CI, else says WHAT is skipped
#                                and is false
# TOOL is a command's name, or a path for a program outside PATH (/usr/sbin/sshd).

wh_has_tool() {
  if [[ $1 == */* ]]; then [[ -x $1 ]]; else command -v "$1" >/dev/null; fi
}

wh_need() {
  local tool=$1 package=$2
  wh_has_tool "$tool" && return 0
  if [[ ${CI:-} == true ]]; then
    echo "FAIL: needs $tool, from the package $package (scripts/deps test installs it)" >&2
    exit 1
  fi
  echo "SKIP: needs $tool, from the package $package (scripts/deps test installs it)" >&2
  exit 77
}

wh_can() {
  local tool=$1 package=$2 what=$3
  wh_has_tool "$tool" && return 0
  if [[ ${CI:-} == true ]]; then
    echo "FAIL: $what needs $tool, from the package $package (scripts/deps test installs it)" >&2
    exit 1
  fi
  echo "SKIP: $what needs $tool, from the package $package (scripts/deps test installs it)" >&2
  return 1
}
