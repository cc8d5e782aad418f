#!/usr/bin/env bash
# The golden victory watched whole in xterm -ti vt340, in sixel: every frame shot is the
# headless game's.
source "$(dirname "$0")/terminal_game.bash"
wh_need xterm xterm
# 165x48 cells of the 6x13 "fixed" font: room for 3x3 pixels under xterm's 1000x1000 limit.
whole_game_in_terminal terminal_game_xterm 1000x640+0+0 \
  xterm -ti vt340 -fn fixed -geometry 165x48+0+0 -bg black -fg white -e
