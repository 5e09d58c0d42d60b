#!/usr/bin/env python3
"""Writes glyph_widths.cpp: the advance widths of Liberation Serif Bold (the
metrics of Times New Roman Bold, the face of the drill's word box) for each
Windows-1251 character, in font units, read from the font's cmap and hmtx.

usage: make_glyph_widths.py [FONT.ttf] > glyph_widths.cpp
"""

import struct
import sys

FONT = "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"


def tables(font):
    count = struct.unpack(">H", font[4:6])[0]
    found = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        found[tag.decode("ascii")] = font[offset:offset + length]
    return found


def glyph_of(cmap):
    """Unicode -> glyph index, from the Windows Unicode BMP subtable (format 4)."""
    count = struct.unpack(">H", cmap[2:4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) == (3, 1):
            break
    else:
        sys.exit("make_glyph_widths.py: no Unicode cmap")
    sub = cmap[offset:]
    if struct.unpack(">H", sub[0:2])[0] != 4:
        sys.exit("make_glyph_widths.py: the Unicode cmap is not of format 4")
    segments = struct.unpack(">H", sub[6:8])[0] // 2
    ends = struct.unpack(">%dH" % segments, sub[14:14 + 2 * segments])
    base = 16 + 2 * segments
    starts = struct.unpack(">%dH" % segments, sub[base:base + 2 * segments])
    deltas = struct.unpack(">%dh" % segments, sub[base + 2 * segments:base + 4 * segments])
    range_at = base + 4 * segments
    ranges = struct.unpack(">%dH" % segments, sub[range_at:range_at + 2 * segments])
    mapping = {}
    for s in range(segments):
        for ch in range(starts[s], ends[s] + 1):
            if ch == 0xFFFF:
                continue
            if ranges[s] == 0:
                glyph = (ch + deltas[s]) & 0xFFFF
            else:
                at = range_at + 2 * s + ranges[s] + 2 * (ch - starts[s])
                glyph = struct.unpack(">H", sub[at:at + 2])[0]
                if glyph:
                    glyph = (glyph + deltas[s]) & 0xFFFF
            mapping[ch] = glyph
    return mapping


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else FONT
    with open(path, "rb") as f:
        t = tables(f.read())
    units_per_em = struct.unpack(">H", t["head"][18:20])[0]
    metrics = struct.unpack(">H", t["hhea"][34:36])[0]
    advances = [struct.unpack(">H", t["hmtx"][4 * i:4 * i + 2])[0] for i in range(metrics)]
    glyphs = glyph_of(t["cmap"])
    widths = []
    for byte in range(256):
        try:
            ch = ord(bytes([byte]).decode("cp1251"))
        except UnicodeDecodeError:
            ch = None
        glyph = glyphs.get(ch, 0) if ch is not None and ch >= 0x20 else None
        if glyph is None:
            widths.append(0)
        else:
            widths.append(advances[min(glyph, metrics - 1)])
    print("// Made by make_glyph_widths.py from %s; do not edit." % path.rsplit("/", 1)[-1])
    print('#include "lists/words/glyph_widths.h"')
    print()
    print("namespace lists {")
    print()
    print("const int kGlyphUnitsPerEm = %d;" % units_per_em)
    print("const unsigned short kGlyphAdvance[256] = {")
    for i in range(0, 256, 16):
        print("    " + ", ".join("%4d" % w for w in widths[i:i + 16]) + ",")
    print("};")
    print()
    print("}  // namespace lists")


if __name__ == "__main__":
    main()
