#!/usr/bin/env bash
# A frozen link holds nothing up: in braille, sixel and kitty the game plays on and takes its
# keys while its output is stalled, and gives the screen back as the last thing sent.
set -e
harness="$(dirname "$0")/pty_harness.py"
python3 "$harness" frozen "$1"
python3 "$harness" frozen "$1" --graphics sixel
python3 "$harness" frozen "$1" --graphics kitty
