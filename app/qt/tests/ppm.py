# Reads a binary PPM (P6, width, height, maxval, then RGB bytes) for the Xvfb tests.
def read_ppm(path):
    """Returns (width, height, pixel), pixel(x, y) being the three RGB bytes there."""
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])

    def pixel(x, y):
        offset = at + 3 * (y * width + x)
        return data[offset:offset + 3]

    return width, height, pixel


def game_picture(width, height, pixel):
    """(left, top, width, height) of the game's picture in a screenshot: its edges are the
    sheet's green background, which nothing else on the screen shows."""
    green = bytes((0, 128, 0))
    rows = [y for y in range(height) if any(pixel(x, y) == green for x in range(0, width, 3))]
    cols = [x for x in range(width) if any(pixel(x, y) == green for y in rows[::7])]
    return cols[0], rows[0], cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1
