#!/usr/bin/env python3
"""Reads a screenshot (binary PPM) for the Windows end-to-end test.

screen.py SHOT origin WX WY      client area's top-left on screen, for a window at WX,WY
screen.py SHOT pixel X Y         "R G B" of one pixel
screen.py SHOT game X0 X1 Y      the game drawn in a larger client area, black around it:
                                 "LEFT TOP SCALE", its top-left corner (the first green of
                                 row Y from X0 on, and up it) and its factor (where its
                                 top row meets the black on its right)
screen.py SHOT glyphs X0 Y0 X1 Y1
    how many glyphs the text in the box shows, and how many of them are empty boxes
    (what a font without the characters draws): "GLYPHS BOXES"
screen.py SHOT menu CX CY WIDTH
    the same for the menu bar above a client area at CX,CY
screen.py SHOT count X0 Y0 X1 Y1 R G B
    how many pixels of the box have that colour
"""
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit binary PPM"
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


class Shot:
    def __init__(self, path):
        self.width, self.height, self.bytes = read_ppm(path)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.bytes[i:i + 3])


GREEN = (0, 128, 0)  # the background tiles


def origin(shot, wx, wy):
    # Down the window's left side, past frame, caption and menu bar, to the first green
    # pixel; then back left along that row to where the green begins.
    x = wx + 8
    for y in range(wy, min(shot.height, wy + 120)):
        if shot.pixel(x, y) == GREEN:
            left = x
            while left > wx and shot.pixel(left - 1, y) == GREEN:
                left -= 1
            return left, y
    raise SystemExit("no client area found below the window's top-left corner")


BLACK = (0, 0, 0)
GAME_WIDTH = 484


def game(shot, x0, x1, y):
    # Along a row through the game to its first green pixel, then up that column; black
    # must lie left of it, and along its top row black again where it ends.
    for left in range(x0, x1):
        if shot.pixel(left, y) == GREEN:
            top = y
            while top > 0 and shot.pixel(left, top - 1) == GREEN:
                top -= 1
            if shot.pixel(left - 1, top + 5) != BLACK:
                break
            for scale in range(1, 7):
                right = left + GAME_WIDTH * scale
                if right < shot.width and shot.pixel(right - 1, top + 10) == GREEN and \
                        shot.pixel(right, top + 10) == BLACK:
                    return left, top, scale
            break
    raise SystemExit("no game with black around it found along the row")


def glyphs(shot, x0, y0, x1, y1):
    ink = [[sum(shot.pixel(x, y)) < 200 for x in range(x0, x1)] for y in range(y0, y1)]
    columns = [any(row[i] for row in ink) for i in range(x1 - x0)]
    found = boxes = 0
    i = 0
    while i < len(columns):
        if not columns[i]:
            i += 1
            continue
        j = i
        while j < len(columns) and columns[j]:
            j += 1
        rows = [r for r in range(len(ink)) if any(ink[r][i:j])]
        top, bottom = rows[0], rows[-1]
        found += 1
        # An empty box: a top and a bottom edge and nothing between them but, perhaps, its
        # two sides.
        inner = range(i + 1, j - 1) if j - i > 2 else range(i, j)
        if bottom - top >= 5 and all(ink[top][c] and ink[bottom][c] for c in inner):
            boxes += not any(ink[r][c] for r in range(top + 1, bottom) for c in inner)
        i = j
    return found, boxes


def menu_glyphs(shot, cx, cy, width):
    # The menu bar is the band of its own colour between the caption and the client area.
    background = shot.pixel(cx + 1, cy - 2)
    top = cy - 2
    while top > 0 and shot.pixel(cx + 1, top - 1) == background:
        top -= 1
    return glyphs(shot, cx, top, cx + width, cy)


def count(shot, x0, y0, x1, y1, *colour):
    return sum(shot.pixel(x, y) == colour for y in range(y0, y1) for x in range(x0, x1))


def main():
    shot = Shot(sys.argv[1])
    what, args = sys.argv[2], [int(a) for a in sys.argv[3:]]
    if what == "origin":
        print(*origin(shot, *args))
    elif what == "game":
        print(*game(shot, *args))
    elif what == "pixel":
        print(*shot.pixel(*args))
    elif what == "glyphs":
        print(*glyphs(shot, *args))
    elif what == "menu":
        print(*menu_glyphs(shot, *args))
    elif what == "count":
        print(count(shot, *args))
    else:
        raise SystemExit("unknown request " + what)


if __name__ == "__main__":
    main()
