#!/usr/bin/env bash
# A sixel terminal whose window is too small for 320x200 pixels gets braille until it is
# enlarged; then the picture is sixel, at once.
exec python3 "$(dirname "$0")/pty_harness.py" enlarged "$1"
