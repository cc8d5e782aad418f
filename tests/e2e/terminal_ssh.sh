#!/usr/bin/env bash
# Over SSH to 127.0.0.1 the game arrives as it does in the pane itself: the prompt and the
# answer, the first frames in braille, Esc and the end screen's Esc ending it with status 0
# (ssh's own) and the terminal as it was.
source "$(dirname "$0")/tmux_harness.bash" "$1"
source "$(dirname "$0")/sshd.bash"
trap 'stop_sshd; cleanup' EXIT
# What ssh and sshd said goes with any failure, before the pane.
show_ssh() {
  [[ -s $WORK/ssh.err ]] && { echo "--- ssh said" >&2; cat "$WORK/ssh.err" >&2; }
  [[ -s $WORK/ssh/sshd.log ]] && { echo "--- sshd said" >&2; cat "$WORK/ssh/sshd.log" >&2; }
  return 0
}
WH_ON_FAIL=(show_ssh "${WH_ON_FAIL[@]}")
start_sshd "$WORK/ssh"

# The far side gets only what ssh sends: the remote script keeps the tester's own settings
# and kept games out, as the pane's tests do.
cat >"$WORK/remote.sh" <<SH
export XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME"
exec "$WH" --terminal --record "$WORK/record"
SH
cat >"$WORK/local.sh" <<SH
ulimit -c 0
trap : INT QUIT
# tmux tells the game beside it that it takes 24-bit colour by TMUX, which stays behind; over
# SSH that is COLORTERM's part, sent along as the locale is.
export COLORTERM=truecolor
echo wh-marker-before
stty -a > "$WORK/stty-before"
$(via_ssh "$WORK/ssh") sh "$WORK/remote.sh" 2>"$WORK/ssh.err"
echo \$? > "$WORK/status"
stty -a > "$WORK/stty-after"
echo wh-marker-after
sleep 600
SH
start_pane 160 50 "sh $WORK/local.sh"
wait_for "the speed prompt over ssh" pane_check prompt
tmx send-keys 0.25
wait_for "the typed answer" pane_check answer 4
tmx send-keys Enter
wait_for "the first frames" pane_check play
leave_game
expect_restored 0
[[ ! -s $WORK/ssh.err ]] || fail "ssh complained"
grep -q ' esc$' "$WORK/record" || fail "the game did not take Esc"
echo "terminal_ssh: ok"
