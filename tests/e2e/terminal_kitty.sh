#!/usr/bin/env bash
# Plain --terminal in kitty (on Mesa's software GL) shows true pixels, in its own protocol.
source "$(dirname "$0")/terminal_pixels.bash"
export LIBGL_ALWAYS_SOFTWARE=1
pixels_in_terminal terminal_kitty \
  kitty --config NONE -o font_size=8 -o background=black -o initial_window_width=1000 \
  -o initial_window_height=640 -o remember_window_size=no -o hide_window_decorations=yes
