#!/usr/bin/env bash
# A terminal that never answers the game's questions about its graphics: braille within the
# short wait, and answers that come late never typed into the speed prompt.
exec python3 "$(dirname "$0")/pty_harness.py" silent "$1"
