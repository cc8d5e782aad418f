#!/usr/bin/env bash
# A terminal whose answers to the game's questions come only in play, in parts further apart
# than an Esc's timeout: never taken for keys.
exec python3 "$(dirname "$0")/pty_harness.py" late "$1"
