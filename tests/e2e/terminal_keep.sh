#!/usr/bin/env bash
# Settings and kept games in the terminal: keep = yes in the settings file keeps the game,
# byte for byte the recording --record writes beside it, and the terminal is left as it was.
source "$(dirname "$0")/../terminal/tmux_harness.bash" "$1"

mkdir -p "$XDG_CONFIG_HOME/walkerhunt"
printf 'keep = yes\ngraphics = braille\n' >"$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf"

start_pane 160 50 "$(game_in_sh)"
wait_for "the speed prompt" pane_check prompt
tmx send-keys 4 Enter
end_screen "Your craft was destroyed" 0
tmx send-keys Escape
expect_restored 0

games=$XDG_DATA_HOME/walkerhunt/games
kept=$(ls "$games")
[[ $kept == 000001_*_breakup_0-kills.script ]] || fail "kept as '$kept'"
cmp -s "$games/$kept" "$WORK/record" || fail "the kept game differs from the recording"
"$WH" --headless --script "$games/$kept" 2>"$WORK/err" || fail "the kept game replayed with status $?"
[[ ! -s $WORK/err ]] || fail "the kept game replayed with: $(cat "$WORK/err")"
echo "terminal_keep: passed"
