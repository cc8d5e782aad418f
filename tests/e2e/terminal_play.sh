#!/usr/bin/env bash
# The game in a 160x50 tmux pane: the prompt and the answer, the scene where it belongs,
# arrows and Space acting on the craft, Esc and the end screen's Esc ending the game with the
# terminal as it was.
source "$(dirname "$0")/tmux_harness.bash" "$1"

start_pane 160 50 "$(game_in_sh)"
wait_for "the speed prompt" pane_check prompt

# Speed 0.25 (5 frames a second) leaves time to look before the walker wins.
tmx send-keys 0.25
wait_for "the typed answer" pane_check answer 4
tmx send-keys Enter
wait_for "the first frames" pane_check play

# Space first, while the craft is centred and the walker far off: the beam climbs from the
# guns up the centre line toward the horizon. The walker's bolt may cross that line too, so
# wait for a clear sky, and try again.
fired=0
for attempt in 1 2 3; do
  clear_sky=1
  for _ in 1 2 3; do
    (($(pane_value laser) <= 4)) || clear_sky=0
    sleep 0.2
  done
  ((clear_sky)) || continue
  tmx send-keys Space
  for _ in $(seq 1 20); do
    if (($(pane_value laser) >= 10)); then
      fired=1
      break
    fi
    sleep 0.1
  done
  ((fired)) && break
done
((fired)) || fail "no laser beam after Space"

# The arrows: the craft's mean place moves. One key at a time, each taken before the next
# comes: the terminal takes a key identical to the one still waiting for a held key's repeat.
send_apart() { local key; for key in "$@"; do tmx send-keys "$key"; sleep 0.5; done; }
read -r x0 y0 <<<"$(pane_value craft)"
send_apart Left Left
moved_left() { read -r x _ <<<"$(pane_value craft)"; awk "BEGIN{exit !($x < $x0 - 10)}"; }
wait_for "the craft to move left" moved_left
read -r x1 _ <<<"$(pane_value craft)"
send_apart Right Right Right Right
moved_right() { read -r x _ <<<"$(pane_value craft)"; awk "BEGIN{exit !($x > $x1 + 20)}"; }
wait_for "the craft to move right" moved_right
read -r _ y1 <<<"$(pane_value craft)"
tmx send-keys Up
moved_up() { read -r _ y <<<"$(pane_value craft)"; awk "BEGIN{exit !($y < $y1 - 2)}"; }
wait_for "the craft to move up" moved_up
tmx send-keys Down
moved_down() { read -r _ y <<<"$(pane_value craft)"; awk "BEGIN{exit !($y > $y1 - 1)}"; }
wait_for "the craft to move back down" moved_down

# Esc leaves the battle for the end screen; Esc there ends the game.
leave_game
expect_restored 0
# The recording is put under its name when the game ends.
grep -q ' space$' "$WORK/record" || fail "the game did not take Space"
grep -q ' left$' "$WORK/record" || fail "the game did not take Left"
echo "terminal_play: ok"
