#!/usr/bin/env bash
# The golden victory watched whole in kitty (on Mesa's software GL), in its graphics protocol:
# every frame shot is the headless game's, with the replay's place on the row below it, and
# kitty parses all the game sends, from its questions at start-up to the way out.
source "$(dirname "$0")/terminal_game.bash"
wh_need kitty kitty
export LIBGL_ALWAYS_SOFTWARE=1
UNPARSED="[PARSE ERROR]"
SCREEN_TEXT="kitty @ --to unix:$DIR/kitty.sock get-text"
whole_game_in_terminal terminal_game_kitty 1000x640+0+0 \
  kitty --config NONE -o allow_remote_control=yes --listen-on "unix:$DIR/kitty.sock" \
  -o font_size=8 -o background=black -o initial_window_width=1000 -o initial_window_height=640 \
  -o remember_window_size=no -o hide_window_decorations=yes
