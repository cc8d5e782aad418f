#!/usr/bin/env bash
# Outputs where a hostile user points them: symbolic links, names of open descriptors, pipes
# and terminals, read-only and other users' files, a 250-byte name, failing writes and renames,
# closed standard streams. Each case asserts the exit status, the lines on standard error and
# the files left behind (no temporary file, a link still a link, the content where it belongs).
#
# As root the cases run in a private mount namespace with a /dev of their own, so that a
# program that replaced /dev/stdout could never damage the machine's; the cases for an
# ordinary user run as `nobody` on a copy of the program that user may run.
set -euo pipefail
game=$(realpath "$1")
script_path=$(realpath "$0")
source "$(dirname "$script_path")/../support/checks.bash"

if [[ $(id -u) -eq 0 && -z ${WH_OUTPUTS_NAMESPACE:-} ]]; then
  if unshare -m true 2>/dev/null; then
    exec env WH_OUTPUTS_NAMESPACE=1 unshare -m --propagation private bash "$script_path" "$game"
  fi
  echo "(no private mount namespace here: the root cases that name /dev/stdout are skipped)"
  skip_dev_stdout=1
fi

work=$(mktemp -d)
chmod 755 "$work"
dev=""
cleanup() {
  # The namespace's /dev is a tmpfs of its own: unmounted, nothing of the machine's is in it.
  if [[ -n $dev ]]; then
    umount -R -l /dev 2>/dev/null || true
    umount -R -l "$dev" && rmdir "$dev"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

if [[ -n ${WH_OUTPUTS_NAMESPACE:-} ]]; then
  # A /dev of this namespace's own: the standard names as links, the devices the cases use.
  dev=$(mktemp -d)
  mount -t tmpfs -o size=64k,mode=755 walkerhunt-dev "$dev"
  mkdir "$dev/pts"
  ln -s /proc/self/fd "$dev/fd"
  ln -s /proc/self/fd/0 "$dev/stdin"
  ln -s /proc/self/fd/1 "$dev/stdout"
  ln -s /proc/self/fd/2 "$dev/stderr"
  for device in null full zero urandom random tty; do
    touch "$dev/$device"
    mount --bind "/dev/$device" "$dev/$device"
  done
  # Terminals of its own too, as a container has.
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$dev/pts" && ln -s pts/ptmx "$dev/ptmx"
  mount --rbind "$dev" /dev
fi

printf 'speed 1\nkey 5 left\nkey 9 space\nkey 15 right\nkey 20 left\npolls 100\n' >play.script
"$game" --headless --script play.script --trace ref.jsonl --record ref.script

# run_case NAME STATUS MESSAGE COMMAND [CHECK]: COMMAND (a shell line, in the work folder) exits
# with STATUS; its standard error, lines joined by " | ", matches MESSAGE (grep -E; empty: says
# nothing); CHECK (a shell condition) holds afterwards; no temporary file is left anywhere.
run_case() {
  local name=$1 want=$2 message=$3 command=$4 check=${5:-true} status=0 said
  bash -c "$command" </dev/null 2>err || status=$?
  said=$(sed -e ':a' -e 'N' -e '$!ba' -e 's/\n/ | /g' err)
  [[ $status -eq $want ]] || failed "$name: exited with $status, not $want: $said"
  if [[ -z $message ]]; then
    [[ -z $said ]] || failed "$name: said $said"
  else
    grep -qE -- "$message" <<<"$said" || failed "$name: said '$said'"
  fi
  bash -c "$check" || failed "$name: afterwards not: $check"
  local leftover
  leftover=$(find "$work" -name '.*.??????' | head -n 1)
  [[ -z $leftover ]] || failed "$name: left the temporary file $leftover"
  [[ ! -e /dev/stdout || -L /dev/stdout ]] || failed "$name: /dev/stdout is no longer a link"
  rm -f err
}

wh="'$game' --headless --script play.script"
# A sanitized build makes system calls of its own and needs /proc: the cases that count system
# calls or hide /proc are left to the plain build.
sanitized=""
# (All of ldd's list is read: under pipefail, grep -q leaving early could kill ldd with SIGPIPE
# and make a sanitized build look plain.)
if ldd "$game" 2>/dev/null | grep -E 'lib(a|ub|t)san' >/dev/null; then sanitized=1; fi
long=$(printf 'n%.0s' {1..245}).jsonl

# A symbolic link is followed: the real file is replaced, beside itself, and the link stays.
mkdir real
printf 'old\n' >real/t.jsonl
ln -s real/t.jsonl link.jsonl
ln -s real/new.jsonl dangling.jsonl
run_case "a link to a file" 0 "" "$wh --trace link.jsonl" \
  '[[ -L link.jsonl ]] && cmp -s real/t.jsonl ref.jsonl'
run_case "a link to a free name" 0 "" "$wh --trace dangling.jsonl" \
  '[[ -L dangling.jsonl ]] && cmp -s real/new.jsonl ref.jsonl'
run_case "a 250-byte name" 0 "" "$wh --trace $long" "cmp -s $long ref.jsonl"

# A killed run leaves nothing: its outputs have no name until they are put in place. The run
# waits at poll 50 for a reader of its screenshot's pipe, the trace and recording half written.
mkfifo shot.fifo
"$game" --headless --script play.script --trace killed.jsonl --record killed.script \
  --screenshot 50:shot.fifo &
pid=$!
half_written() { [[ $(ls -l /proc/$pid/fd 2>/dev/null | grep -c '(deleted)') -ge 2 ]]; }
wh_wait_for 30 half_written || true
kill -KILL $pid
wait $pid 2>/dev/null || true
leftover=$(ls -A | grep -E 'killed|^\.' || true)
[[ -z $leftover ]] || failed "a killed run left $leftover"
rm shot.fifo

# Without /proc the unnamed temporary file cannot be named: a named one, as short as it must
# be, and gone when the run is.
if [[ -n ${WH_OUTPUTS_NAMESPACE:-} && -z $sanitized ]]; then
  run_case "no /proc: a 250-byte name through a link" 0 "" \
    "ln -s $long long-link && unshare -m bash -c \"mount -t tmpfs none /proc && $wh --trace long-link\"" \
    "cmp -s $long ref.jsonl && [[ -L long-link ]]"
  rm -f "$long" long-link
fi

# A name that stands for a descriptor is written through it, whatever it holds.
if [[ -z ${skip_dev_stdout:-} ]]; then
  ln -s /dev/stdout out-link
  run_case "/dev/stdout to a file" 0 "" "$wh --trace /dev/stdout >o" 'cmp -s o ref.jsonl'
  run_case "/dev/stdout appended" 0 "" "echo before >o; $wh --trace /dev/stdout >>o" \
    'cmp -s o <(echo before; cat ref.jsonl)'
  run_case "/dev/stdout to a pipe" 0 "" "$wh --record /dev/stdout | cat >o" 'cmp -s o ref.script'
  run_case "/dev/stderr" 0 "" "$wh --trace /dev/stderr 2>o" 'cmp -s o ref.jsonl'
  run_case "/dev/fd/1" 0 "" "$wh --trace /dev/fd/1 >o" 'cmp -s o ref.jsonl'
  run_case "/proc/self/fd/1" 0 "" "$wh --trace /proc/self/fd/1 >o" 'cmp -s o ref.jsonl'
  run_case "/dev/fd/7" 0 "" "$wh --trace /dev/fd/7 7>o" 'cmp -s o ref.jsonl'
  run_case "a link to /dev/stdout" 0 "" "$wh --trace out-link >o" 'cmp -s o ref.jsonl && [[ -L out-link ]]'
  if wh_can script bsdutils "the terminal case"; then
    run_case "/dev/stdout to a terminal" 0 "" \
      "script -qec \"$wh --record /dev/stdout\" /dev/null >o" 'cmp -s <(tr -d "\r" <o) ref.script'
  fi
fi
run_case "a descriptor open for reading" 2 \
  '^walkerhunt: cannot write the trace /dev/fd/7: no descriptor open for writing$' \
  "$wh --trace /dev/fd/7 7<play.script"
run_case "a closed descriptor" 2 \
  '^walkerhunt: cannot write the trace /proc/self/fd/7: no descriptor open for writing$' \
  "$wh --trace /proc/self/fd/7 7>&-"

# A closed standard error is /dev/null to the program: the messages never reach the recording.
run_case "standard error closed" 4 "" "$wh --record r.script --screenshot 80:/dev/full 2>&-" \
  'cmp -s r.script ref.script'

# --help and --version that cannot be printed say so.
run_case "--help to /dev/full" 1 '^walkerhunt: write error: No space left on device$' \
  "'$game' --help >/dev/full"
run_case "--version to /dev/full" 1 '^walkerhunt: write error: No space left on device$' \
  "'$game' --version >/dev/full"

# Screenshots: one line for each lost picture, true to what happened, and no picture of a
# frame the run never finished.
run_case "a screenshot to /dev/full" 4 \
  '^walkerhunt: cannot write the screenshot /dev/full: No space left on device$' \
  "$wh --screenshot 80:/dev/full --trace t.jsonl" 'cmp -s t.jsonl ref.jsonl'
rm -f t.jsonl r.script

# strace changes the system's answers where nothing else can.
if [[ -n $sanitized ]]; then
  echo "(a sanitized build: the injected failures are left to the plain build)"
elif wh_can strace strace "the injected failures" && strace -o /dev/null true 2>/dev/null; then
  inject="strace -f -o /dev/null -e trace=write,rename"
  run_case "a write that takes nothing" 4 \
    '^walkerhunt: cannot write the trace t.jsonl: Input/output error$' \
    "$inject -e inject=write:retval=0:when=1 $wh --trace t.jsonl" '[[ ! -e t.jsonl ]]'
  run_case "a rename across devices" 4 \
    '^walkerhunt: cannot write the screenshot s.png: Invalid cross-device link$' \
    "$inject -e inject=rename:error=EXDEV:when=1 $wh --screenshot 80:s.png" '[[ ! -e s.png ]]'
  # The recording's seventh line (key 15) fails: the run stops in poll 15.
  run_case "a recording lost in poll 15" 4 \
    '^walkerhunt: cannot write the recording r.script: No space left on device | walkerhunt: no screenshot a.png: the run stopped in poll 15 before its picture was finished | walkerhunt: no screenshot out.png: the run ended before poll 80$' \
    "$inject -e inject=write:error=ENOSPC:when=7 $wh --record r.script --screenshot 9:b.png --screenshot 15:a.png --screenshot 80:out.png" \
    '[[ -s b.png && ! -e a.png && ! -e out.png && ! -e r.script ]]'
elif [[ ${CI:-} == true ]]; then
  failed "strace cannot trace here: $(strace -o /dev/null true 2>&1 | head -1)"
else
  echo "SKIP: the injected failures: strace cannot trace here"
fi

# A read-only file: root may write it, as the shell's > may, and it keeps its mode.
if [[ $(id -u) -eq 0 ]]; then
  printf 'old\n' >ro.jsonl
  chmod 444 ro.jsonl
  run_case "a read-only file, as root" 0 "" "$wh --trace ro.jsonl" \
    'cmp -s ro.jsonl ref.jsonl && [[ $(stat -c %a ro.jsonl) == 444 ]]'
fi

# The cases for an ordinary user, as nobody, in a folder of its own.
if [[ $(id -u) -eq 0 ]] && wh_can setpriv util-linux "the cases for another user"; then
  mkdir bin user sticky
  cp "$game" bin/walkerhunt
  chmod 755 bin bin/walkerhunt
  cp play.script ref.jsonl ref.script user/
  chown -R 65534:65534 user
  chmod 1777 sticky
  printf 'root 644\n' >sticky/closed.jsonl
  printf 'root 666\n' >sticky/open.jsonl
  chmod 644 sticky/closed.jsonl
  chmod 666 sticky/open.jsonl
  setpriv --reuid=65534 --regid=65534 --clear-groups -- bash -c "cd user && printf 'old\n' >ro.jsonl && chmod 444 ro.jsonl"
  as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups -- bash -c"
  nwh="cd user && ../bin/walkerhunt --headless --script play.script"
  run_case "nobody: /dev/stdout to a file" 0 "" "$as_nobody \"$nwh --trace /dev/stdout >o\"" \
    'cmp -s user/o user/ref.jsonl'
  run_case "nobody: /proc/self/fd/1 to a file" 0 "" "$as_nobody \"$nwh --trace /proc/self/fd/1 >o\"" \
    'cmp -s user/o user/ref.jsonl'
  run_case "nobody: a read-only file" 2 '^walkerhunt: cannot write the trace ro.jsonl: Permission denied$' \
    "$as_nobody \"$nwh --trace ro.jsonl\"" '[[ $(cat user/ro.jsonl) == old ]]'
  run_case "nobody: root's file in a sticky folder" 2 \
    '^walkerhunt: cannot write the recording ../sticky/closed.jsonl: Permission denied$' \
    "$as_nobody \"$nwh --record ../sticky/closed.jsonl\"" '[[ $(cat sticky/closed.jsonl) == "root 644" ]]'
  run_case "nobody: root's writable file in a sticky folder" 2 \
    "^walkerhunt: cannot write the recording ../sticky/open.jsonl: another user's file in a sticky folder$" \
    "$as_nobody \"$nwh --record ../sticky/open.jsonl\"" '[[ $(cat sticky/open.jsonl) == "root 666" ]]'
  run_case "nobody: a screenshot in a sticky folder" 2 \
    "^walkerhunt: cannot write the screenshot of poll 80 ../sticky/open.jsonl: another user's file in a sticky folder$" \
    "$as_nobody \"$nwh --screenshot 80:../sticky/open.jsonl\""
  run_case "nobody: its own file in a sticky folder" 0 "" \
    "$as_nobody \"$nwh --trace ../sticky/mine.jsonl\"" 'cmp -s sticky/mine.jsonl ref.jsonl'
else
  echo "(not root: the cases for another user are skipped)"
fi

wh_checks_end
echo "outputs_hostile: all checks passed"
