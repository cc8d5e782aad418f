#!/usr/bin/env python3
"""Pixel checks for the terminal's true-pixel pictures, on screenshots of a terminal window.

  terminal_pixels.py horizon SHOT.png          the horizon: one unbroken green run of at least
                                               640 pixels (the picture at a scale of 2 or more)
  terminal_pixels.py same SHOT.png PICTURE.png the terminal shows PICTURE (the headless game's
                                               320x200 screenshot) at a whole scale, every pixel
                                               by nearest palette index, but for the rows of the
                                               "Paused" banner; prints the scale
  terminal_pixels.py blank SHOT.png            nothing of the game is left on the screen
  terminal_pixels.py place SHOT.png            prints "X Y SCALE": where the picture's top-left
                                               pixel is on the screen and its scale, from the
                                               shield gauge's outline
  terminal_pixels.py frames X Y SCALE SHOT.png=PICTURE.png...
                                               each SHOT shows its PICTURE there, whole, every
                                               pixel by nearest palette index
  terminal_pixels.py picture X Y SCALE SHOT.png OUT.png
                                               writes the 320x200 picture shown there as OUT,
                                               each block of terminal pixels of one colour
Exits 1 with a reason when a check fails.
"""
import subprocess
import sys

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
GREEN = 2
BANNER_ROWS = range(88, 112)  # "Paused" and its frame, with a row to spare on each side


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def load(path):
    """(width, height, rows of palette indices), each pixel its nearest palette colour."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    cache = {}

    def nearest(rgb):
        if rgb not in cache:
            r, g, b = rgb
            cache[rgb] = min(range(16), key=lambda i: (r - (PALETTE[i] >> 16)) ** 2 +
                             (g - ((PALETTE[i] >> 8) & 255)) ** 2 + (b - (PALETTE[i] & 255)) ** 2)
        return cache[rgb]

    rows = []
    for y in range(height):
        line = data[y * width * 3:(y + 1) * width * 3]
        rows.append([nearest((line[i], line[i + 1], line[i + 2])) for i in range(0, len(line), 3)])
    return width, height, rows


def longest_green_run(rows):
    best = 0
    for row in rows:
        run = 0
        for index in row:
            run = run + 1 if index == GREEN else 0
            best = max(best, run)
    return best


def horizon(shot):
    _, _, rows = load(shot)
    run = longest_green_run(rows)
    if run < 640:
        fail(f"the longest green run is {run} pixels: no horizon drawn in pixels")
    print(run)


def gauge_place(sw, screen):
    """(x0, y0, scale) of the picture on the screen, from the shield gauge's outline."""
    top = next((y for y in range(len(screen)) if GREEN in screen[y]), None)
    if top is None:
        fail("nothing green on the screen")
    left = screen[top].index(GREEN)
    width = 0
    while left + width < sw and screen[top][left + width] == GREEN:
        width += 1
    scale = width // 101
    if scale < 1 or width % 101:
        fail(f"the gauge is {width} pixels wide, not a whole multiple of 101")
    return left - scale, top - scale, scale


def differences(screen, sw, sh, source, x0, y0, scale, skip_rows=()):
    """How many screen pixels differ from the picture at that place, the first few told."""
    bad = 0
    for y in range(200):
        if y in skip_rows:
            continue
        for x in range(320):
            want = source[y][x]
            for dy in range(scale):
                row = screen[y0 + y * scale + dy] if 0 <= y0 + y * scale + dy < sh else None
                for dx in range(scale):
                    sx = x0 + x * scale + dx
                    got = row[sx] if row is not None and 0 <= sx < sw else None
                    if got != want:
                        bad += 1
                        if bad <= 5:
                            print(f"picture ({x}, {y}) is {want}, the screen ({sx}, "
                                  f"{y0 + y * scale + dy}) {got}", file=sys.stderr)
    return bad


def place(shot):
    sw, _, screen = load(shot)
    print(*gauge_place(sw, screen))


def frames(x0, y0, scale, *pairs):
    x0, y0, scale = int(x0), int(y0), int(scale)
    failed = []
    for pair in pairs:
        shot, picture = pair.split("=")
        sw, sh, screen = load(shot)
        pw, ph, source = load(picture)
        if (pw, ph) != (320, 200):
            fail(f"{picture} is {pw}x{ph}, not 320x200")
        bad = differences(screen, sw, sh, source, x0, y0, scale)
        if bad:
            print(f"{shot}: {bad} screen pixels differ from {picture}", file=sys.stderr)
            failed.append(shot)
    if failed:
        fail(f"{len(failed)} of {len(pairs)} screenshots differ from their pictures")
    print(len(pairs))


def picture(x0, y0, scale, shot, out):
    x0, y0, scale = int(x0), int(y0), int(scale)
    sw, sh, screen = load(shot)
    data = bytearray()
    torn = 0
    for y in range(200):
        for x in range(320):
            block = {screen[y0 + y * scale + dy][x0 + x * scale + dx]
                     for dy in range(scale) for dx in range(scale)}
            if len(block) != 1:
                torn += 1
                if torn <= 5:
                    print(f"picture pixel ({x}, {y}) shows {sorted(block)}", file=sys.stderr)
            data += PALETTE[min(block)].to_bytes(3, "big")
    if torn:
        fail(f"{torn} picture pixels are not one colour on the screen")
    subprocess.run(["convert", "-size", "320x200", "-depth", "8", "rgb:-", out], input=bytes(data),
                   check=True)


def same(shot, picture):
    sw, sh, screen = load(shot)
    pw, ph, source = load(picture)
    if (pw, ph) != (320, 200):
        fail(f"{picture} is {pw}x{ph}, not 320x200")
    x0, y0, scale = gauge_place(sw, screen)
    bad = differences(screen, sw, sh, source, x0, y0, scale, BANNER_ROWS)
    if bad:
        fail(f"{bad} screen pixels differ from the picture at scale {scale}")
    print(scale)


def blank(shot):
    _, _, rows = load(shot)
    lit = sum(1 for row in rows for index in row if index == GREEN)
    if lit:
        fail(f"{lit} green pixels left on the screen")


if __name__ == "__main__":
    commands = {"horizon": horizon, "same": same, "blank": blank, "place": place,
                "frames": frames, "picture": picture}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        fail(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])
