#!/usr/bin/env bash
# Terminals that answer the game's questions with sizes no terminal has: the picture stays
# small, the game plays at its pace and a stop signal still ends it at once.
exec python3 "$(dirname "$0")/pty_harness.py" lying "$1"
