#!/usr/bin/env bash
# A frozen link: with nobody reading the terminal, SIGTERM, SIGINT, SIGHUP, Ctrl-\ and a crash
# each end the game within a second or two, with the terminal modes put back.
exec python3 "$(dirname "$0")/pty_harness.py" stalled "$1"
