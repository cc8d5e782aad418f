#!/bin/sh
# The game the soak saves replays as it was played: the first break-up of seed 3 that carries a
# vertex past the coordinate range, played again headless, faults as it did.
# Usage: saved_game_replays.sh SOAK WALKERHUNT FILE
set -eu
soak=$1 walkerhunt=$2 saved=$3
"$soak" --seed 3 --frames 300000 --find-overflow --save "$saved" >/dev/null
status=0
said=$("$walkerhunt" --headless --script "$saved" 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 1 ] || [ "$said" != "Error 6 in drawLine" ]; then
  echo "the saved game replayed with status $status: $said"
  exit 1
fi
