"""What the benchmark scripts share: percentiles, a process's CPU time, waiting on a condition
with a deadline, and a private Xvfb with xdotool to drive windows in it."""
import os
import subprocess
import sys
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system seconds of `pid`, all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    k = (len(ordered) - 1) * p / 100
    lo = int(k)
    hi = min(lo + 1, len(ordered) - 1)
    return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo)


def wait_for(condition, seconds, what, name="bench"):
    """Polls `condition` until it holds; ends the script with `what` after `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.1)
    sys.exit(f"{name}: {what}")


def start_xvfb(workdir, name="bench"):
    """A private Xvfb at 1280x1024; returns it and the environment that reaches it."""
    display_file = os.path.join(workdir, "display")
    with open(display_file, "w") as out:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                                pass_fds=(out.fileno(),), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.getsize(display_file) > 0, 30, "Xvfb did not start", name)
    with open(display_file) as f:
        display = ":" + f.read().split()[0]
    env = dict(os.environ, DISPLAY=display)
    wait_for(lambda: subprocess.run(["xprop", "-root"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0, 30,
             "no X server", name)
    return xvfb, env


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout.strip()


def find_window(env, pid, title, name="bench"):
    found = []

    def look():
        found[:] = xdotool(env, "search", "--onlyvisible", "--pid", str(pid), "--name",
                           f"^{title}$").split()
        return bool(found)

    wait_for(look, 30, f"no {title} window", name)
    return found[0]
