#!/usr/bin/env bash
# A frozen link with the picture in sixel: large pictures cut off half-way, and still every
# way out ends the game within a second or two with the terminal modes put back.
exec python3 "$(dirname "$0")/pty_harness.py" stalled "$1" --graphics sixel
