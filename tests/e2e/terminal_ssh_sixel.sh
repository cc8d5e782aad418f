#!/usr/bin/env bash
# Over SSH to 127.0.0.1 xterm -ti vt340 gets the same true pixels as it does with the game
# beside it: the horizon one green run, the paused picture the headless game's, Esc, Esc.
source "$(dirname "$0")/terminal_pixels.bash"
source "$(dirname "$0")/sshd.bash"
trap 'stop_sshd; cleanup' EXIT
start_sshd "$DIR/ssh"
PIXELS_VIA=$(via_ssh "$DIR/ssh") pixels_in_terminal terminal_ssh_sixel \
  xterm -ti vt340 -fn fixed -geometry 165x48+0+0 -bg black -fg white -e
