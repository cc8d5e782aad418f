#!/usr/bin/env python3
"""The page's functions left out of ASYNCIFY's instrumenting (build/web/page_never_waits.txt)
against its symbol map: each pattern names a function the page links, so that no pattern is
stale or misspelt, and, given the indices of the functions found on the wasm stack at the
page's waits (one a line), none of those is left out: a wait beneath one would break silently.
Operator new is left out only while the page links no std::set_new_handler.
Usage: never_waits.py NEVER_WAITS SYMBOL_MAP [WAIT_STACK_INDICES]"""
import re
import sys


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def matcher(pattern):
    # As the instrumenting pass reads them: '*' is any run of characters, all else is itself.
    return re.compile("^" + ".*".join(re.escape(part) for part in pattern.split("*")) + "$")


def main(args):
    patterns = [line for line in open(args[0]).read().splitlines() if line]
    names = {}
    for line in open(args[1]).read().splitlines():
        index, _, name = line.partition(":")
        names[int(index)] = unescape(name)
    problems = []
    matchers = [(pattern, matcher(pattern)) for pattern in patterns]
    for pattern, match in matchers:
        if not any(match.match(name) for name in names.values()):
            problems.append(f"matches no function of the page: {pattern}")
    # Allocation is left out only while nothing can give operator new a handler to call.
    if "operator new*" in patterns and any("set_new_handler" in name for name in names.values()):
        problems.append("operator new is left out, yet the page can set a new handler")
    waited = 0
    if len(args) > 2:
        stacked = {int(line) for line in open(args[2]).read().splitlines() if line}
        waited = len(stacked)
        if not stacked:
            problems.append("no wait of the page's was seen, so none was checked")
        for index in sorted(stacked):
            name = names.get(index, f"function {index}")
            for pattern, match in matchers:
                if match.match(name):
                    problems.append(f"on the stack at a wait, yet left out ({pattern}): {name}")
    for problem in problems:
        print(f"never waits: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"never waits: {len(patterns)} patterns, each a function of the page"
          + (f"; none among the {waited} functions on the stack at the page's waits" if waited else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
