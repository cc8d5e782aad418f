#!/usr/bin/env bash
# Kept games in the window: with --keep (or keep = yes) each game's recording is kept, replays
# headless to the same end and gives the end screen the best result and the games played;
# without it nothing is written; --replay-last and --replay-best watch them; a damaged file is
# set aside, and a full disk loses the game's recording in one line, never the game.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
games=$XDG_DATA_HOME/walkerhunt/games

# What the game said on standard error besides F12's saves.
said() { grep -v 'screenshot saved as' "$WH_GAME_ERR" || true; }
# m:ss of F frames at speed 4 (80 frames a second), rounded.
game_time() { local s=$((($1 + 40) / 80)); printf '%d:%02d' $((s / 60)) $((s % 60)); }
end_record() {
  wh_settle 60 "the end screen lacks '$1' and '$2'" wh_shows end-record "$@"
}

# Keeping off (the default): a whole game, and nothing written.
wh_start_game off --window --scale 1
xdotool type --delay 80 "4"
wh_key Return
wh_end_screen "Your craft was destroyed" 0
wh_key Escape
wh_wait_exit 20
[[ ! -e $XDG_DATA_HOME ]] || fail "a game was kept unasked: $(find "$XDG_DATA_HOME")"
wh_log "no --keep: nothing kept"

# --keep: the break-up kept, its end on the end screen, its replay ending the same way.
wh_start_game kept --window --scale 1 --keep
xdotool type --delay 80 "4"
wh_key Return
wh_end_screen "Your craft was destroyed" 0
first=$(ls "$games")
[[ $first == 000001_*_breakup_0-kills.script ]] || fail "kept as '$first'"
end=$(tail -n 1 "$games/$first")
frames=${end##* }
end_record "Best: 0 kills in $(game_time "$frames") at speed 4" "Games played: 1"
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 && -z $(said) ]] || fail "status $WH_STATUS: $(said)"
"$WH_BIN" --headless --script "$games/$first" --record "$WH_DIR/again.script" ||
  fail "the kept game replayed with status $?"
[[ $(tail -n 1 "$WH_DIR/again.script") == "$end" ]] ||
  fail "the replay ended '$(tail -n 1 "$WH_DIR/again.script")', the game '$end'"
wh_log "--keep: $first, replayed headless to '$end'"

# keep = yes in the settings: Esc at once is the last game, the break-up stays the best.
mkdir -p "$XDG_CONFIG_HOME/walkerhunt"
echo "keep = yes" >"$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf"
wh_start_game setting --window --scale 1
xdotool type --delay 80 "4"
wh_key Return Escape
wh_end_screen "You left the battle" 0
end_record "Best: 0 kills in $(game_time "$frames") at speed 4" "Games played: 2"
wh_key Escape
wh_wait_exit 20
ls "$games" | grep -q '^000002_.*_esc_0-kills.script$' || fail "keep = yes kept no game: $(ls "$games")"
wh_log "keep = yes: the second game kept"

# A damaged file is set aside with one line; the last and the best are watched.
printf '# walkerhunt recording 2\nspeed 1\nkey 3 sp' >"$games/000003_2026-01-01_120000_esc_0-kills.script"
wh_start_game last --window --scale 1 --replay-last
wh_end_screen "You left the battle" 0 replay
wh_key Escape
wh_wait_exit 20
[[ $(said) == "walkerhunt: the kept game $games/000003_"*" is damaged (line 3: the recording was cut short: it has no end line); set aside as "*.damaged ]] ||
  fail "the damaged file was said as: $(said)"
wh_start_game best --window --scale 1 --replay-best
wh_end_screen "Your craft was destroyed" 0 replay
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 && -z $(said) ]] || fail "--replay-best: $(said)"
wh_log "--replay-last and --replay-best watched their games; the damaged file set aside"

# A full disk: the kept games on a 64 KiB file system, filled. Needs root for the mount, in a
# namespace of its own.
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  wh_log "SKIP the full disk: needs root and unshare -m"
else
  full=$WH_DIR/full
  mkdir -p "$full"
  cat >"$WH_DIR/full-disk" <<SH
#!/bin/sh
mount -t tmpfs -o size=64k tmpfs "$full" || exit 99
dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
XDG_DATA_HOME="$full" "$WH_BIN" "\$@"
status=\$?
find "$full" -type f ! -name filler >"$WH_DIR/left"
exit \$status
SH
  chmod +x "$WH_DIR/full-disk"
  real_bin=$WH_BIN
  WH_BIN="unshare -m $WH_DIR/full-disk"
  WH_ANY_PID=1
  # shellcheck disable=SC2086  # the wrapper's words
  (cd "$WH_DIR" && exec $WH_BIN --window --scale 1 --keep >"$WH_DIR/game-full.out" 2>"$WH_DIR/game-full.err" </dev/null) &
  WH_GAME_PID=$!
  WH_GAME_ERR=$WH_DIR/game-full.err
  WH_GAME_DIR=$WH_DIR
  wh_wait_for 30 sh -c "xdotool search --onlyvisible --name '^walkerhunt\$' >/dev/null" || fail "no window on the full disk"
  WH_WINDOW=$(xdotool search --onlyvisible --name '^walkerhunt$' | head -1)
  xdotool windowactivate "$WH_WINDOW" >/dev/null 2>&1 || true
  wh_wait_for 20 sh -c "[ \"\$(xdotool getwindowfocus)\" = $WH_WINDOW ]" || fail "no focus"
  xdotool type --delay 80 "4"
  wh_key Return
  wh_end_screen "Your craft was destroyed" 0
  wh_key Escape
  wh_wait_exit 20
  WH_BIN=$real_bin
  [[ $WH_STATUS == 0 ]] || fail "the full disk ended with status $WH_STATUS: $(said)"
  [[ $(said) =~ ^walkerhunt:\ the\ game\ was\ not\ kept:\ .*No\ space\ left\ on\ device$ ]] ||
    fail "the full disk was said as: $(said)"
  [[ ! -s $WH_DIR/left ]] || fail "the full disk kept a part: $(cat "$WH_DIR/left")"
  wh_log "a full disk: the game played, not kept, said in one line, nothing left"
fi
echo "window_keep: passed"
