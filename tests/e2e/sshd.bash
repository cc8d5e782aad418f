# Sourced by the tests that play over SSH: a private sshd on 127.0.0.1 for this user alone,
# with its own configuration, host key and client key in a folder of the test's, on a free
# port of its own. The caller stops it on every way out (stop_sshd in its EXIT trap).
#   start_sshd DIR   starts it, setting SSH_PORT; without sshd or ssh the test is skipped
#                    (outside CI: in CI that fails)
#   via_ssh DIR      the words, for a script, that run a command over ssh -t on it; the
#                    locale and COLORTERM go along, as Debian's ssh sends the locale
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
SSHD_PID=""

start_sshd() {
  local dir=$1 sshd=/usr/sbin/sshd
  wh_need /usr/sbin/sshd openssh-server
  wh_need ssh openssh-client
  wh_need ssh-keygen openssh-client
  wh_need ssh-keyscan openssh-client
  mkdir -p "$dir"
  ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key" || return 1
  ssh-keygen -q -t ed25519 -N '' -f "$dir/user_key" || return 1
  cp "$dir/user_key.pub" "$dir/authorized_keys"
  # As root sshd separates privileges into this folder, which the package makes at boot.
  if [[ $(id -u) -eq 0 && ! -d /run/sshd ]]; then mkdir -p -m 0755 /run/sshd; fi
  local attempt
  for attempt in $(seq 1 20); do
    SSH_PORT=$((20000 + RANDOM % 40000))
    cat >"$dir/sshd_config" <<CONF
Port $SSH_PORT
ListenAddress 127.0.0.1
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile $dir/authorized_keys
AuthenticationMethods publickey
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
PrintMotd no
PrintLastLog no
Banner none
LogLevel ERROR
AcceptEnv LANG LC_* COLORTERM
CONF
    : >"$dir/sshd.log"
    "$sshd" -D -e -f "$dir/sshd_config" 2>"$dir/sshd.log" </dev/null &
    SSHD_PID=$!
    # Listening once a client gets the server's greeting; a taken port ends sshd at once.
    listening() { ssh-keyscan -T 2 -p "$SSH_PORT" 127.0.0.1 >/dev/null 2>&1; }
    ended_or_listening() { ! kill -0 "$SSHD_PID" 2>/dev/null || listening; }
    wh_wait_for 10 ended_or_listening && kill -0 "$SSHD_PID" 2>/dev/null && return 0
    stop_sshd
  done
  fail "sshd did not start: $(tail -3 "$dir/sshd.log")"
}

# The processes under sshd: its sessions and what they run (the game, when a test fails
# in play).
sshd_descendants() {
  ps -e -o pid=,ppid= | awk -v root="$SSHD_PID" '
    { parent[$1] = $2 }
    END { for (p in parent) for (q = parent[p]; q != ""; q = parent[q]) if (q == root) { print p; break } }'
}

# Stops sshd and its sessions, and waits for what they ran to end: a game cut off by its
# link still writes its files, and the test's folder goes next.
stop_sshd() {
  [[ -n $SSHD_PID ]] || return 0
  local left
  left=$(sshd_descendants)
  kill "$SSHD_PID" $left 2>/dev/null || true
  wait "$SSHD_PID" 2>/dev/null || true
  all_gone() {
    local pid
    for pid in $left; do kill -0 "$pid" 2>/dev/null && return 1; done
    return 0
  }
  wh_wait_for 10 all_gone || true
  SSHD_PID=""
}

via_ssh() {
  local dir=$1
  echo "ssh -t -p $SSH_PORT -i $dir/user_key -o StrictHostKeyChecking=no" \
    "-o UserKnownHostsFile=/dev/null -o LogLevel=ERROR -o BatchMode=yes" \
    "-o IdentitiesOnly=yes -F /dev/null -o SendEnv=LANG '-o SendEnv=LC_*'" \
    "-o SendEnv=COLORTERM 127.0.0.1"
}
