#!/usr/bin/env python3
"""Writes the test game's picture: a 64 x 48 palette PNG in four quadrants,
red, green, blue and yellow at full level (224), so that a screenshot of the
picture window shows known colours in known places."""
import struct
import sys
import zlib

WIDTH, HEIGHT = 64, 48
PALETTE = [(0, 0, 0), (224, 0, 0), (0, 224, 0), (0, 0, 224), (224, 224, 0)]


def colour_index(x, y):
    top, left = y < HEIGHT // 2, x < WIDTH // 2
    return (1 if left else 2) if top else (3 if left else 4)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png():
    rows = b"".join(b"\0" + bytes(colour_index(x, y) for x in range(WIDTH)) for y in range(HEIGHT))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
            + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(png())
