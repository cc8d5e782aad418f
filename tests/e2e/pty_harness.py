#!/usr/bin/env python3
"""The game on a pseudo-terminal of its own, for the ways out that tmux cannot show.

    pty_harness.py stalled PROGRAM   each way out with the terminal's output stalled
    pty_harness.py dumb PROGRAM      terminals that cannot show the picture
    pty_harness.py silent PROGRAM    a terminal that never answers the game's questions
    pty_harness.py described PROGRAM what the terminfo entry says, not the name, decides
    pty_harness.py stalled PROGRAM --graphics sixel
                                     the same ways out with the picture in sixel
    pty_harness.py lying PROGRAM     terminals that answer with sizes no terminal has
    pty_harness.py late PROGRAM      answers that come late in play, in parts
    pty_harness.py frozen PROGRAM [--graphics sixel|kitty]
                                     a frozen link holds nothing up: the game plays on
    pty_harness.py enlarged PROGRAM  sixel in a window too small for it: braille until the
                                     window is enlarged
    pty_harness.py unclaimed PROGRAM --graphics kitty where the terminal does not claim it

"Stalled" is a frozen link: once the game plays, nobody reads the terminal's master side,
so the game's writes find no room. Each case asserts the exit status, how soon the game ends
after the signal, the terminal modes it leaves, and that no process of it is left.
"""
import contextlib
import fcntl
import os
import re
import resource
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

SLOW = float(os.environ.get("WH_TEST_TIMEOUT", "30"))  # seconds for anything to happen
# The longest a signal may take to end the game; its restore waits a quarter of a second.
SIGNAL_END = 2.0
BRAILLE = b"\xe2\xa0"  # the first bytes of the braille patterns the picture is drawn with
SIXEL = b"\x1bP0;1;0q"  # the start of a sixel image
KITTY = b"\x1b_Ga=T"  # the start of a kitty image
QUERIES_END = b"\x1b[c"  # the last of the game's questions at start-up: device attributes
DA_SIXEL = b"\x1b[?63;1;2;4;6;9;15;22c"  # a VT320's device attributes, with sixel (4)
DA_PLAIN = b"\x1b[?62;22c"
KITTY_OK = b"\x1b_Gi=31;OK\x1b\\"  # kitty's answer to the game's query
LEAVE = b"\x1b[?1049l"  # the alternate screen left: the last of the way out
SANITIZER = re.compile(rb"runtime error|AddressSanitizer|LeakSanitizer|terminate called")
# The longest the game may wait at start-up for answers that never come, with some slack.
PROBE_WAIT = 1.0 + 2.0


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Game:
    """The program on a fresh pty, as the session leader with the pty as its terminal."""

    def __init__(self, program, args, env, pixels=(0, 0)):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, *pixels))
        self.modes_before = termios.tcgetattr(self.slave)
        self.output = bytearray()

        def become_terminal_owner():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # a crash leaves no core

        self.process = subprocess.Popen(
            [program, *args], stdin=self.slave, stdout=self.slave, stderr=self.slave,
            env=env, preexec_fn=become_terminal_owner, close_fds=True)

    def read_for(self, seconds):
        """Reads what the game writes for up to `seconds`; False once the pty has closed."""
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                return True
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return False
            if not chunk:
                return False
            self.output += chunk
        return True

    def read_until_true(self, done, missing, step=0.1):
        """Reads what the game writes until `done()` holds; fails, saying `missing`, when the
        game ends first or it has not held within SLOW seconds."""
        end = time.monotonic() + SLOW
        while not done():
            if time.monotonic() > end or self.process.poll() is not None:
                fail(f"{missing}; the game wrote {bytes(self.output[-300:])!r}")
            self.read_for(step)

    def read_until(self, what, marker):
        self.read_until_true(lambda: marker in self.output, f"no {what}")

    def type(self, text):
        os.write(self.master, text)

    def answer(self, rounds):
        """Answers the game's questions at start-up as a terminal would: the n-th round of
        answers once the game has asked for the device attributes n times, each part of a
        round after its delay in seconds, the game's output read meanwhile."""
        for asked, parts in enumerate(rounds, 1):
            self.read_until_true(lambda: self.output.count(QUERIES_END) >= asked,
                                 f"not asked {asked} times", step=0.05)
            for delay, part in parts:
                self.read_for(delay)
                self.type(part)

    def escape_twice(self):
        """Esc in play, then Esc on the end screen, which ends the game."""
        self.type(b"\x1b")
        self.read_for(0.5)
        self.type(b"\x1b")

    def end_reading(self, seconds):
        """Waits up to `seconds` for the game to end, reading what it writes meanwhile; its
        status, or None while it still runs."""
        end = time.monotonic() + seconds
        while self.process.poll() is None and time.monotonic() < end:
            self.read_for(0.02)
        self.read_for(0.1)  # what is still in the pty
        return self.process.poll()

    def stall(self):
        """Stops reading, and has the game redraw its whole picture (a resize) until its
        output finds no room on the terminal for a second."""
        probe = os.open(os.ttyname(self.slave), os.O_WRONLY | os.O_NONBLOCK | os.O_NOCTTY)
        try:
            end = time.monotonic() + SLOW
            full_since = None
            columns = 160
            while full_since is None or time.monotonic() - full_since < 1.0:
                if time.monotonic() > end:
                    fail("the terminal's output never filled up")
                if self.process.poll() is not None:
                    fail(f"the game ended while its output filled up (status {self.process.returncode})")
                _, room, _ = select.select([], [probe], [], 0)
                if room:
                    full_since = None
                    columns = 319 - columns  # 160 and 159 by turns: each a new picture
                    fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 50, columns, 0, 0))
                elif full_since is None:
                    full_since = time.monotonic()
                time.sleep(0.05)
        finally:
            os.close(probe)

    def wait(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def left_behind(self):
        """Processes still in the game's session (the game is the session's leader)."""
        left = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[3]) == self.process.pid:  # the session id
                left.append(int(entry))
        return left

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)


def inside_string(stream):
    """Whether `stream` ends inside a control string (DCS, APC, OSC, PM, SOS), where a
    terminal takes everything as part of the string until ESC \\ ends it."""
    state = "text"
    for byte in stream:
        c = bytes([byte])
        if state == "text":
            state = "escape" if c == b"\x1b" else "text"
        elif state == "escape":
            state = "string" if c in b"P_]^X" else "escape" if c == b"\x1b" else "text"
        elif state == "string":
            state = "string escape" if c == b"\x1b" else "string"
        else:
            state = "text" if c == b"\\" else "string escape" if c == b"\x1b" else "string"
    return state.startswith("string")


def check_given_back(what, game):
    """What reached the terminal ends by giving the screen back, outside any string."""
    game.read_for(1.0)  # everything still in the pty, now that the game is gone
    said = bytes(game.output)
    given = said.rfind(LEAVE)  # perhaps followed by a note in plain text
    if given < 0 or inside_string(said[:given]) or b"\x1b" in said[given:][len(LEAVE):]:
        fail(f"{what}: the terminal's last bytes do not give it back: {said[-300:]!r}")


def record_lines(path, word):
    """The lines of the recording at `path` that begin with `word`."""
    with open(path) as f:
        return [line for line in f if line.startswith(word + " ")]


@contextlib.contextmanager
def recorded_game(program, name, *extra):
    """The game on xterm-256color, muted, recording into a temporary folder of its own: the
    game and the recording's path, both gone afterwards."""
    with tempfile.TemporaryDirectory(prefix=f"walkerhunt-{name}.",
                                     ignore_cleanup_errors=True) as work:
        record = os.path.join(work, "game.script")
        with Game(program, ["--terminal", "--mute", "--record", record, *extra],
                  game_env("xterm-256color")) as game:
            yield game, record


def game_env(term):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
    if term is None:
        env.pop("TERM", None)
    else:
        env["TERM"] = term
    return env


def play_and_stall(program, extra):
    game = Game(program, ["--terminal", *extra], game_env("xterm-256color"))
    picture = SIXEL if "sixel" in extra else BRAILLE
    game.read_until("speed prompt", picture)  # the prompt is drawn in the picture too
    game.type(b"0.25\r")
    game.stall()
    return game


def stalled(program, *extra):
    # Every way out, each with the status it ends with: a stop signal (Ctrl-\'s SIGQUIT
    # among them) ends the game like Esc; a crash takes the signal's default action after
    # the restore.
    cases = [
        ("SIGTERM", signal.SIGTERM, 0),
        ("SIGINT", signal.SIGINT, 0),
        ("SIGHUP", signal.SIGHUP, 0),
        ("SIGQUIT", signal.SIGQUIT, 0),
        ("SIGSEGV", signal.SIGSEGV, -signal.SIGSEGV),
    ]
    for name, number, want in cases:
        with play_and_stall(program, extra) as game:
            sent = time.monotonic()
            os.kill(game.process.pid, number)
            status = game.wait(SIGNAL_END)
            took = time.monotonic() - sent
            if status is None:
                fail(f"{name} with the output stalled: the game still "
                     f"runs {SIGNAL_END} s later")
            if status != want:
                fail(f"{name} with the output stalled: status {status}, expected {want}")
            modes = termios.tcgetattr(game.slave)
            if modes != game.modes_before:
                fail(f"{name} with the output stalled: the terminal modes were not restored")
            if game.left_behind():
                fail(f"{name}: processes left behind: {game.left_behind()}")
            check_given_back(f"{name} with the output stalled", game)
            print(f"{name} with the output stalled: status {status} after {took:.2f} s, "
                  f"the screen given back")

    print("stalled: ok")


def dumb(program):
    # TERM values that cannot show the picture, whether the terminal is asked for or chosen
    # because there is no display.
    cases = [
        (["--terminal"], "dumb", "the terminal (TERM=dumb) cannot show the picture"),
        ([], "dumb", "the terminal (TERM=dumb) cannot show the picture"),
        (["--terminal"], None, "the terminal (TERM is not set) cannot show the picture"),
        (["--terminal"], "", "the terminal (TERM=) cannot show the picture"),
        (["--terminal"], "emacs", "the terminal (TERM=emacs) cannot show the picture"),
        (["--terminal"], "dumb-emacs-ansi",
         "the terminal (TERM=dumb-emacs-ansi) cannot show the picture"),
    ]
    for args, term, reason in cases:
        with Game(program, args, game_env(term)) as game:
            status = game.wait(SLOW)
            game.read_for(0.5)
            said = bytes(game.output)
            what = f"{' '.join(args) or '(no option)'} with TERM={term!r}"
            if status != 1:
                fail(f"{what}: status {status}, expected 1; it wrote {said!r}")
            want = f"Error 5 in setGraphicsMode: {reason}".encode()
            if want not in said:
                fail(f"{what}: no {want!r} in {said!r}")
            if b"\x1b[" in said:
                fail(f"{what}: escape sequences sent to a terminal that cannot take them: {said!r}")
            if termios.tcgetattr(game.slave) != game.modes_before:
                fail(f"{what}: the terminal modes changed")
            print(f"{what}: {want.decode()}")
    # A terminal that can show the picture still plays.
    with Game(program, ["--terminal"], game_env("vt100")) as game:
        game.read_until("picture on a vt100", BRAILLE)
    print("dumb: ok")


# A glass teletype: it prints and feeds lines, and addresses no cursor.
GLASS_TTY = "glasstty|a glass teletype,\n\tcols#80,\n\tbel=^G, cr=\\r, cud1=\\n, ind=\\n,\n"
COLOUR = re.compile(rb"\x1b\[[^a-zA-Z]*(3[0-7]|9[0-7]|38;)[0-9;]*m")


def described(program):
    with tempfile.TemporaryDirectory(prefix="walkerhunt-terminfo.", ignore_cleanup_errors=True) as work:
        source = os.path.join(work, "glasstty.src")
        with open(source, "w") as f:
            f.write(GLASS_TTY)
        subprocess.run(["tic", "-o", work, source], check=True)
        for term, terminfo in (("glasstty", work), ("vt52", None)):
            env = game_env(term)
            if terminfo:
                env["TERMINFO"] = terminfo
            with Game(program, ["--terminal"], env) as game:
                status = game.wait(SLOW)
                game.read_for(0.5)
                said = bytes(game.output)
                want = f"Error 5 in setGraphicsMode: the terminal (TERM={term}) cannot show the picture"
                if status != 1 or want.encode() not in said:
                    fail(f"TERM={term}: status {status}, said {said!r}")
                if termios.tcgetattr(game.slave) != game.modes_before:
                    fail(f"TERM={term}: the terminal modes changed")
                print(f"TERM={term}: {want}")
        # No colour where the entry has none; a TERM with no entry here keeps its colours.
        for term, coloured in (("xterm-mono", False), ("walkerhunt-unknown-term", True)):
            with Game(program, ["--terminal", "--graphics", "braille"], game_env(term)) as game:
                game.read_until(f"picture with TERM={term}", BRAILLE)
                game.read_for(0.3)
                if bool(COLOUR.search(game.output)) != coloured:
                    fail(f"TERM={term}: colours {'missing' if coloured else 'sent'}")
                print(f"TERM={term}: plays, {'in colour' if coloured else 'without colour'}")
        # Braille in a locale that is not UTF-8: sent all the same, and said once after the game.
        env = game_env("xterm-256color")
        env["LC_ALL"] = "C"
        with Game(program, ["--terminal", "--graphics", "braille"], env) as game:
            game.read_until("picture with LC_ALL=C", BRAILLE)
            game.type(b"\x1b")
            game.read_for(0.2)
            game.type(b"\r")  # the speed prompt, then Esc on the way to the end screen
            game.escape_twice()
            status = game.wait(SLOW)
            game.read_for(0.3)
            said = bytes(game.output)
            note = b"walkerhunt: the picture was sent as braille characters in UTF-8, but the locale here is ANSI_X3.4-1968"
            if status != 0 or said.count(note) != 1:
                fail(f"LC_ALL=C: status {status}, the note {said.count(note)} times: {said[-400:]!r}")
            if said.rfind(note) < said.rfind(b"\x1b[?1049l"):
                fail("LC_ALL=C: the note came before the terminal was given back")
            print("LC_ALL=C: braille, and the note after the game")
    print("described: ok")


def silent(program):
    # Nobody answers the questions about graphics: braille once the short wait is over. The
    # answers that come later still never reach the prompt as typed keys.
    with recorded_game(program, "silent") as (game, record):
        started = time.monotonic()
        game.read_until("braille picture", BRAILLE)
        took = time.monotonic() - started
        if took > PROBE_WAIT:
            fail(f"braille only after {took:.2f} s")
        if SIXEL in game.output or b"\x1b_Ga=T" in game.output:
            fail("pixels sent to a terminal that never said it has them")
        print(f"a terminal that never answers: braille after {took:.2f} s")
        game.type(b"\x1b[?63;1;2;4;6;9;15;16;22;28;29;30;31c\x1b_Gi=31;OK\x1b\\"
                  b"\x1b[?2;0;1000;1000S\x1b[4;624;990t")
        game.type(b"2\r")
        game.read_for(0.5)
        game.escape_twice()
        status = game.wait(SLOW)
        if status != 0:
            fail(f"Esc, Esc: status {status}")
        speed = record_lines(record, "speed")
        if speed != ["speed 2\n"]:
            fail(f"late answers typed into the prompt: {speed!r}")
        print("late answers swallowed: the prompt took \"2\"")
    print("silent: ok")


# Terminals that lie about their size: their rounds of answers (a round for each time the
# game asks for the device attributes, the second only of a terminal that lists sixel; each
# round a list of parts, each after its delay), the window's size in pixels, and the picture
# that must follow.
LYING = [
    ("a text area of 2147483647x2147483647 pixels, sixel", (0, 0),
     [[(0, b"\x1b[4;2147483647;2147483647t" + DA_SIXEL)], [(0, DA_SIXEL)]], SIXEL),
    ("cells of 100000000x100000000 pixels, kitty", (0, 0),
     [[(0, KITTY_OK + b"\x1b[6;100000000;100000000t" + DA_PLAIN)]], KITTY),
    ("cells of 20000x20000 pixels, kitty", (0, 0),
     [[(0, KITTY_OK + b"\x1b[6;20000;20000t" + DA_PLAIN)]], KITTY),
    ("cells of 4000x3000 pixels, kitty", (0, 0),
     [[(0, KITTY_OK + b"\x1b[6;3000;4000t" + DA_PLAIN)]], KITTY),
    ("a window of 65535x65535 pixels, sixel", (65535, 65535), [[(0, DA_SIXEL)], [(0, DA_SIXEL)]],
     SIXEL),
    ("a window of 65535x65535 pixels, kitty", (65535, 65535), [[(0, KITTY_OK + DA_PLAIN)]], KITTY),
    ("a largest sixel image of 2147483647x2147483647", (0, 0),
     [[(0, b"\x1b[6;20;10t" + DA_SIXEL)],
      [(0, b"\x1b[?2;0;2147483647;2147483647S" + DA_SIXEL)]], SIXEL),
    ("sizes out of range and negative", (0, 0),
     [[(0, b"\x1b[4;-5;99999999999999999999t\x1b[6;0;-3t" + DA_SIXEL)],
      [(0, b"\x1b[?2;0;-1;-1S" + DA_SIXEL)]], SIXEL),
    ("huge cells, the answers in parts 100 ms apart", (0, 0),
     [[(0, b"\x1b"), (0.1, b"_Gi=31;O"), (0.1, b"K\x1b"), (0.1, b"\\\x1b[6;2000"),
       (0.1, b"0;20000t\x1b[?6"), (0.1, b"2;4c")]], KITTY),
]


def frame_periods(path):
    """The times between the frames the frame log saw begin."""
    with open(path) as f:
        starts = [float(line.split()[1]) for line in f if line.startswith("frame ")]
    return [b - a for a, b in zip(starts, starts[1:])]


def lying(program):
    # Every lie gives a picture whose work stays small: the game plays, its frames keep their
    # pace, SIGTERM ends it at once with the terminal given back, and no sanitizer speaks.
    with tempfile.TemporaryDirectory(prefix="walkerhunt-lying.", ignore_cleanup_errors=True) as work:
        for name, pixels, rounds, picture in LYING:
            log = os.path.join(work, "frames.log")
            env = game_env("xterm-256color")
            env["WALKERHUNT_FRAME_LOG"] = log
            with Game(program, ["--terminal", "--mute"], env, pixels) as game:
                game.answer(rounds)
                game.read_until(f"{name}: the picture", picture)
                game.type(b"2\r")
                game.read_for(1.5)
                sent = time.monotonic()
                game.process.send_signal(signal.SIGTERM)
                status = game.end_reading(SIGNAL_END)
                took = time.monotonic() - sent
                said = bytes(game.output)
                if status is None:
                    fail(f"{name}: the game still runs {SIGNAL_END} s after SIGTERM")
                if status != 0 or SANITIZER.search(said):
                    fail(f"{name}: status {status}; it wrote {said[-600:]!r}")
                if termios.tcgetattr(game.slave) != game.modes_before or not said.endswith(LEAVE):
                    fail(f"{name}: the terminal was not given back: {said[-200:]!r}")
                periods = frame_periods(log)
                if len(periods) < 10:
                    fail(f"{name}: only {len(periods)} frames in 1.5 s of play")
                if max(periods) > SIGNAL_END:
                    fail(f"{name}: a frame took {max(periods):.2f} s")
                print(f"{name}: played {len(periods)} frames, the longest "
                      f"{max(periods) * 1000:.0f} ms; SIGTERM ended it after {took:.2f} s")
    print("lying: ok")


def late(program):
    # A terminal that answers only once the game plays, each answer in two parts 100 ms
    # apart: no byte of them is a key, and Esc still ends the game.
    with recorded_game(program, "late") as (game, record):
        game.read_until("braille picture", BRAILLE)
        game.type(b"2\r")
        game.read_for(0.5)
        for first, rest in ((b"\x1b", b"[?62;4c"), (b"\x1b[", b"?62;4c"), (b"\x1b[", b"4;624;990t")):
            game.type(first)
            game.read_for(0.1)
            game.type(rest)
            game.read_for(0.3)
        if game.process.poll() is not None:
            fail(f"the game ended on the late answers (status {game.process.returncode})")
        game.type(b"\x1b[C")  # still in play: Right, Esc, then Esc on the end screen
        game.read_for(0.3)
        game.escape_twice()
        status = game.end_reading(SLOW)
        if status != 0:
            fail(f"Right, Esc, Esc: status {status}; it wrote {bytes(game.output[-300:])!r}")
        keys = [line.split()[2] for line in record_lines(record, "key")]
        if keys != ["right", "esc"]:
            fail(f"the late answers were taken for keys: {keys!r}")
        print("answers in parts 100 ms apart during play: no key of them; Esc ended the game")
    print("late: ok")


def frozen(program, *extra):
    # With the link frozen the game plays on: it drops pictures, never keys. Right, then Esc a
    # second later: the game took both, polls apart, and Esc on the end screen ends it with the
    # screen given back once the link thaws.
    what = f"frozen link{' ' + ' '.join(extra) if extra else ''}"
    with recorded_game(program, "frozen", *extra) as (game, record):
        game.read_until("speed prompt", SIXEL if "sixel" in extra else KITTY if "kitty" in extra
                        else BRAILLE)
        game.type(b"1\r")
        game.stall()
        game.type(b"\x1b[C")
        time.sleep(1.0)  # the game plays a second, its output still stalled
        game.type(b"\x1b")
        time.sleep(0.5)
        game.type(b"\x1b")
        status = game.wait(SLOW)
        if status != 0:
            fail(f"{what}: Right, Esc, Esc: status {status}")
        if termios.tcgetattr(game.slave) != game.modes_before:
            fail(f"{what}: the terminal modes were not restored")
        check_given_back(what, game)
        keys = [line.split()[1:3] for line in record_lines(record, "key")]
        if [name for _, name in keys[-2:]] != ["right", "esc"]:
            fail(f"{what}: the keys taken were {keys!r}")
        polls = int(keys[-1][0]) - int(keys[-2][0])
        if polls < 5:
            fail(f"{what}: only {polls} polls in the second between Right and Esc")
        print(f"{what}: the game played on ({polls} polls between Right and Esc), "
              f"Esc ended it with status 0 and the screen given back")
    print("frozen: ok")


def enlarged(program):
    # A sixel terminal whose window of 300x180 pixels cannot hold 320x200: braille. Enlarged to
    # 1600x1000, the picture goes to sixel at once, and the game ends as usual.
    game_args = ["--terminal", "--mute"]
    with Game(program, game_args, game_env("xterm-256color"), (300, 180)) as game:
        game.answer([[(0, DA_SIXEL)], [(0, DA_SIXEL)]])
        game.read_until("braille picture in the small window", BRAILLE)
        game.type(b"2\r")
        game.read_for(0.5)
        if SIXEL in game.output:
            fail("sixel in a window too small for 320x200 pixels")
        seen = len(game.output)
        fcntl.ioctl(game.master, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 1600, 1000))
        game.read_until_true(lambda: SIXEL in game.output[seen:], "no sixel picture once enlarged")
        game.escape_twice()
        status = game.wait(SLOW)
        if status != 0:
            fail(f"Esc, Esc: status {status}")
        print("too small for the picture: braille; enlarged: sixel; Esc, Esc: status 0")
    print("enlarged: ok")


def unclaimed(program):
    # --graphics kitty where the terminal claims neither protocol: kitty all the same, and a
    # note once the terminal is given back.
    with Game(program, ["--terminal", "--mute", "--graphics", "kitty"], game_env("xterm-256color"),
              (1600, 1000)) as game:
        game.answer([[(0, DA_PLAIN)]])
        game.read_until("kitty picture", KITTY)
        game.type(b"2\r")
        game.read_for(0.3)
        game.escape_twice()
        status = game.wait(SLOW)
        game.read_for(0.3)
        said = bytes(game.output)
        note = (b"walkerhunt: --graphics kitty: the terminal (TERM=xterm-256color) did not answer that it "
                b"shows kitty; if the picture stayed blank, try --graphics braille")
        if status != 0 or said.count(note) != 1:
            fail(f"--graphics kitty unclaimed: status {status}, the note {said.count(note)} times: {said[-400:]!r}")
        if said.rfind(note) < said.rfind(LEAVE):
            fail("--graphics kitty unclaimed: the note came before the terminal was given back")
        print("--graphics kitty where it is not claimed: kitty, and the note after the game")
    print("unclaimed: ok")


if __name__ == "__main__":
    commands = {"stalled": stalled, "dumb": dumb, "silent": silent, "described": described,
                "lying": lying, "late": late, "frozen": frozen, "enlarged": enlarged, "unclaimed": unclaimed}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        fail("usage: pty_harness.py stalled|dumb|silent|described|lying|late|frozen|enlarged|unclaimed PROGRAM [OPTION...]")
    commands[sys.argv[1]](os.path.realpath(sys.argv[2]), *sys.argv[3:])
