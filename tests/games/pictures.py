#!/usr/bin/env python3
"""Writes the test games' pictures as palette PNGs, for ombtool pack-pictures.

    pictures.py OUTDIR NAME...

Each picture is drawn below as rows of palette indices (hexadecimal digits),
with its palette as 3-bit red, green and blue levels (0-7), which the picture
file keeps exactly.
"""
import os
import struct
import sys
import zlib

PALETTE = [(0, 0, 0), (7, 0, 0), (0, 7, 0), (0, 0, 7), (7, 7, 0), (7, 7, 7), (3, 3, 3), (1, 2, 5)]

PICTURES = {
    # Four stripes of four colours.
    "stripes": [
        "11111111",
        "22222222",
        "33333333",
        "44444444",
    ],
    # A frame whose first and last rows are colour 0: the first format does
    # not show them, so the player writes a 6 x 3 picture.
    "frame": [
        "000000",
        "555555",
        "506605",
        "555555",
        "000000",
    ],
    # The version-4 game's title picture.
    "title": [
        "7575",
        "5757",
        "7575",
    ],
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    width, height = len(rows[0]), len(rows)
    raw = b"".join(b"\0" + bytes(int(c, 16) for c in row) for row in rows)
    palette = b"".join(bytes(level * 32 for level in colour) for colour in PALETTE)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", palette)
            + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name in sys.argv[2:]:
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(PICTURES[name]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
