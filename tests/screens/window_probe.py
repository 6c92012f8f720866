"""Looks at the program's window on the virtual X screen through PIL's own grabber.

    window_probe.py X Y grab OUT.png
    window_probe.py X Y wait-line LEFT TOP LENGTH [gone]
    window_probe.py X Y wait-column LEFT TOP LENGTH
    window_probe.py X Y wait-drawn
    window_probe.py X Y wait-same REF.png LEFT TOP WIDTH HEIGHT
    window_probe.py compare A.png B.png LEFT TOP WIDTH HEIGHT
    window_probe.py X Y wait-colour LEFT TOP WIDTH HEIGHT R G B
    window_probe.py X Y wait-lit LEFT TOP WIDTH HEIGHT

X, Y: the window's corner on the screen (scale 1). wait-line waits up to 60 s for a
white run of LENGTH pixels to the right of (LEFT, TOP) in window coordinates (with
"gone": for it to be gone); wait-column for a white run of at least LENGTH pixels down
from (LEFT, TOP) that has stopped growing. compare prints "same" or "differ" for that box of two pictures.
wait-colour waits for a pixel of exactly that colour in the box, wait-lit for any pixel
that is not black. wait-same waits for that box of the window to look as in the picture; wait-drawn waits for the game screen's bottom bar to be drawn. The exit status is 1 when the wait ran out.
"""
import sys
import time

from PIL import Image, ImageGrab

WIDTH, HEIGHT = 629, 424
WHITE = (255, 255, 255)


def window(left, top):
    return ImageGrab.grab(bbox=(left, top, left + WIDTH, top + HEIGHT)).convert("RGB")


def line_there(picture, x, y, length):
    pixels = picture.load()
    return all(pixels[x + i, y] == WHITE for i in range(length))


def column_length(picture, x, y):
    pixels = picture.load()
    length = 0
    while y + length < HEIGHT and pixels[x, y + length] == WHITE:
        length += 1
    return length


def wait(test):
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if test():
            return 0
        time.sleep(0.05)
    return 1


def main(argv):
    if argv[0] == "compare":
        first, second = Image.open(argv[1]).convert("RGB"), Image.open(argv[2]).convert("RGB")
        left, top, width, height = map(int, argv[3:7])
        box = (left, top, left + width, top + height)
        print("same" if list(first.crop(box).getdata()) == list(second.crop(box).getdata()) else "differ")
        return 0
    left, top, command = int(argv[0]), int(argv[1]), argv[2]
    if command == "grab":
        window(left, top).save(argv[3])
        return 0
    if command == "wait-drawn":
        return wait(lambda: any(p != (0, 0, 0) for p in window(left, top).crop((0, HEIGHT - 16, WIDTH, HEIGHT)).getdata()))
    if command == "wait-same":
        reference = Image.open(argv[3]).convert("RGB")
        x, y, width, height = map(int, argv[4:8])
        box = (x, y, x + width, y + height)
        wanted = list(reference.crop(box).getdata())
        return wait(lambda: list(window(left, top).crop(box).getdata()) == wanted)
    if command in ("wait-colour", "wait-lit"):
        x, y, width, height = map(int, argv[3:7])
        box = (x, y, x + width, y + height)
        wanted = tuple(map(int, argv[7:10])) if command == "wait-colour" else None
        found = (lambda p: p == wanted) if wanted else (lambda p: p != (0, 0, 0))
        return wait(lambda: any(found(p) for p in window(left, top).crop(box).getdata()))
    x, y, length = map(int, argv[3:6])
    if command == "wait-line":
        gone = len(argv) > 6 and argv[6] == "gone"
        return wait(lambda: line_there(window(left, top), x, y, length) != gone)
    if command == "wait-column":
        # Until the run is long enough and has stopped changing (an easing window).
        seen = []

        def settled():
            seen.append(column_length(window(left, top), x, y))
            return seen[-1] >= length and seen[-3:] == [seen[-1]] * 3

        return wait(settled)
    print("unknown command", command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
