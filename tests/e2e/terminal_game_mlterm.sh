#!/usr/bin/env bash
# The golden victory watched whole in mlterm, in sixel (each image there takes the place of
# what its cells showed): every frame shot is the headless game's.
source "$(dirname "$0")/terminal_game.bash"
wh_need mlterm mlterm
whole_game_in_terminal terminal_game_mlterm 1150x800+0+0 mlterm -g 110x40 -e
