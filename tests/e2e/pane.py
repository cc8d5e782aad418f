#!/usr/bin/env python3
"""Reads a tmux pane captured with `capture-pane -e -p` back into the game's dots.

Each braille character gives 2x4 dots; the colour is the foreground in force. At 160x50
cells a dot is a pixel of the 320x200 screen, so the checks below speak in pixels.

    pane.py prompt FILE     the speed prompt alone at the top left, in white
    pane.py play FILE       horizon on pixel row 91, full shield gauge, kills line, craft
    pane.py scene FILE      horizon on pixel row 91, the gauge's frame, the craft
    pane.py craft FILE      prints the craft's mean column and row
    pane.py answer FILE N   N characters typed after the prompt, in white
    pane.py laser FILE      prints the length of the beam above the centred craft's guns
    pane.py horizon FILE [W]  prints the dot rows lit across most of W dots (the pane's width)
    pane.py blank FILE      no braille on the pane at all
    pane.py note FILE       prints how many characters the framed note over the picture's
                            bottom right corner holds (white text in a green frame)
    pane.py end FILE TITLE KILLS [replay] [quit=KEYS]
                            the end screen: TITLE in green, "Kills: KILLS" (? for any) and the
                            choice in white (KEYS: quit, Esc by default), each centred in its
                            row ("Replay" above a replay)
"""
import re
import sys

GREEN = (0, 170, 0)
WHITE = (255, 255, 255)
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def decode(text):
    """Returns (width, height, dots) with dots a dict (x, y) -> (r, g, b) or None."""
    dots = {}
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    width = 0
    colour = None  # tmux carries attributes over from the line before
    for row, line in enumerate(lines):
        column = 0
        i = 0
        while i < len(line):
            m = SGR.match(line, i)
            if m:
                colour = apply_sgr(m.group(1), colour)
                i = m.end()
                continue
            ch = line[i]
            i += 1
            code = ord(ch)
            if 0x2800 <= code <= 0x28FF:
                bits = code - 0x2800
                for bit, (dx, dy) in enumerate(
                        [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2), (0, 3), (1, 3)]):
                    if bits & (1 << bit):
                        dots[(column * 2 + dx, row * 4 + dy)] = colour
            column += 1
        width = max(width, column)
    return width * 2, len(lines) * 4, dots


def apply_sgr(params, colour):
    parts = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(parts):
        p = parts[i]
        if p == 0 or p == 39:
            colour = None
        elif p == 38 and i + 4 < len(parts) + 0 and parts[i + 1] == 2:
            colour = tuple(parts[i + 2:i + 5])
            i += 4
        elif p == 38 and i + 2 < len(parts) + 1 and parts[i + 1] == 5:
            colour = ("256", parts[i + 2])
            i += 2
        elif 30 <= p <= 37 or 90 <= p <= 97:
            colour = ("16", p)
        elif p == 48 and i + 1 < len(parts):
            i += 4 if parts[i + 1] == 2 else 2
        i += 1
    return colour


def lit(dots, x0, x1, y0, y1, colour=None):
    """Dots lit in columns x0..x1 and rows y0..y1 inclusive (of the colour, if given)."""
    return [(x, y) for (x, y), c in dots.items()
            if x0 <= x <= x1 and y0 <= y <= y1 and (colour is None or c == colour)]


def wide_rows(width, dots, share=0.9):
    counts = {}
    for (x, y) in dots:
        counts[y] = counts.get(y, 0) + 1
    return sorted(y for y, n in counts.items() if n >= share * width)


def fail(message):
    print(message)
    sys.exit(1)


def check_prompt(width, height, dots):
    text = lit(dots, 0, 175, 0, 7, WHITE)
    if len(text) < 150:
        fail(f"prompt: only {len(text)} white dots in text row 1")
    below = lit(dots, 0, width, 8, height)
    if below:
        fail(f"prompt: {len(below)} dots lit below text row 1, e.g. {below[:3]}")


def check_play(width, height, dots):
    if (width, height) != (320, 200):
        fail(f"play: pane decodes to {width}x{height} dots, not 320x200")
    horizon = lit(dots, 0, 319, 91, 91, GREEN)
    if len(horizon) < 300:
        fail(f"play: horizon row 91 has {len(horizon)} green dots")
    if 91 not in wide_rows(width, dots) or any(y in wide_rows(width, dots) for y in (90, 92)):
        fail(f"play: the wide rows are {wide_rows(width, dots)}, not row 91 alone")
    gauge = lit(dots, 1, 101, 1, 3, GREEN)
    if len(gauge) != 101 * 3:
        fail(f"play: shield gauge has {len(gauge)} of {101 * 3} green dots")
    kills = lit(dots, 0, 71, 8, 15, GREEN)
    if len(kills) < 60:
        fail(f"play: the kills line has only {len(kills)} green dots")
    craft = lit(dots, 100, 220, 100, 140, GREEN)
    if len(craft) < 60:
        fail(f"play: only {len(craft)} green dots where the craft belongs")


def check_scene(width, height, dots):
    if (width, height) != (320, 200):
        fail(f"scene: pane decodes to {width}x{height} dots, not 320x200")
    if wide_rows(width, dots) != [91]:
        fail(f"scene: the wide rows are {wide_rows(width, dots)}, not row 91 alone")
    frame = lit(dots, 1, 101, 1, 1, GREEN) + lit(dots, 1, 101, 3, 3, GREEN)
    if len(frame) != 2 * 101:
        fail(f"scene: the gauge's frame has {len(frame)} of {2 * 101} green dots")
    if len(lit(dots, 0, 319, 100, 140, GREEN)) < 60:
        fail("scene: no craft")


def check_answer(dots, characters):
    # The prompt is 21 characters; the answer follows, then the inverted cursor cell.
    for i in range(characters + 1):
        cell = lit(dots, (21 + i) * 8, (21 + i) * 8 + 7, 0, 7, WHITE)
        if len(cell) < (2 if i < characters else 40):
            fail(f"answer: cell {22 + i} of text row 1 has {len(cell)} white dots")
    after = lit(dots, (22 + characters) * 8, 319, 0, 7)
    if after:
        fail(f"answer: {len(after)} dots after the cursor")


def craft_place(dots):
    craft = lit(dots, 0, 319, 100, 140, GREEN)
    if not craft:
        fail("craft: nothing lit where the craft belongs")
    return (sum(x for x, _ in craft) / len(craft), sum(y for _, y in craft) / len(craft))


def beam_length(dots):
    """The longest upright run of lit dots on the centre line above the guns.

    With the craft in its starting place the idle beam is a point at (159, 115); a fired one
    climbs from there toward the vanishing point (159, 90)."""
    best = run = 0
    for y in range(114, 95, -1):
        run = run + 1 if lit(dots, 158, 160, y, y) else 0
        best = max(best, run)
    return best


def text_problem(dots, row, text, colour):
    """What keeps TEXT from standing centred in text row ROW (ink in every cell with a
    character, none in the blanks nor around it), or None."""
    first = (40 - len(text)) // 2
    y0 = (row - 1) * 8
    for i, ch in enumerate(text):
        x0 = (first + i) * 8
        if ch != " " and not lit(dots, x0, x0 + 7, y0, y0 + 7, colour):
            return f"end: no {ch!r} in text row {row}, column {first + i + 1}"
        if ch == " " and lit(dots, x0, x0 + 7, y0, y0 + 7):
            return f"end: ink in the blank of text row {row}, column {first + i + 1}"
    if lit(dots, 8, first * 8 - 1, y0, y0 + 7) or lit(dots, (first + len(text)) * 8, 311, y0, y0 + 7):
        return f"end: text row {row} holds more than {text!r}"
    return None


def check_text(dots, row, text, colour):
    problem = text_problem(dots, row, text, colour)
    if problem:
        fail(problem)


def check_end(dots, title, kills, replay, quit_keys="Esc"):
    if replay:
        check_text(dots, 6, "Replay", WHITE)
    elif lit(dots, 8, 311, 40, 47):
        fail("end: text row 6 is not empty")
    check_text(dots, 9, title, GREEN)
    if kills == "?":  # any count
        if all(text_problem(dots, 12, f"Kills: {n}", WHITE) for n in range(6)):
            fail("end: no kills line")
    else:
        check_text(dots, 12, "Kills: " + kills, WHITE)
    choice = ("Enter: watch again - " if replay else "Enter: play again - ") + quit_keys + ": quit"
    # A row under the kept games' two lines, else row 17.
    if text_problem(dots, 18, choice, WHITE):
        check_text(dots, 17, choice, WHITE)
    if len(lit(dots, 3, 316, 3, 3, GREEN)) < 300:
        fail("end: no green frame")


def corner_note(dots):
    """The characters of the note framed in the bottom right corner (its frame's bottom row is
    pixel row 197, its right edge column 317)."""
    if not lit(dots, 317, 317, 197, 197, GREEN):
        fail("note: no frame in the bottom right corner")
    x0 = 317
    while x0 > 0 and lit(dots, x0 - 1, x0 - 1, 197, 197, GREEN):
        x0 -= 1
    characters = (317 - x0 + 1 - 12) // 8
    if characters < 1 or not lit(dots, x0 + 6, 311, 184, 191, WHITE):
        fail(f"note: a frame from column {x0} with no white text in it")
    return characters


def main():
    command, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8", errors="replace") as f:
        width, height, dots = decode(f.read())
    if command == "prompt":
        check_prompt(width, height, dots)
    elif command == "play":
        check_play(width, height, dots)
    elif command == "scene":
        check_scene(width, height, dots)
    elif command == "answer":
        check_answer(dots, int(sys.argv[3]))
    elif command == "craft":
        x, y = craft_place(dots)
        print(f"{x:.1f} {y:.1f}")
    elif command == "laser":
        print(beam_length(dots))
    elif command == "horizon":
        picture = int(sys.argv[3]) if len(sys.argv) > 3 else width
        print(" ".join(str(y) for y in wide_rows(picture, dots)))
    elif command == "end":
        # After the title and the kills: "replay", and "quit=KEYS" for keys bound to the end.
        extra = sys.argv[5:]
        quit_keys = next((a[5:] for a in extra if a.startswith("quit=")), "Esc")
        check_end(dots, sys.argv[3], sys.argv[4], "replay" in extra, quit_keys)
    elif command == "note":
        print(corner_note(dots))
    elif command == "blank":
        if dots:
            fail(f"blank: {len(dots)} braille dots on the pane")
    else:
        fail(f"unknown command {command}")


if __name__ == "__main__":
    main()
