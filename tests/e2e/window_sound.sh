#!/usr/bin/env bash
# Sound through SDL's disk audio driver: each strike on an idle craft leaves a 100 Hz click in
# the captured samples, the last one included when the game ends; --mute opens no device.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=disk

# An idle craft at speed 1: the walker's bolts strike every 61 frames until the shield is
# gone and the craft breaks up, which ends the game by itself.
export SDL_DISKAUDIOFILE="$WH_DIR/sound.raw"
wh_start_game sound --window --scale 1
xdotool type --delay 80 "1"
wh_key Return
wh_wait_for 90 sh -c "$WH_PIXELS click '$SDL_DISKAUDIOFILE' >/dev/null 2>&1" ||
  $WH_PIXELS click "$SDL_DISKAUDIOFILE" || fail "a strike made no click"
wh_log "a strike clicked: $($WH_PIXELS click "$SDL_DISKAUDIOFILE")"
wh_end_screen "Your craft was destroyed" 0
wh_key Escape
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Esc after the break-up ended the game with status $WH_STATUS"
clicks=$($WH_PIXELS click "$SDL_DISKAUDIOFILE" | cut -d' ' -f1)
((clicks >= 4)) || fail "only $clicks clicks for the four strikes that wear the shield down"
wh_log "the game ended by its break-up after $clicks clicks, the last one heard"

# Muted, at half speed: play until a strike has cost shield, then Esc; not a sample of sound.
export SDL_DISKAUDIOFILE="$WH_DIR/mute.raw"
wh_start_game mute --window --scale 1 --mute
xdotool type --delay 80 "0.5"
wh_key Return
struck() {
  local shot end
  # A game that ended by itself has lost its whole shield.
  if ! shot=$(wh_f12); then kill -0 "$WH_GAME_PID" 2>/dev/null && fail "F12 saved nothing"; return 0; fi
  end=$($WH_PIXELS shield "$shot") || fail "no shield gauge"
  ((end < 90))  # a strike costs 25
}
wh_wait_for 90 struck || fail "no strike on the muted craft"
wh_leave 20
[[ $WH_STATUS == 0 ]] || fail "Esc ended the muted game with status $WH_STATUS"
# No device opened at all: SDL's disk driver makes its file when a device opens.
[[ ! -e $SDL_DISKAUDIOFILE ]] || fail "--mute opened a sound device: $(wc -c <"$SDL_DISKAUDIOFILE") bytes written"
wh_log "muted: a strike, and no sound device opened"
# No sound device: ALSA with a configuration that names none, which makes ALSA itself complain.
# The game says so in its one line, ALSA adds none of its own, and the game plays on.
: >"$WH_DIR/no-card.conf"
export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$WH_DIR/no-card.conf"
wh_start_game nocard --window --scale 1
wh_wait_for 20 grep -q 'no sound' "$WH_GAME_ERR" || fail "no line says there is no sound"
xdotool type --delay 80 "1"
wh_key Return ctrl+q
wh_wait_exit 20
[[ $WH_STATUS == 0 ]] || fail "Ctrl+Q ended the game without sound with status $WH_STATUS"
[[ $(wc -l <"$WH_GAME_ERR") -eq 1 ]] && grep -q '^walkerhunt: no sound: ' "$WH_GAME_ERR" ||
  fail "with no sound device standard error held: $(cat "$WH_GAME_ERR")"
wh_log "no sound device: $(cat "$WH_GAME_ERR")"
echo "window_sound: passed"
