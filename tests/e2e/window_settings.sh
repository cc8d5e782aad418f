#!/usr/bin/env bash
# The settings file in the window: its scale opens the window, a bad line is named on standard
# error and the game starts all the same, the command line wins (and turns off what the file
# turned on), --config names another file; a pipe in place of the file is one line. With no
# choice of front end and a display, the game opens the window. The game never writes a
# settings file.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$WH_DIR/config
settings=$XDG_CONFIG_HOME/walkerhunt/walkerhunt.conf
mkdir -p "$(dirname "$settings")"
printf '# kept between games\nnonsense = 1\nscale = 2\n' >"$settings"
# written_at FILE...: each file's time of change, size and contents, to compare.
written_at() { stat -c '%n %y %s' "$@"; md5sum "$@"; }

geometry_is() { [[ $(wh_geometry) == "$1" ]]; }
fullscreen() { xprop -id "$WH_WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
stop() {
  kill -TERM "$WH_GAME_PID"
  wh_wait_exit 20
  [[ $WH_STATUS == 0 ]] || fail "SIGTERM ended with status $WH_STATUS"
}

before=$(written_at "$settings")
wh_start_game file
wh_wait_for 20 geometry_is 640x480 || fail "scale = 2 gave $(wh_geometry)"
[[ $(cat "$WH_GAME_ERR") == "walkerhunt: $settings:2: unknown setting 'nonsense'" ]] ||
  fail "the bad line was not named alone: $(cat "$WH_GAME_ERR")"
stop
wh_log "no --window, a display: scale = 2 opened 640x480, the bad line named and skipped"

wh_start_game line --window --scale 3
wh_wait_for 20 geometry_is 960x720 || fail "--scale 3 over scale = 2 gave $(wh_geometry)"
stop
wh_log "the command line won"

printf 'fullscreen = yes\nscale = 1\n' >"$WH_DIR/other.conf"
before+=$(written_at "$WH_DIR/other.conf")
wh_start_game config --window --config "$WH_DIR/other.conf"
wh_wait_for 20 fullscreen || fail "fullscreen = yes did not start fullscreen"
[[ ! -s $WH_GAME_ERR ]] || fail "--config said: $(cat "$WH_GAME_ERR")"
wh_key F11
wh_wait_for 20 geometry_is 320x240 || fail "back from fullscreen at $(wh_geometry), not scale = 1"
stop
wh_log "--config read its file: fullscreen, F11 back to scale = 1"

# The command line turns off what the file turned on.
for off in --fullscreen=no --no-fullscreen; do
  wh_start_game "config$off" --window --config "$WH_DIR/other.conf" "$off"
  wh_wait_for 20 geometry_is 320x240 || fail "$off over fullscreen = yes gave $(wh_geometry)"
  ! fullscreen || fail "$off over fullscreen = yes started fullscreen"
  [[ ! -s $WH_GAME_ERR ]] || fail "$off said: $(cat "$WH_GAME_ERR")"
  stop
done
wh_log "--fullscreen=no and --no-fullscreen undid fullscreen = yes"
[[ $(written_at "$settings")$(written_at "$WH_DIR/other.conf") == "$before" ]] ||
  fail "the games wrote a settings file: $(written_at "$settings" "$WH_DIR/other.conf")"
wh_log "neither settings file was written"

# A pipe where the settings should be, in the usual place or named: never waited for, one
# line, and the game starts with no settings.
rm "$settings"
mkfifo "$settings" "$WH_DIR/fifo.conf"
for config in "$settings" "$WH_DIR/fifo.conf"; do
  arguments=(--window)
  [[ $config == "$settings" ]] || arguments+=(--config "$config")
  wh_start_game "fifo-$(basename "$config")" "${arguments[@]}"
  # No settings: the size that fits the desktop.
  wh_wait_for 20 geometry_is 1280x960 || fail "with $config a pipe, the window opened at $(wh_geometry)"
  [[ $(cat "$WH_GAME_ERR") == "walkerhunt: cannot read the settings $config: it is not a regular file" ]] ||
    fail "$config a pipe said: $(cat "$WH_GAME_ERR")"
  stop
done
wh_log "a pipe for settings, usual or named: one line, and the game started"
echo "window_settings: passed"
