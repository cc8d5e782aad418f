#!/usr/bin/env bash
# Settings and kept games in the terminal: keep = yes in the settings file keeps the game,
# byte for byte the recording --record writes beside it, and the terminal is left as it was.
# A pipe in the folder of kept games holds nothing up: one line, and the game is kept; with no
# folder to keep in (HOME unset, a relative XDG_DATA_HOME) the game is played and said not kept.
source "$(dirname "$0")/tmux_harness.bash" "$1"

mkdir -p "$XDG_CONFIG_HOME/walkerhunt"
printf 'keep = yes\ngraphics = braille\n' >"$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf"
games=$XDG_DATA_HOME/walkerhunt/games
mkdir -p "$games"
mkfifo "$games/000001_fifo.script"

# play_to_end: a game that the craft's break-up ends, its end screen, then Esc.
play_to_end() {
  wait_for "the speed prompt" pane_check prompt
  tmx send-keys 4 Enter
  end_screen "Your craft was destroyed" 0
  tmx send-keys Escape
  expect_restored 0
}

start_pane 160 50 "$(game_in_sh "2>$WORK/err")"
play_to_end
kept=$(cd "$games" && ls -- *_breakup_*)
[[ $kept == 000002_*_breakup_0-kills.script ]] || fail "kept as '$kept'"
cmp -s "$games/$kept" "$WORK/record" || fail "the kept game differs from the recording"
[[ $(cat "$WORK/err") == "walkerhunt: cannot read the kept game $games/000001_fifo.script: it is not a regular file" ]] ||
  fail "the pipe among the kept games said: $(cat "$WORK/err")"
[[ -p $games/000001_fifo.script ]] || fail "the pipe among the kept games is gone"
"$WH" --headless --script "$games/$kept" 2>"$WORK/err" || fail "the kept game replayed with status $?"
[[ ! -s $WORK/err ]] || fail "the kept game replayed with: $(cat "$WORK/err")"

for case in "env -u HOME -u XDG_DATA_HOME:HOME is not set" "env XDG_DATA_HOME=data:XDG_DATA_HOME is not an absolute path"; do
  rm -f "$WORK/status"
  start_pane 160 50 "$(GAME_ENV=${case%%:*} game_in_sh "2>$WORK/err")"
  play_to_end
  [[ $(cat "$WORK/err") == "walkerhunt: the game was not kept: ${case#*:}" ]] ||
    fail "${case%%:*} said: $(cat "$WORK/err")"
done
[[ $(ls "$games" | wc -l) == 2 && ! -e data ]] || fail "a game with no folder was kept: $(ls -R "$games" data 2>&1)"
echo "terminal_keep: passed"
