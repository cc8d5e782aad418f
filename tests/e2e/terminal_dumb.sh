#!/usr/bin/env bash
# A terminal that cannot show the picture (TERM=dumb, unset or empty, Emacs's) gets "Error 5"
# and the reason, status 1, and nothing drawn; asked for or chosen for want of a display.
exec python3 "$(dirname "$0")/pty_harness.py" dumb "$1"
