#!/usr/bin/env python3
"""Paints the picture of The Attic and its one animation.

    paint.py OUTDIR

writes attic.png (160 x 96, 16-colour indexed), dust-1.png and dust-2.png
(the frames of dust turning in the light, with transparent pixels), and
attic.pictures, the picture list that `ombtool pack-pictures --format 2`
reads. Any paint program that saves indexed PNGs does as well; this script
only keeps the example free of binary files. Standard library only.
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 160, 96

# Every level a multiple of 32, which the picture file keeps exactly.
PALETTE = [
    (0, 0, 0),        # 0 black
    (32, 32, 32),     # 1 shadow
    (64, 64, 64),     # 2 dusk
    (96, 64, 32),     # 3 dark wood
    (160, 96, 64),    # 4 wood
    (192, 160, 96),   # 5 pale wood
    (224, 224, 192),  # 6 daylight
    (96, 96, 96),     # 7 iron
] + [(0, 0, 0)] * 8


def png(path, pixels, width, height, transparent=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(pixels[y * width:(y + 1) * width]) for y in range(height))
    palette = b"".join(bytes(rgb) for rgb in PALETTE)
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) + chunk(b"PLTE", palette)
    if transparent is not None:
        # Index `transparent` is see-through: a mask, so the picture shows there.
        body += chunk(b"tRNS", bytes(255 if i != transparent else 0 for i in range(16)))
    body += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + body)


def fill(pixels, width, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y * width + x] = colour


def attic():
    p = [1] * (WIDTH * HEIGHT)
    # The roof slopes down to both sides; the boards below.
    for y in range(0, 60):
        reach = 20 + y * 2
        for x in range(max(0, 80 - reach), min(WIDTH, 80 + reach)):
            p[y * WIDTH + x] = 2
    for y in range(0, 60, 6):
        fill(p, WIDTH, 0, y, WIDTH, y + 1, 3)
    fill(p, WIDTH, 0, 60, WIDTH, HEIGHT, 3)
    for x in range(0, WIDTH, 16):
        fill(p, WIDTH, x, 60, x + 1, HEIGHT, 1)
    # The shuttered window, a sliver of light at its edge.
    fill(p, WIDTH, 66, 14, 94, 40, 4)
    fill(p, WIDTH, 79, 14, 81, 40, 3)
    fill(p, WIDTH, 93, 14, 94, 40, 6)
    fill(p, WIDTH, 62, 40, 98, 43, 5)
    # The trapdoor with its iron ring.
    fill(p, WIDTH, 56, 72, 104, 88, 4)
    fill(p, WIDTH, 56, 72, 104, 73, 5)
    fill(p, WIDTH, 78, 78, 82, 82, 7)
    return p


def dust(turn):
    size = 8
    p = [0] * (size * size)  # colour 0 is transparent in the frames
    for k, (x, y) in enumerate([(1, 1), (5, 2), (3, 5), (6, 6)]):
        if (k + turn) % 2 == 0:
            p[y * size + x] = 6
    return p


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "attic.png"), attic(), WIDTH, HEIGHT)
    for turn in (1, 2):
        png(os.path.join(out, f"dust-{turn}.png"), dust(turn), 8, 8, transparent=0)
    with open(os.path.join(out, "attic.pictures"), "w") as f:
        f.write("# Made by paint.py: the attic, with dust turning in the light.\n"
                "picture attic attic.png\n"
                "  frame dust-1.png\n"
                "  frame dust-2.png\n"
                "  sequence\n"
                "    step 86 24 1\n"
                "    step 86 24 2\n"
                "  start 1 1 4\n"
                "  wait 4\n"
                "  restart\n")


if __name__ == "__main__":
    main()
