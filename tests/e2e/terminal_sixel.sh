#!/usr/bin/env bash
# Plain --terminal in xterm -ti vt340 (Debian's xterm speaks sixel) shows true pixels.
source "$(dirname "$0")/terminal_pixels.bash"
# 165x48 cells of the 6x13 "fixed" font: room for 3x3 pixels under xterm's 1000x1000 limit.
pixels_in_terminal terminal_sixel \
  xterm -ti vt340 -fn fixed -geometry 165x48+0+0 -bg black -fg white -e
