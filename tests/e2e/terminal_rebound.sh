#!/usr/bin/env bash
# A game in the terminal with keys of the player's own (key-left = a, key-fire = x, key-end = q):
# at the prompt a removes a character as Left does, in play a moves and x fires while Left and
# Space do nothing, q ends and the end screen says "Q: quit". The Pause key, which no terminal
# sends, is said once and its action keeps P. The recording holds the game's keys, so it
# replays headless to the same trace as the same game played with today's keys.
source "$(dirname "$0")/../support/rebound_recording.bash"
source "$(dirname "$0")/tmux_harness.bash" "$1"

mkdir -p "$XDG_CONFIG_HOME/walkerhunt"
printf 'key-left = a\nkey-fire = x\nkey-end = q\nkey-pause = Pause\n' >"$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf"

start_pane 160 50 "$(game_in_sh)"
wait_for "the speed prompt" pane_check prompt
# 0.255 and a: 0.25 (five frames a second).
tmx send-keys 0.255
wait_for "the typed answer" pane_check answer 5
tmx send-keys a
wait_for "a to take a character back" pane_check answer 4
tmx send-keys Enter
wait_for "the first frames" pane_check play

# One key at a time, each taken before the next comes: the keys set free among them.
send_apart() { local key; for key in "$@"; do tmx send-keys "$key"; sleep 0.5; done; }
read -r x0 _ <<<"$(pane_value craft)"
send_apart a Left Space a x
moved_left() { read -r x _ <<<"$(pane_value craft)"; awk "BEGIN{exit !($x < $x0 - 10)}"; }
wait_for "a to move the craft" moved_left

tmx send-keys q
wait_for "the end screen" pane_check end "You left the battle" "?" quit=Q
tmx send-keys Escape  # free now: the end screen stays
sleep 0.5
[[ ! -e $WORK/status ]] || fail "Esc quit the end screen"
tmx send-keys q
expect_restored 0
history | grep -qF "walkerhunt: the terminal cannot see the key Pause: pause keeps its default keys (P, Pause)" ||
  fail "the Pause key the terminal cannot see was not said"

# The game's keys, never the keyboard's, replayed as today's keys would be.
rec=$WORK/record
grep -q '^speed 0.25$' "$rec" || fail "the speed line: $(grep '^speed' "$rec")"
problem=$(wh_rebound_recording "$rec" "$WH" "$WORK") || fail "$problem"
echo "terminal_rebound: ok"
