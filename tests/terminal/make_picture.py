#!/usr/bin/env python3
"""Writes the test game's picture: a 64 x 32 indexed-colour PNG with a blue sky,
a green field and a red square, in colours of the pictures' 3-bit levels."""
import struct
import sys
import zlib

WIDTH, HEIGHT = 64, 32
PALETTE = [(0, 0, 0), (64, 128, 224), (32, 160, 32), (224, 32, 32), (224, 224, 224)]


def pixel(x, y):
    if 8 <= x < 20 and 6 <= y < 18:
        return 3
    if y == 0 or y == HEIGHT - 1:
        return 4  # a light border keeps the rows from being trimmed
    return 1 if y < HEIGHT // 2 else 2


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    png += chunk(b"IDAT", zlib.compress(rows))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
