#!/usr/bin/env bash
# tmux and screen take an APC string (the kitty graphics query's) for a title: the game,
# asking what the terminal shows with --graphics auto, leaves the pane's title and screen's
# window title as they were after a whole game, started, played and quit. The game is started
# with no choice of front end and no display: in a terminal, it plays there.
source "$(dirname "$0")/tmux_harness.bash" "$1"
wh_need screen screen

# game_to_the_end: the speed prompt, a game at speed 1, Esc in play and Esc on the end screen.
game_to_the_end() {
  wait_for "the speed prompt" file_has "$WORK/frames" wait
  tmx send-keys 1 Enter
  wait_for "the game in play" sh -c "[ \$(grep -c '^frame' '$WORK/frames') -ge 20 ]"
  tmx send-keys Escape
  wait_for "the end screen" sh -c "[ \$(grep -c '^wait' '$WORK/frames') -ge 2 ]"
  tmx send-keys Escape
  wait_for "the game to end" file_has "$WORK/status" ""
  [[ $(cat "$WORK/status") == 0 ]] || fail "status $(cat "$WORK/status")"
}

game="env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER WALKERHUNT_FRAME_LOG=$WORK/frames '$WH' --mute; echo \$? > $WORK/status"
start_pane 160 50 "printf '\\033]2;wh-title\\033\\\\'; $game; sleep 600"
wait_for "the title set" sh -c "[ \"\$(tmux -L $SOCKET display -p '#{pane_title}')\" = wh-title ]"
game_to_the_end
title=$(tmx display -p '#{pane_title}')
[[ $title == wh-title ]] || fail "the pane's title after a game is '$title'"
echo "tmux: the pane's title is still '$title'"

# screen in the pane: its window title and the pane's stay (screen takes an APC string for its
# hardstatus line, which it passes on to the terminal around it as its title).
rm -f "$WORK/status" "$WORK/frames"
cat >"$WORK/screenrc" <<'RC'
startup_message off
RC
session=wh-title-$$
start_pane 160 52 "printf '\\033]2;wh-title\\033\\\\'; SCREENRC=$WORK/screenrc screen -S $session -t wh-window sh -c \"$game; sleep 600\""
game_to_the_end
title=$(tmx display -p '#{pane_title}')
window=$(screen -S "$session" -Q title 2>&1 || true)
screen -S "$session" -X quit >/dev/null 2>&1 || true
[[ $window == wh-window ]] || fail "screen's window title after a game is '$window'"
[[ $title == wh-title ]] || fail "the title around screen after a game is '$title'"
echo "screen: the window's title is still '$window', the pane's '$title'"
echo "terminal_title: ok"
