#!/usr/bin/env bash
# --graphics kitty in a terminal that does not claim kitty's protocol: the picture in kitty all
# the same, and one note after the game, once the terminal is given back.
exec python3 "$(dirname "$0")/pty_harness.py" unclaimed "$1"
