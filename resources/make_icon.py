#!/usr/bin/env python3
"""Draws the application's icon, ombrice.ico: a 16 x 16 and a 32 x 32 image.

A dark blue tile with a gold ring (the "O") and a red dot inside it, every
pixel opaque, so that the icon shows with exactly these colours wherever it
is drawn. Run it again after changing the drawing: python3 make_icon.py
"""
import struct
import sys

BLUE = (32, 48, 112)
GOLD = (240, 192, 32)
RED = (208, 32, 32)


def pixel(size, x, y):
    # Centre and radii scale with the image, so both sizes show the same shape.
    c = (size - 1) / 2.0
    d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
    outer, inner, dot = size * 0.44, size * 0.28, size * 0.12
    if d <= dot:
        return RED
    if inner <= d <= outer:
        return GOLD
    return BLUE


def image(size):
    # A 32-bit DIB without compression: the header's height counts the colour
    # rows and the mask rows, rows run bottom-up, and the AND mask follows.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b = pixel(size, x, y)
            rows += bytes((b, g, r, 255))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # all zero: every pixel is drawn
    return header + bytes(rows) + mask


def icon(sizes):
    images = [image(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    return bytes(out)


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "ombrice.ico"
    with open(target, "wb") as f:
        f.write(icon([16, 32]))
