#!/usr/bin/env bash
# The run's files under hostile conditions: every failed output, refused input and conflicting
# pair ends with one clear line and its exit status, and leaves no truncated file under a final
# name and every existing file untouched.
set -euo pipefail
game=$1
work=$(mktemp -d)
mounted=""
cleanup() {
  [[ -z $mounted ]] || umount "$mounted" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/checks.bash"
cd "$work"

printf 'speed 1\nkey 5 left\nkey 9 space\npolls 40\n' >play.script
printf 'a file that must survive\n' >keep.txt
sum() { md5sum "$@" | md5sum; }
before=$(sum play.script keep.txt)

# expect STATUS MESSAGE COMMAND...: the exit status, one line on standard error matching
# MESSAGE (grep -E), the script and the kept file untouched, no temporary file left.
expect() {
  local want=$1 message=$2 status=0
  shift 2
  "$game" "$@" </dev/null >out 2>err || status=$?
  [[ $status -eq $want ]] || failed "'$*' exited with $status, not $want: $(cat err)"
  grep -qE -- "$message" err || failed "'$*' said: $(cat err)"
  [[ $(grep -c . err) -eq 1 ]] || failed "'$*' said more than one line: $(cat err)"
  [[ $(sum play.script keep.txt) == "$before" ]] || failed "'$*' changed an existing file"
  leftover=$(find . -name '.*.??????' | head -n 1)
  [[ -z $leftover ]] || failed "'$*' left the temporary file $leftover"
  rm -f out err
}

# Outputs that cannot be written: the message names the file and why; exit status 4 when the
# run had started, 2 when it could not begin.
expect 4 '^walkerhunt: cannot write the trace /dev/full: No space left on device$' \
  --headless --script play.script --trace /dev/full
expect 2 '^walkerhunt: cannot (create|write) the trace /proc/version: ' \
  --headless --script play.script --trace /proc/version
# The trace opened first leaves no temporary file when the recording cannot be made.
expect 2 '^walkerhunt: cannot (create|write) the recording /proc/version: ' \
  --headless --script play.script --trace new.jsonl --record /proc/version
expect 2 '^walkerhunt: cannot write the screenshot of poll 3 missing/dir/s.png: no folder missing/dir$' \
  --headless --script play.script --screenshot 3:missing/dir/s.png
expect 4 '^walkerhunt: no screenshot late.png: the run ended before poll 1000$' \
  --headless --script play.script --screenshot 1000:late.png
[[ ! -e late.png ]] || failed "a screenshot never reached left late.png"

# No two of the script, the trace, the recording and the screenshots may be one file.
expect 2 'the script play.script and the trace play.script are the same file' \
  --headless --script play.script --trace play.script
expect 2 'the script play.script and the screenshot of poll 3 \./play.script are the same file' \
  --headless --script play.script --screenshot 3:./play.script
expect 2 'the trace keep.txt and the recording keep.txt are the same file' \
  --headless --script play.script --trace keep.txt --record keep.txt
expect 2 'the trace new.jsonl and the screenshot of poll 3 new.jsonl are the same file' \
  --headless --script play.script --trace new.jsonl --screenshot 3:new.jsonl
[[ ! -e new.jsonl ]] || failed "a refused run created new.jsonl"

# A run that cannot start leaves an existing output as it was.
expect 1 '^Error 5 in setGraphicsMode' --terminal --record keep.txt

# A full disk: the trace is lost, not truncated under its name; the recording keeps what it
# wrote. Needs a small tmpfs (root); the other cases run without it.
if mkdir full && mount -t tmpfs -o size=64k tmpfs full 2>/dev/null; then
  mounted=$work/full
  printf 'speed 1\npolls 2000\n' >long.script
  status=0
  "$game" --headless --script long.script --trace full/t.jsonl 2>err || status=$?
  [[ $status -eq 4 ]] || failed "a full disk exited with $status"
  grep -qx 'walkerhunt: cannot write the trace full/t.jsonl: No space left on device' err ||
    failed "a full disk said: $(cat err)"
  [[ -z $(ls -A full) ]] || failed "a full disk left $(ls -A full)"
else
  echo "(no tmpfs here: the full-disk case is left to /dev/full)"
fi

# A reader that closes the pipe early: a write error, not a silent death by SIGPIPE.
printf 'speed 1\npolls 3000\n' >long.script
status=$( ("$game" --headless --script long.script --trace /dev/stdout 2>err; echo $? >status) | head -c 100 >/dev/null; cat status)
[[ $status -eq 4 ]] || failed "a closed pipe exited with $status"
grep -qx 'walkerhunt: cannot write the trace /dev/stdout: Broken pipe' err || failed "a closed pipe said: $(cat err)"

# Scripts that cannot be read are refused, never played as an empty script.
mkdir folder
expect 2 '^walkerhunt: cannot read the script folder: it is a folder$' --headless --script folder
expect 2 '^walkerhunt: cannot read the script /proc/self/mem: Input/output error$' \
  --headless --script /proc/self/mem
expect 2 '^walkerhunt: cannot read the script /dev/zero: it is larger than 16 MiB$' \
  --headless --script /dev/zero
head -c 5000 /dev/zero | tr '\0' 'x' | sed 's/^/speed /' >long-line.script
expect 2 '^walkerhunt: long-line.script: line 1: a line longer than 4096 characters$' \
  --headless --script long-line.script

# A recording to watch is checked as a script is, before any window or terminal opens.
expect 2 '^walkerhunt: cannot read the script folder: it is a folder$' --replay folder
expect 2 '^walkerhunt: long-line.script: line 1: a line longer than 4096 characters$' \
  --replay long-line.script

# CR, LF and CRLF end lines alike: the same game.
"$game" --headless --script play.script --trace lf.jsonl
tr '\n' '\r' <play.script >cr.script
"$game" --headless --script cr.script --trace cr.jsonl || failed "a CR script did not play"
cmp -s lf.jsonl cr.jsonl || failed "a script with CR line ends plays another game"

# A recording of a run cut short by its poll limit replays to the same end.
"$game" --headless --script play.script --record again.script
grep -qx 'polls 40' again.script || failed "the recording has no polls line: $(cat again.script)"
"$game" --headless --script again.script --trace again.jsonl || failed "the recording did not replay"
cmp -s lf.jsonl again.jsonl || failed "the recording replays as another game"

wh_checks_end
echo "run_files: all checks passed"
