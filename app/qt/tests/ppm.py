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
