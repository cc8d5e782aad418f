#!/usr/bin/env bash
# Every signal whose default would end the program ends the game in the terminal as Ctrl-C
# does: the terminal given back as it was found, status 0, the recording put in place with
# its `polls` line and no temporary file left. A crash gives the terminal back too and
# leaves no temporary file. An output lost (a recording that cannot take its first line, a
# frame log on a full disk) is said on the main screen once the game has given it back.
source "$(dirname "$0")/tmux_harness.bash" "$1"
source "$(dirname "$0")/run_outputs.bash"

# in_play: a fresh pane, the game answered and in play, its recording under way.
in_play() {
  rm -f "$WORK/record"
  start_pane 160 50 "$(game_in_sh)"
  wait_for "the speed prompt" pane_check prompt
  tmx send-keys 0.25 Enter
  wait_for "the first frames" pane_check play
  wait_for "the recording" open_file_has "$(game_pid)" "$WORK" '^speed 0.25$'
}

nothing_left() {
  [[ -z $(hidden_files "$WORK") ]] || fail "$1 left $(hidden_files "$WORK")"
}

for signal in HUP INT QUIT TERM USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT XCPU XFSZ \
  RTMIN RTMIN+5 RTMAX; do
  echo "SIG$signal in play"
  in_play
  kill -s "$signal" "$(game_pid)"
  expect_restored 0
  cut_short "$WORK/record" >/dev/null ||
    fail "SIG$signal: the recording ends with '$(tail -n 2 "$WORK/record")'"
  nothing_left "SIG$signal"
done

for signal in BUS ABRT FPE ILL TRAP SYS; do
  echo "a crash (SIG$signal) in play"
  in_play
  kill -s "$signal" "$(game_pid)"
  expect_restored $((128 + $(kill -l "$signal")))
  [[ ! -e $WORK/record ]] || fail "SIG$signal: a recording under its name"
  nothing_left "SIG$signal"
done

# expect_said LINE: the game's one line, on the main screen after the game.
expect_said() {
  grep -qxF -- "$1" "$WORK/after.txt" || fail "not said: $1"
}

echo "--record /dev/full: the game ends at once"
start_pane 160 50 "$(GAME_RECORD=/dev/full game_in_sh)"
expect_restored 4
expect_said "walkerhunt: cannot write the recording /dev/full: No space left on device"

echo "a frame log on a full disk: said after the game"
start_pane 160 50 "$(GAME_ENV=WALKERHUNT_FRAME_LOG=/dev/full game_in_sh)"
wait_for "the speed prompt" pane_check prompt
tmx send-keys 0.25 Enter
wait_for "the first frames" pane_check play
leave_game
expect_restored 4
expect_said "walkerhunt: cannot write the frame log /dev/full: No space left on device"

echo "terminal_signals: ok"
