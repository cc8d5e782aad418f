#!/usr/bin/env bash
# The terminal's terminfo entry decides, not its name: a glass teletype and a VT52 get Error 5,
# xterm-mono a picture without colour, a TERM with no entry here today's picture in colour.
exec python3 "$(dirname "$0")/pty_harness.py" described "$1"
