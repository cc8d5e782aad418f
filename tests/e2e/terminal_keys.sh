#!/usr/bin/env bash
# A player's keys in the terminal, which cannot tell a held key's repeats from keys typed: a
# burst of arrows as a held key sends them moves the craft no longer than the burst lasts and
# Esc after it is taken at once; P pauses (no frames meanwhile) and resumes; paused, Esc
# still ends the game and Ctrl-C still quits. In a pane too
# small to read, the last row echoes the prompt's answer and asks for a larger terminal.
# Counts from the recording and the frame log; the only timing is the pause's gap of frames.
source "$(dirname "$0")/tmux_harness.bash" "$1"

# 80x24: the answer typed is shown as plain text; the hint stays once the game runs.
start_pane 80 24 "$(game_in_sh)"
wait_for "the speed prompt" game_on_screen
wait_for "the hint at the prompt" pane_shows "enlarge the terminal to 160x50"
tmx send-keys 0.5
wait_for "the answer echoed" pane_shows "Speed, 1 is default? 0.5_"
tmx send-keys BSpace
wait_for "the answer taken back" pane_shows "Speed, 1 is default? 0._"
tmx send-keys Enter
wait_for "the hint in play" pane_shows "P pauses; enlarge the terminal"
quit_game
expect_restored 0

# burst KEY COUNT: KEY as a held key repeats it, 30 a second (the game takes 10 a second).
burst() {
  local i
  # Three at a time every 0.1 s: one tmux call per key would be slower than a key repeat.
  for ((i = 0; i < $2; i += 3)); do
    tmx send-keys "$1" "$1" "$1"
    sleep 0.1
  done
}
craft_x() { read -r x _ <<<"$(pane_value craft)"; printf '%.0f' "$x"; }

one_game() {
  local name=$1
  export WALKERHUNT_FRAME_LOG="$WORK/$name.frames"
  rm -f "$WORK/status" "$WORK/record"
  start_pane 160 50 "$(game_in_sh)"
  wait_for "the speed prompt" pane_check prompt
  tmx send-keys 0.5 Enter
  wait_for "the first frames" pane_check play
  sleep 0.5

  # Left for 0.6 s (18 keys): after it the craft stands still (one Left may still have been waiting).
  local x0 x_released x_later
  x0=$(craft_x)
  burst Left 18
  x_released=$(craft_x)
  sleep 1
  x_later=$(craft_x)
  echo "Left: the craft from column $x0 to $x_released at the end, $x_later a second later" >&2
  ((x0 - x_released >= 30)) || { echo "the burst of Lefts moved the craft only $((x0 - x_released))" >&2; return 1; }
  ((x_released - x_later <= 16)) || { echo "the craft went on after the burst" >&2; return 1; }

  # P pauses and P resumes.
  tmx send-keys p
  sleep 3
  [[ -e $WORK/status ]] && return 2
  tmx send-keys p
  sleep 0.5

  # Right for 0.6 s (18 keys), then Esc at once: the game ends in the frame after, so at
  # most two frames start after Esc was sent (the frame log and this shell share the
  # monotonic clock). Had the Rights queued up, each would cost a frame.
  burst Right 18
  tmx send-keys Escape
  local sent after rights last esc gap
  sent=$(python3 -c 'import time; print(time.monotonic())')
  quit_game
  [[ $(cat "$WORK/status") == 0 ]] || { echo "status $(cat "$WORK/status")" >&2; return 1; }
  grep -q ' esc$' "$WORK/record" || return 2  # the walker won first
  rights=$(grep -c ' right$' "$WORK/record" || true)
  last=$(awk '$1 == "key" && $3 == "right" { p = $2 } END { print p + 0 }' "$WORK/record")
  esc=$(awk '$1 == "key" && $3 == "esc" { p = $2 } END { print p + 0 }' "$WORK/record")
  after=$(awk -v t="$sent" '$1 == "frame" && $2 > t { n++ } END { print n + 0 }' "$WORK/$name.frames")
  gap=$(wh_log_longest_gap "$WORK/$name.frames")
  echo "Right: $rights steps, the last at poll $last; Esc at poll $esc, $after frames after it was sent; longest gap between frames $gap s" >&2
  ((rights >= 3)) || { echo "the burst of Rights moved the craft only $rights steps" >&2; return 1; }
  ((esc > last && esc - last <= 2 && after <= 2)) ||
    { echo "Esc was taken $((esc - last)) polls after the last Right, $after frames after it was sent" >&2; return 1; }
  wh_log_paused_then_paced "$WORK/$name.frames" || return 1
}

outcome=2
for attempt in 1 2 3 4; do
  outcome=0
  one_game "keys-$attempt" || outcome=$?
  ((outcome == 2)) || break
  echo "the walker won before the end of the keys; again" >&2
done
((outcome == 0)) || fail "held keys or the pause misbehaved"

# Paused with P: Esc still ends the game (the end screen), Ctrl-C still quits, status 0.
for quit in Escape C-c; do
  export WALKERHUNT_FRAME_LOG="$WORK/p-$quit.frames"
  rm -f "$WORK/status"
  start_pane 160 50 "$(game_in_sh)"
  wait_for "the speed prompt" pane_check prompt
  tmx send-keys 0.25 Enter
  wait_for "frames of play" wh_log_has "$WALKERHUNT_FRAME_LOG" frame 10
  tmx send-keys p
  still() { local n; n=$(wh_log_count "$WALKERHUNT_FRAME_LOG" frame); sleep 1; [[ $(wh_log_count "$WALKERHUNT_FRAME_LOG" frame) == "$n" ]]; }
  wait_for "P to pause the game" still
  tmx send-keys "$quit"
  if [[ $quit == Escape ]]; then
    wait_for "the end screen from the pause" pane_check end "You left the battle" 0
    tmx send-keys Escape
  fi
  expect_restored 0
  echo "paused with P, $quit quit" >&2
done
echo "terminal_keys: ok"
