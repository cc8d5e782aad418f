#!/usr/bin/env bash
# Standard error on a terminal that has stopped taking output (Ctrl-S, a frozen link): F12's
# message cannot be written, and SIGTERM still ends the game at once, with status 0.
source "$(dirname "$0")/window_session.bash"
wh_start_x
export SDL_AUDIODRIVER=dummy
mkdir -p "$WH_DIR/stalled"
cd "$WH_DIR/stalled"
python3 - "$WH_BIN" <<'PY' || fail "the game did not end on SIGTERM with its standard error stalled"
import os, signal, subprocess, sys, termios, time
master, slave = os.openpty()
termios.tcflow(slave, termios.TCOOFF)  # the terminal takes no more output
game = subprocess.Popen([sys.argv[1], "--window", "--scale", "2"], stdin=subprocess.DEVNULL,
                        stdout=subprocess.DEVNULL, stderr=slave)
def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()
end = time.monotonic() + 30
while not (window := xdotool("search", "--all", "--onlyvisible", "--pid", str(game.pid), "--name", "^walkerhunt$")):
    if time.monotonic() > end or game.poll() is not None:
        sys.exit("no window")
    time.sleep(0.2)
while xdotool("getwindowfocus") != window[:1]:
    xdotool("windowactivate", window[0])
    if time.monotonic() > end:
        sys.exit("no focus")
    time.sleep(0.2)
xdotool("key", "F12")  # the message about the save waits for the terminal
# The picture saved, the game is at its message, which the terminal does not take.
saved = lambda: any(n.startswith("walkerhunt-") and n.endswith(".png") for n in os.listdir("."))
end = time.monotonic() + 30
while not saved():
    if time.monotonic() > end:
        sys.exit("F12 saved nothing")
    if game.poll() is not None:
        sys.exit(f"the game ended by itself, status {game.returncode}")
    time.sleep(0.1)
if game.poll() is not None:
    sys.exit(f"the game ended by itself, status {game.returncode}")
os.kill(game.pid, signal.SIGTERM)
# At once, not stuck in the write: a generous bound for a loaded machine, where a hung write
# would be stuck for ever.
try:
    status = game.wait(timeout=15)
except subprocess.TimeoutExpired:
    game.kill()
    sys.exit("still running 15 s after SIGTERM")
if status != 0:
    sys.exit(f"status {status}")
print("SIGTERM with standard error stalled: status 0")
PY
echo "window_stalled_stderr: passed"
