#!/usr/bin/env bash
# F12 in two windows playing in one folder: each picture under a name of its own, whole, none
# written over; a save that cannot be written says so and leaves no file.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy

shared="$WH_DIR/shared"
mkdir -p "$shared"
export WH_GAME_FOLDER=$shared

# Two games in the one folder, each at its prompt; F12 in each by turns.
wh_start_game first --window --scale 2
first_pid=$WH_GAME_PID first_window=$WH_WINDOW first_err=$WH_GAME_ERR
wh_start_game second --window --scale 2
second_pid=$WH_GAME_PID second_window=$WH_WINDOW second_err=$WH_GAME_ERR
use() {  # use first|second: the game the next keys and checks are for
  local pid=${1}_pid window=${1}_window err=${1}_err
  WH_GAME_PID=${!pid} WH_WINDOW=${!window} WH_GAME_ERR=${!err}
  xdotool windowactivate --sync "$WH_WINDOW" >/dev/null 2>&1 || true
  wh_wait_for 10 sh -c "[ \"\$(xdotool getwindowfocus)\" = $WH_WINDOW ]" || fail "no focus for the $1 game"
}
saved=()
for game in first second first second; do
  use "$game"
  [[ $game == second ]] && xdotool type --delay 80 "7"  # the pictures differ
  saved+=("$(wh_f12)") || fail "F12 in the $game game saved nothing"
done
wh_log "saved: ${saved[*]##*/}"
[[ $(printf '%s\n' "${saved[@]}" | sort -u | wc -l) == 4 ]] || fail "two saves took one name: ${saved[*]}"
for file in "${saved[@]}"; do
  [[ $(identify -format '%wx%h' "$file") == 320x200 ]] || fail "$file is not a whole 320x200 picture"
done
cmp -s "${saved[0]}" "${saved[1]}" && fail "the second game's picture is the first one's"
[[ $(ls -A "$shared" | wc -l) == 4 ]] || fail "other files left in the folder: $(ls -A "$shared")"
for game in second first; do
  use "$game"
  wh_key Escape Escape
  wh_key alt+F4
  wh_wait_exit 20
  [[ $WH_STATUS == 0 ]] || fail "the $game game ended with status $WH_STATUS"
done

# A save that cannot be written (a full disk).
unset WH_GAME_FOLDER
wh_start_full_disk full --window --scale 2
wh_key F12
wh_wait_for 20 grep -q 'cannot save the screenshot' "$WH_GAME_ERR" ||
  fail "no message for the failed save: $(cat "$WH_GAME_ERR")"
grep -q 'cannot save the screenshot in \.: writing: File too large' "$WH_GAME_ERR" ||
  fail "the message does not say why: $(cat "$WH_GAME_ERR")"
[[ -z $(ls -A "$WH_GAME_DIR") ]] || fail "the failed save left files: $(ls -A "$WH_GAME_DIR")"
kill -0 "$WH_GAME_PID" 2>/dev/null || fail "the failed save ended the game"
wh_key alt+F4
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "the game ended with status $WH_STATUS after a failed save"
wh_log "a failed save: '$(grep 'cannot save' "$WH_GAME_ERR")', no file left"
echo "window_screenshots: passed"
