#!/usr/bin/env bash
# The headless command line end to end: script errors, an absurd speed, byte-identical
# replays and a screenshot.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"

# A malformed line is rejected before the run, with its number.
printf 'speed 1\nkey 3 space\nkey x space\n' >"$work/bad.script"
if "$game" --headless --script "$work/bad.script" >"$work/out" 2>"$work/err"; then
  failed "a malformed script was accepted"
fi
grep -q 'line 3' "$work/err" || failed "the error does not name line 3: $(cat "$work/err")"

# An absurd speed ends the run with error 6 and a non-zero exit.
printf 'speed 1e39\n' >"$work/absurd.script"
if "$game" --headless --script "$work/absurd.script" >"$work/out" 2>"$work/err"; then
  failed "speed 1e39 exited with 0"
fi
grep -q '^Error 6' "$work/out" "$work/err" || failed "speed 1e39 did not print Error 6"

# The same script twice gives the same trace, byte for byte.
cat >"$work/replay.script" <<'SCRIPT'
# a few shots and moves, then quit
clock 1234.5
key 10 space
key 12 left
key 40 space
key 55 up
key 90 esc
SCRIPT
"$game" --headless --script "$work/replay.script" --trace "$work/a.jsonl" \
  --screenshot 30:"$work/shot.png" || failed "the replay did not end cleanly"
"$game" --headless --script "$work/replay.script" --trace "$work/b.jsonl" ||
  failed "the second replay did not end cleanly"
cmp -s "$work/a.jsonl" "$work/b.jsonl" || failed "two runs of one script gave different traces"
[[ $(wc -l <"$work/a.jsonl") -eq 91 ]] || failed "expected 91 trace lines (start-up and 90 frames)"
tail -n 1 "$work/a.jsonl" | grep -q '"end":"esc"}$' || failed "the last frame does not end with esc"

# Headless runs read no settings: a settings file whose bad line would be named, and which
# binds fire and the end elsewhere, changes neither what is said nor the game.
mkdir -p "$work/config/walkerhunt"
printf 'nonsense = 1\nkey-fire = x\nkey-end = q\nkey-left = Right\n' >"$work/config/walkerhunt/walkerhunt.conf"
HOME=$work XDG_CONFIG_HOME=$work/config "$game" --headless --script "$work/replay.script" \
  --trace "$work/settings.jsonl" >"$work/out" 2>"$work/err" || failed "the replay beside settings did not end cleanly"
[[ ! -s $work/err && ! -s $work/out ]] || failed "a headless run read the settings: $(cat "$work/err")"
cmp -s "$work/a.jsonl" "$work/settings.jsonl" || failed "the settings file changed a headless run"

# A recording of a game replays as the same game.
"$game" --headless --script "$work/replay.script" --record "$work/recorded.script" ||
  failed "the recorded run did not end cleanly"
"$game" --headless --script "$work/recorded.script" --trace "$work/c.jsonl" ||
  failed "the recording did not replay"
cmp -s "$work/a.jsonl" "$work/c.jsonl" || failed "the recording replays as a different game"
head -n 1 "$work/recorded.script" | grep -q '^# walkerhunt recording 2;' || failed "the recording has no format line"
[[ $(tail -n 1 "$work/recorded.script") == "end esc kills 0 frames 90" ]] ||
  failed "the recording's end line is: $(tail -n 1 "$work/recorded.script")"

# A recording cut short is refused before anything starts: one line naming the file and its
# last line, status 2, no trace.
head -c -3 "$work/recorded.script" >"$work/cut.script"
lines=$(($(wc -l <"$work/cut.script") + 1))
set +e
"$game" --headless --script "$work/cut.script" --trace "$work/cut.jsonl" >"$work/out" 2>"$work/err"
status=$?
set -e
[[ $status == 2 ]] || failed "a cut recording gave status $status"
[[ $(cat "$work/err") == "walkerhunt: $work/cut.script: line $lines: the recording was cut short: it has no end line" ]] ||
  failed "a cut recording said: $(cat "$work/err")"
[[ ! -s $work/out && ! -e $work/cut.jsonl ]] || failed "a cut recording started a run"

# Out of memory reading a script of a million keys: the unexpected failure's status 3 and its
# reason in one line, no trace and no temporary file left (it was a crash's abort). The limit is
# the address space the program had started with, waiting for its script on a pipe, and 40 MB
# more: the million keys need more than that. (A sanitizer's shadow memory takes any limit.)
if ! grep -q __asan_init "$game"; then
  python3 -c "print('speed 1'); [print(f'key {p} left') for p in range(1, 1000001)]" >"$work/million.script"
  mkfifo "$work/never"
  "$game" --headless --script "$work/never" >/dev/null 2>&1 &
  waiting=$!
  wh_wait_for 30 grep -q '^VmSize' "/proc/$waiting/status" || failed "no address space read"
  started_kb=$(awk '/^VmSize/ { print $2 }' "/proc/$waiting/status")
  kill "$waiting"
  wait "$waiting" || true
  mkdir "$work/oom"
  set +e
  (ulimit -v $((started_kb + 40000)) &&
    "$game" --headless --script "$work/million.script" --trace "$work/oom/t.jsonl" >"$work/out" 2>"$work/err")
  status=$?
  set -e
  [[ $status == 3 ]] || failed "out of memory gave status $status: $(head -c 300 "$work/err")"
  [[ $(cat "$work/err") == "walkerhunt: out of memory" ]] || failed "out of memory said: $(head -c 300 "$work/err")"
  [[ -z $(ls -A "$work/oom") ]] || failed "out of memory left $(ls -A "$work/oom")"
fi

# The screenshot is a 320x200 PNG.
python3 - "$work/shot.png" <<'PY' || failed "the screenshot is not a 320x200 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (320, 200), (width, height)
PY

# A clip of the replay's polls 20 to 60 is an animated GIF of 41 pictures at 640x400, 5
# hundredths of a second each at speed 1, that loops; it is written whole, over an old file.
echo old >"$work/clip.gif"
"$game" --headless --script "$work/replay.script" --clip 20-60:"$work/clip.gif" ||
  failed "the replay with a clip did not end cleanly"
frames=$(identify -format '%W×%H %T\n' "$work/clip.gif" | sort | uniq -c | tr -s ' ')
[[ $frames == " 41 640×400 5" ]] || failed "the clip's pictures are not 41 of 640x400 for 5 cs: $frames"
grep -q 'NETSCAPE2.0' "$work/clip.gif" || failed "the clip does not loop"
# A clip whose polls the run never reaches is lost, said in one line, and leaves no file; a clip
# that runs past the end ends with the game's last picture.
status=0
"$game" --headless --script "$work/replay.script" --clip 200-300:"$work/never.gif" \
  --clip 80-500:"$work/end.gif" 2>"$work/err" || status=$?
[[ $status == 4 ]] || failed "a clip after the end gave status $status"
[[ $(cat "$work/err") == "walkerhunt: no clip $work/never.gif: the run ended before poll 200" ]] ||
  failed "a clip after the end said: $(cat "$work/err")"
[[ ! -e $work/never.gif ]] || failed "a clip after the end left a file"
[[ $(identify "$work/end.gif" | wc -l) == 11 ]] || failed "the clip to the end has not polls 80 to 90"

# The example in the repository plays to its end.
here=$(cd "$(dirname "$0")/../.." && pwd)
"$game" --headless --script "$here/examples/demo.script" --trace "$work/demo.jsonl" ||
  failed "examples/demo.script did not play to its end"

wh_checks_end
echo "headless_cli: all checks passed"
