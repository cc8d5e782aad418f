#!/usr/bin/env python3
"""Pixel checks for the window tests: reads PNGs through ImageMagick's convert.

  window_pixels.py prompt PICTURE.png TYPED      the speed prompt with TYPED after it
  window_pixels.py same-picture WINDOW.png PICTURE.png
                                                 the window shows PICTURE scaled to 4:3
  window_pixels.py play-window WINDOW.png        scenery, gauge and craft in a 4:3 window
  window_pixels.py craft-x PICTURE.png           prints the craft's centre column
  window_pixels.py laser BEFORE.png AFTER.png CRAFT_X
                                                 AFTER shows the beam that BEFORE did not
  window_pixels.py shield PICTURE.png            prints where the shield bar ends (100 when full)
  window_pixels.py letterbox WINDOW.png X Y W H  the picture fills that rectangle, black around
  window_pixels.py end PICTURE.png TITLE KILLS [replay [RECORDED]] [quit=KEYS]
                                                 the end screen: TITLE (? for any) in green,
                                                 "Kills: KILLS" (? for any) and the choice in white
  window_pixels.py click AUDIO.raw               a 100 Hz click in 16-bit mono at 44.1 kHz
  window_pixels.py silent AUDIO.raw              no sound at all (a missing file is silent)
Exits 1 with a reason when a check fails.
"""
import os
import struct
import subprocess
import sys

BLACK = (0, 0, 0)
GREEN = (0x00, 0xAA, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)


class Image:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                              capture_output=True, check=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:  # P6, width, height, maxval
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def fail(reason):
    print("check failed: " + reason, file=sys.stderr)
    sys.exit(1)


def source_to_window(x, y, width=960, height=720):
    """The centre of source pixel (x, y) in a picture shown at width x height."""
    return int((x + 0.5) * width / 320), int((y + 0.5) * height / 200)


def prompt(path, typed):
    img = Image(path)
    if (img.width, img.height) != (320, 200):
        fail("the saved picture is %dx%d" % (img.width, img.height))
    text = "Speed, 1 is default? " + typed
    for cell, char in enumerate(text):
        lit = sum(img.at(cell * 8 + dx, dy) == WHITE for dx in range(8) for dy in range(8))
        if char == " " and lit:
            fail("cell %d should be blank" % cell)
        if char != " " and not lit:
            fail("cell %d should show %r" % (cell, char))
    cursor = len(text)
    lit = sum(img.at(cursor * 8 + dx, dy) == WHITE for dx in range(8) for dy in range(8))
    if lit != 64:
        fail("the cursor cell %d is not inverted (%d of 64 lit)" % (cursor, lit))
    for y in range(8, 200):
        for x in range(320):
            if img.at(x, y) != BLACK:
                fail("stray pixel at %d,%d below the prompt" % (x, y))
    for x in range((cursor + 1) * 8, 320):
        for y in range(8):
            if img.at(x, y) != BLACK:
                fail("stray pixel at %d,%d after the cursor" % (x, y))


def same_picture(window_path, picture_path):
    win, pic = Image(window_path), Image(picture_path)
    if (win.width, win.height) != (960, 720):
        fail("the window is %dx%d, not 960x720" % (win.width, win.height))
    wrong = 0
    for y in range(200):
        for x in range(320):
            if win.at(*source_to_window(x, y)) != pic.at(x, y):
                wrong += 1
    if wrong:
        fail("%d of 64000 pixels differ between the window and the saved picture" % wrong)


def green_run(img, y, x0=0, x1=320):
    """The longest run of green pixels in row y: (start, length)."""
    best, start = (0, 0), None
    for x in range(x0, x1 + 1):
        if x < x1 and img.at(x, y) == GREEN:
            if start is None:
                start = x
        elif start is not None:
            if x - start > best[1]:
                best = (start, x - start)
            start = None
    return best


def play_window(path):
    win = Image(path)
    if (win.width, win.height) != (960, 720):
        fail("the window is %dx%d, not 960x720" % (win.width, win.height))
    # The horizon: source row 91, every column.
    for x in range(320):
        if win.at(*source_to_window(x, 91)) != GREEN:
            fail("the horizon has a gap at column %d" % x)
    # The full shield gauge: rows 1 to 3, columns 1 to 101, solid; black around it.
    for y in (1, 2, 3):
        for x in range(1, 102):
            if win.at(*source_to_window(x, y)) != GREEN:
                fail("the gauge has a gap at %d,%d" % (x, y))
    for x in range(0, 110):
        if win.at(*source_to_window(x, 0)) != BLACK or win.at(*source_to_window(x, 5)) != BLACK:
            fail("the gauge spills over at column %d" % x)
    # "Kills: 0 " on text row 2: ink in the word and in the digit, none in the blanks.
    def ink(c0, c1):
        return sum(win.at(*source_to_window(x, y)) == GREEN for x in range(c0, c1) for y in range(8, 16))
    if not ink(0, 48) or not ink(56, 64) or ink(48, 56) or ink(64, 72):
        fail("the kills line does not read 'Kills: 0 '")
    # The craft: the wing tips' edge, a long line at source row 132 around the centre.
    start, length = green_run_scaled(win, 132)
    if length < 120 or abs(start + length / 2 - 159) > 3:
        fail("no craft at the bottom middle (run at %d, %d long)" % (start, length))


def green_run_scaled(win, y):
    class Row:
        def at(self, x, _):
            return win.at(*source_to_window(x, y))
    return green_run(Row(), 0)


def craft_x(path):
    img = Image(path)
    start, length = green_run(img, 132)
    if length < 120:
        fail("no craft in the picture (longest run in row 132: %d)" % length)
    print(start + length // 2)


def laser(before_path, after_path, craft_centre):
    before, after = Image(before_path), Image(after_path)
    # The beam runs from between the guns, at row 115 and 70/14 of the craft's offset from the
    # centre, toward the vanishing point (159, 90). Look for it well above the craft.
    base_x = 159 + (int(craft_centre) - 159) * 10 / 14
    found = 0
    for y in range(92, 104):
        x_on_line = 159 + (base_x - 159) * (y - 90) / 25
        for x in range(int(x_on_line) - 2, int(x_on_line) + 3):
            if after.at(x, y) == GREEN and before.at(x, y) != GREEN:
                found += 1
    if found < 4:
        fail("no laser beam toward the vanishing point (%d new pixels)" % found)


def shield(path):
    img = Image(path)
    x = 100  # column 101 is the gauge frame's right edge
    while x > 0 and img.at(x, 2) != GREEN:
        x -= 1
    print(x)


def letterbox(path, x0, y0, w, h):
    img = Image(path)
    inside = lambda x, y: x0 <= x < x0 + w and y0 <= y < y0 + h
    for (x, y) in [(x0 - 1, y0 + h // 2), (x0 + w, y0 + h // 2), (x0 + w // 2, y0 - 1),
                   (x0 + w // 2, y0 + h), (1, 1), (img.width - 2, img.height - 2)]:
        if 0 <= x < img.width and 0 <= y < img.height and not inside(x, y) and img.at(x, y) != BLACK:
            fail("not black outside the picture at %d,%d" % (x, y))
    # The horizon (source row 91) crosses the whole picture and stops at its edges.
    y = y0 + int(91.5 * h / 200)
    for x in range(x0 + 2, x0 + w - 2, 7):
        if img.at(x, y) != GREEN:
            fail("the horizon is not at row %d column %d" % (y, x))


def samples(path):
    if not os.path.exists(path):
        return ()
    data = open(path, "rb").read()
    return struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])


def click(path):
    s = samples(path)
    # Runs of sound: a click of 1/32 tick at 44.1 kHz is 76 samples of one level, since a
    # 100 Hz square stays high for its first 220 samples.
    runs, i = [], 0
    while i < len(s):
        if s[i]:
            j = i
            while j < len(s) and s[j] == s[i]:
                j += 1
            runs.append((i, j - i, s[i]))
            i = j
        else:
            i += 1
    clicks = [r for r in runs if 70 <= r[1] <= 82 and r[2] > 1000]
    if not clicks:
        fail("no click in %d samples (runs: %s)" % (len(s), runs[:5]))
    print("%d click(s), the first at %.2f s" % (len(clicks), clicks[0][0] / 44100))


def silent(path):
    s = samples(path)
    loud = sum(1 for v in s if v)
    if loud:
        fail("%d samples of sound" % loud)


TITLES = ("Your craft was destroyed", "VAZIv destroyed", "You left the battle", "Watching stopped")


def text_problem(img, row, text, colour):
    """What keeps TEXT from standing centred in text row ROW, or None."""
    first = (40 - len(text)) // 2
    y0 = (row - 1) * 8
    for i, ch in enumerate(text):
        x0 = (first + i) * 8
        ink = sum(img.at(x0 + dx, y0 + dy) == colour for dx in range(8) for dy in range(8))
        lit = sum(img.at(x0 + dx, y0 + dy) != BLACK for dx in range(8) for dy in range(8))
        if ch != " " and not ink:
            return "no %r in text row %d, column %d" % (ch, row, first + i + 1)
        if ch == " " and lit:
            return "ink in the blank of text row %d, column %d" % (row, first + i + 1)
    for x in list(range(8, first * 8)) + list(range((first + len(text)) * 8, 312)):
        for y in range(y0, y0 + 8):
            if img.at(x, y) != BLACK:
                return "text row %d holds more than %r" % (row, text)
    return None


def any_text(img, row, texts, colour):
    problems = [text_problem(img, row, text, colour) for text in texts]
    if all(problems):
        fail(problems[0])


def end_screen(path, title, kills, replay, recorded=None, quit_keys="Esc"):
    """The end screen; RECORDED, a stopped watching's line of what the recording came to;
    QUIT_KEYS, the keys bound to the end."""
    img = Image(path)
    if (img.width, img.height) != (320, 200):
        fail("the saved picture is %dx%d" % (img.width, img.height))
    if replay:
        any_text(img, 6, ["Replay"], WHITE)
    any_text(img, 9, TITLES if title == "?" else [title], GREEN)
    any_text(img, 12, ["Kills: %d" % n for n in range(6)] if kills == "?" else ["Kills: " + kills], WHITE)
    if recorded:
        any_text(img, 14, [recorded], GREEN)
    choice = ("Enter: watch again - " if replay else "Enter: play again - ") + quit_keys + ": quit"
    # A row under the kept games' two lines, else row 17.
    if text_problem(img, 18, choice, WHITE):
        any_text(img, 17, [choice], WHITE)


def end_record(path, best, played):
    """The kept games' lines under the kills, a row apart: the best at the game's speed, the
    games played."""
    img = Image(path)
    any_text(img, 14, [best], GREEN)
    any_text(img, 16, [played], WHITE)


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "prompt":
        prompt(args[0], args[1] if len(args) > 1 else "")
    elif command == "same-picture":
        same_picture(*args)
    elif command == "play-window":
        play_window(*args)
    elif command == "craft-x":
        craft_x(*args)
    elif command == "laser":
        laser(*args)
    elif command == "shield":
        shield(*args)
    elif command == "letterbox":
        letterbox(args[0], *map(int, args[1:]))
    elif command == "end":
        # After the title and the kills: "replay" and the recorded line, and "quit=KEYS" for the
        # keys bound to the end.
        quit_keys = next((a[5:] for a in args[3:] if a.startswith("quit=")), "Esc")
        rest = [a for a in args[3:] if not a.startswith("quit=")]
        replay = rest[:1] == ["replay"]
        end_screen(args[0], args[1], args[2], replay, rest[1] if replay and len(rest) > 1 else None, quit_keys)
    elif command == "end-record":
        end_record(*args)
    elif command == "click":
        click(*args)
    elif command == "silent":
        silent(*args)
    else:
        fail("unknown check " + command)


if __name__ == "__main__":
    main()
