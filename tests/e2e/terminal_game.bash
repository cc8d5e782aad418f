# Sourced by terminal_game_*.sh: the golden victory watched whole in a real terminal emulator
# under a private Xvfb, with plain --terminal (which asks the terminal and chooses its
# pixels) and the replay's keys. At frames spread over the game (the first walker's hits on
# the craft and its break-up, every later walker coming on, close and breaking up, the
# victory) the watching is paused, reached by playing at 4x and stepping with Right, and the
# terminal's screenshot is compared with the headless game's picture of that poll, every
# pixel by nearest palette index; one frame more is reached by stepping back with Left. Then
# the end screen: its lines, and each picture pixel one colour on the screen (no tearing).
# The frame log's status lines tell where the watching stands.
#   whole_game_in_terminal NAME CROP COMMAND...   COMMAND runs the program given as its last
#                                                 word; CROP the screenshot's part of the screen
# UNPARSED: what the terminal writes to its standard error for a sequence it cannot parse.
# SCREEN_TEXT: a command that prints the terminal's text (kitty's remote control): the place
# must stand on the spare row below the picture at every frame shot, the victory's too.
source "$(dirname "${BASH_SOURCE[0]}")/terminal_xvfb.bash"
GOLDEN=$HERE/../game/golden/victory.script

# The frames shot, paused at each: hits on the craft (46, 47), break-ups (78-92, 399-413,
# 736-750, 1039-1053, 1377), walkers coming on (324, 650, 965, 1292) and close (the frames
# before each break-up), the victory screen (1379, 1380).
TARGETS=(20 46 47 60 78 84 92 200 324 380 399 405 650 720 736 742 965 1030 1039 1047 1292 1370
         1377 1379 1380)
BACK=1374  # reached from 1377 with three Lefts (each a replay from the start, unseen)

# The watching's place, from the frame log's last status line.
status() { awk '$1 == "status" {line = $0} END {sub(/^status [^ ]* ?/, "", line); print line}' "$DIR/frames.log"; }
frame() { status | sed -n 's/^frame \([0-9]*\) of.*/\1/p'; }
paused_at() { [[ $(status) =~ ^"frame $1 of 1381 - 4x - paused"$ ]]; }
is_paused() { [[ $(status) == *" - paused" ]]; }
keys() { xdotool key --delay 30 "$@"; }

# Paused at frame $1: on there, playing at 4x while far away, then one step at a time (a key
# sent while the last one still waits would be taken for its repeat and dropped).
go_to() {
  local target=$1 at
  at=$(frame)
  if ((target - at > 30)); then
    keys space
    near() { local n; n=$(frame); [[ -n $n ]] && ((n >= target - 15)); }
    wh_wait_for 30 near || fail "playing on from $at never came near $target: '$(status)'"
    keys space
    wh_wait_for 10 is_paused || fail "Space did not pause: '$(status)'"
    at=$(frame)
  fi
  while ((at != target)); do
    local key=Right next=$((at + 1))
    ((at > target)) && key=Left next=$((at - 1))
    keys "$key"
    stepped() { paused_at "$next"; }
    wh_wait_for 20 stepped || fail "$key did not step from $at to $next: '$(status)'"
    at=$next
  done
}

whole_game_in_terminal() {
  local name=$1
  CROP=$2
  shift 2
  cat >"$DIR/game.sh" <<SH
cd "$DIR"
WALKERHUNT_FRAME_LOG="$DIR/frames.log" "$WH_BIN" --terminal --mute --replay "$GOLDEN" \
  2>"$DIR/game.err"
SH
  in_terminal "" "$@"
  started() { [[ -s $DIR/frames.log && -n $(frame) ]]; }
  wh_wait_for 30 started || fail "the replay did not start: $(tail -3 "$DIR/frames.log" 2>&1)"
  # One key at a time: a key sent while the same one still waits is taken for its repeat.
  keys space
  wh_wait_for 10 is_paused || fail "Space did not pause: '$(status)'"
  at_rate() { [[ $(status) == *" - $1 - paused" ]]; }
  keys Up
  wh_wait_for 10 at_rate 2x || fail "Up: '$(status)'"
  keys Up
  wh_wait_for 10 at_rate 4x || fail "Up Up: '$(status)'"
  log "$name: paused at frame $(frame), at 4x"

  local pairs=() polls=() target
  for target in "${TARGETS[@]}"; do
    go_to "$target"
    steady_shot "$DIR/shot-$target.png" "the picture of frame $target"
    if [[ -n ${SCREEN_TEXT:-} ]]; then
      local want="frame $target of 1381 - 4x - paused"
      row_says() { [[ $($SCREEN_TEXT | awk 'NF {line = $0} END {print line}') == "$want" ]]; }
      wh_wait_for 10 row_says || fail "the spare row at frame $target: '$($SCREEN_TEXT | awk 'NF {line = $0} END {print line}')'"
    fi
    pairs+=("$DIR/shot-$target.png=$DIR/poll-$target.png")
    polls+=(--screenshot "$target:$DIR/poll-$target.png")
    if ((target == 1377)); then  # a frame reached by stepping back: played again unseen
      go_to "$BACK"
      steady_shot "$DIR/shot-back.png" "the picture of frame $BACK"
      pairs+=("$DIR/shot-back.png=$DIR/poll-$BACK.png")
      polls+=(--screenshot "$BACK:$DIR/poll-$BACK.png")
    fi
  done
  log "$name: ${#pairs[@]} frames shot"

  # Played on to its end: the end screen, the first wait for a key of the replay.
  keys space
  wh_wait_for 30 wh_log_has "$DIR/frames.log" wait || fail "no end screen after the victory: '$(status)'"
  steady_shot "$DIR/end.png" "the end screen"

  "$WH_BIN" --headless --script "$GOLDEN" "${polls[@]}" 2>"$DIR/headless.err" ||
    fail "the headless game: $(cat "$DIR/headless.err")"
  local place
  place=$($PIXELS place "$DIR/shot-${TARGETS[0]}.png") || fail "no picture found in the first screenshot"
  log "$name: the picture at $place (x, y, scale)"
  # shellcheck disable=SC2086
  $PIXELS frames $place "${pairs[@]}" >/dev/null || fail "the terminal's pictures are not the headless game's"
  # shellcheck disable=SC2086
  $PIXELS picture $place "$DIR/end.png" "$DIR/end-picture.png" || fail "the end screen is torn"
  python3 "$HERE/window_pixels.py" end "$DIR/end-picture.png" "VAZIv destroyed" 5 replay ||
    fail "the end screen is not the replay's"
  log "$name: ${#pairs[@]} frames match the headless pictures, the end screen is whole"

  keys Escape
  ended_clean "Esc did not quit the end screen"
  # What the terminal logs of what it could not parse (kitty: "[PARSE ERROR]"), from start to end.
  if [[ -n ${UNPARSED:-} ]] && grep -F "$UNPARSED" "$DIR/terminal.log" >&2; then
    fail "the terminal could not parse what the game sent"
  fi
  echo "$name: passed"
}
