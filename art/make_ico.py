#!/usr/bin/env python3
"""Turn a rendered RGBA PNG into a one-image, 16-colour .ico.

usage: make_ico.py IN.png OUT.ico

The entry is a classic BMP one (4 bits per pixel, XOR bitmap plus AND
mask), which every Windows version and Wine read as it is. Pixels at
least half opaque are kept; the rest become transparent through the AND
mask, with palette entry 0 (black) beneath them so that the XOR pass
leaves the screen untouched. Standard library only.
"""
import struct
import sys
import zlib

PALETTE_SIZE = 16
TRANSPARENT = (0, 0, 0)


def read_png(path):
    """Return (width, height, rows of (r, g, b, a)) for an 8-bit RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        sys.exit(f"{path}: expected 8-bit RGBA, not interlaced")

    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows


def distance(a, b):
    # Green weighs most, blue least, roughly as the eye does.
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db


def nearest(colour, palette):
    return min(palette, key=lambda p: (distance(colour, p), p))


def reduce_colours(counts, limit):
    """Keep at most `limit` of the used colours, exactly as drawn.

    Repeatedly drops the colour whose loss costs least (its pixel count
    times its distance to the nearest survivor) and hands its pixels to
    that survivor. The flat colours of the drawing survive unchanged;
    only the rarer anti-aliasing shades are folded into them.
    """
    counts = dict(counts)
    while len(counts) > limit:
        best = None
        for colour, count in counts.items():
            heir = nearest(colour, [c for c in counts if c != colour])
            key = (count * distance(colour, heir), count, colour)
            if best is None or key < best[0]:
                best = (key, colour, heir)
        _, colour, heir = best
        counts[heir] += counts.pop(colour)
    return sorted(counts, key=lambda c: (-counts[c], c))


def build_ico(width, height, rows):
    opaque = [[px[3] >= 128 for px in row] for row in rows]
    counts = {}
    for y, row in enumerate(rows):
        for x, px in enumerate(row):
            if opaque[y][x]:
                counts[px[:3]] = counts.get(px[:3], 0) + 1

    kept = reduce_colours(counts, PALETTE_SIZE - 1)
    palette = [TRANSPARENT] + kept
    palette += [TRANSPARENT] * (PALETTE_SIZE - len(palette))
    index = {c: palette.index(nearest(c, kept)) for c in counts}

    xor_stride = (width * 4 + 31) // 32 * 4
    and_stride = (width + 31) // 32 * 4
    xor_bits, and_bits = bytearray(), bytearray()
    for y in reversed(range(height)):  # BMP rows run bottom-up
        xor_row, and_row = bytearray(xor_stride), bytearray(and_stride)
        for x, px in enumerate(rows[y]):
            if opaque[y][x]:
                xor_row[x // 2] |= index[px[:3]] << (0 if x % 2 else 4)
            else:
                and_row[x // 8] |= 0x80 >> (x % 8)
        xor_bits += xor_row
        and_bits += and_row

    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    image_size = len(xor_bits) + len(and_bits)
    # The BMP header counts the XOR and AND bitmaps together: twice the height.
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                       image_size, 0, 0, 0, 0)
    image = info + colour_table + bytes(xor_bits) + bytes(and_bits)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, PALETTE_SIZE, 0,
                        1, 4, len(image), len(directory) + 16)
    return directory + entry + image


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    width, height, rows = read_png(argv[1])
    with open(argv[2], "wb") as out:
        out.write(build_ico(width, height, rows))


if __name__ == "__main__":
    main(sys.argv)
