"""What the benchmark scripts share: building the release program, percentiles, a process's CPU
time and peak memory, waiting on a condition with a deadline, a private Xvfb with xdotool to
drive windows in it, and private tmux servers."""
import os
import shutil
import subprocess
import sys
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def release_build(*targets):
    """Configures and builds `targets` in build/release, quietly."""
    subprocess.run(["cmake", "--preset", "release"], cwd=REPO, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", *targets], cwd=REPO,
                   check=True, stdout=subprocess.DEVNULL)


def release_path(*parts):
    return os.path.join(REPO, "build", "release", *parts)


def need_tools(name, *tools):
    """Ends the script, naming the first of `tools` that is not installed."""
    for tool in tools:
        if not shutil.which(tool):
            sys.exit(f"{name}: needs {tool} (scripts/deps test installs it)")


def cpu_seconds(pid):
    """User and system seconds of `pid`, all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def peak_rss_kb(pid):
    """The most resident memory `pid` has had (VmHWM), in KiB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    k = (len(ordered) - 1) * p / 100
    lo = int(k)
    hi = min(lo + 1, len(ordered) - 1)
    return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo)


def wait_for(condition, seconds, what, name="bench", poll=0.1):
    """Polls `condition` every `poll` seconds until it holds; ends the script with `what`
    after `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(poll)
    sys.exit(f"{name}: {what}")


def quit_with_esc(press, gone, seconds=20):
    """Esc leaves the battle for the end screen and Esc there quits; an Esc typed before the
    end screen shows is dropped, so Esc goes every half second until the game has gone.
    Whether it went within `seconds`."""
    end = time.monotonic() + seconds
    while not gone():
        if time.monotonic() > end:
            return False
        press()
        time.sleep(0.5)
    return True


def log_lines(path):
    """The lines of a frame log (WALKERHUNT_FRAME_LOG: "frame T", "show T", "key T POLL",
    "wait T", T on the monotonic clock), each split in its words; none if it is not written."""
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [line.split() for line in f]


def frame_stamps(path):
    """The times of a frame log's "frame T" lines."""
    return [float(e[1]) for e in log_lines(path) if len(e) >= 2 and e[0] == "frame"]


def start_window_game(program, env, workdir, log, *args):
    """walkerhunt in a 960x720 window on `env`'s display, its frames logged to `log`, silent."""
    game_env = dict(env, WALKERHUNT_FRAME_LOG=log, SDL_AUDIODRIVER="dummy")
    return subprocess.Popen([program, "--window", "--scale", "3", *args], env=game_env,
                            cwd=workdir, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def start_xvfb(workdir, name="bench"):
    """A private Xvfb at 1280x1024; returns it and the environment that reaches it."""
    display_file = os.path.join(workdir, "display")
    with open(display_file, "w") as out:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-noreset",
                                 # a key held 10 s repeats: a press that comes late to its
                                 # release on a loaded machine types one key, not several
                                 "-ardelay", "10000", "-arinterval", "40"],
                                pass_fds=(out.fileno(),), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.getsize(display_file) > 0, 30, "Xvfb did not start", name)
    with open(display_file) as f:
        display = ":" + f.read().split()[0]
    env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}  # X only
    env["DISPLAY"] = display
    wait_for(lambda: subprocess.run(["xprop", "-root"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0, 30,
             "no X server", name)
    return xvfb, env


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout.strip()


def find_window(env, pid, title, name="bench", poll=0.1):
    found = []

    def look():
        found[:] = xdotool(env, "search", "--onlyvisible", "--pid", str(pid), "--name",
                           f"^{title}$").split()
        return bool(found)

    wait_for(look, 30, f"no {title} window", name, poll)
    return found[0]


TMUX_CONF = ('set -g default-terminal "tmux-256color"\nset -sg escape-time 0\n'
             "set -g status off\nset -g remain-on-exit on\n")


def write_tmux_conf(workdir):
    """A tmux configuration for measuring: no status line, no Esc delay, a dead pane kept."""
    path = os.path.join(workdir, "tmux.conf")
    with open(path, "w") as f:
        f.write(TMUX_CONF)
    return path


def tmux(socket, *args, check=False):
    """Runs a command on the private tmux server `socket`, never one nested in the user's;
    returns its output, stripped."""
    env = {k: v for k, v in os.environ.items() if k != "TMUX"}
    return subprocess.run(["tmux", "-L", socket, *args], check=check, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()


def kill_tmux(socket):
    """Ends the server `socket` and removes the socket a killed server leaves behind."""
    path = tmux(socket, "display", "-p", "#{socket_path}")
    tmux(socket, "kill-server")
    if path:
        try:
            os.unlink(path)
        except FileNotFoundError:
            pass
