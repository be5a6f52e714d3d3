#!/usr/bin/env python3
"""Paints the pictures of Midnight at Wendle Cross.

    paint.py OUTDIR [NAME...]

writes one 16-colour indexed PNG per scene (160 x 96 pixels), the frames of
the animations, and wendle.pictures, the picture list that
`ombtool pack-pictures --format 2` reads. The NAMEs, when given, are the
pictures the build expects; any other set is refused. Everything is drawn here from
rectangles, polygons, ellipses and a little pixel font; only the standard
library is used (zlib and struct write the PNGs).
"""
import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 160, 96

# One palette for every picture; each level is a multiple of 32 so that the
# 3-bit colour words of the picture files keep it exactly.
PALETTE = [
    (0, 0, 0),        # 0 black
    (0, 0, 64),       # 1 night
    (32, 32, 96),     # 2 dusk blue
    (64, 64, 96),     # 3 slate
    (96, 96, 128),    # 4 stone
    (160, 160, 160),  # 5 pale stone
    (224, 224, 192),  # 6 moonlight
    (224, 192, 64),   # 7 lamplight
    (224, 128, 32),   # 8 flame
    (96, 64, 32),     # 9 dark wood
    (160, 96, 64),    # 10 wood
    (192, 160, 64),   # 11 brass
    (32, 64, 32),     # 12 verdigris
    (32, 96, 128),    # 13 water
    (160, 32, 32),    # 14 red
    (224, 224, 224),  # 15 white
]
(BLACK, NIGHT, DUSK, SLATE, STONE, PALE, MOON, LAMP, FLAME, DARKWOOD, WOOD,
 BRASS, GREEN, WATER, RED, WHITE) = range(16)


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.rows = [bytearray([colour]) * width for _ in range(height)]

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.rows[y][x] = colour

    def dither(self, x0, y0, x1, y1, a, b):
        """A checkerboard of two colours, for half-tones."""
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.rows[y][x] = a if (x + y) % 2 else b

    def line(self, x0, y0, x1, y1, colour):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.dot(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            twice = 2 * error
            if twice >= dy:
                error += dy
                x0 += sx
            if twice <= dx:
                error += dx
                y0 += sy

    def polygon(self, points, colour):
        """Fills a polygon by scanlines, sampling each pixel at its centre."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(math.ceil(max(ys))) + 1)):
            cy = y + 0.5
            crossings = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                for x in range(max(0, int(math.ceil(left - 0.5))), min(self.width, int(math.floor(right - 0.5)) + 1)):
                    self.rows[y][x] = colour

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.dot(x, y, colour)

    def ring(self, cx, cy, r, colour, thickness=1.0):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if abs(math.hypot(x - cx, y - cy) - r) <= thickness / 2:
                    self.dot(x, y, colour)

    def text(self, x, y, words, colour):
        for ch in words:
            glyph = FONT.get(ch)
            if glyph is None:
                x += 4
                continue
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.dot(x + col, y + row, colour)
            x += len(glyph[0]) + 1


# A small capital font, five rows high, for the title.
FONT = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "C": [".##", "#..", "#..", "#..", ".##"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "G": [".##", "#..", "#.#", "#.#", ".##"],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
}


class Dice:
    """A small fixed generator, so the stars fall in the same places on every build."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


# ------------------------------------------------------------------ pieces
def night_sky(c, top, bottom, seed, moon=None):
    c.rect(0, top, c.width, bottom, NIGHT)
    c.dither(0, bottom - 6, c.width, bottom, NIGHT, DUSK)
    dice = Dice(seed)
    for _ in range(c.width * (bottom - top) // 90):
        x, y = dice.below(c.width), top + dice.below(max(1, bottom - top - 8))
        c.dot(x, y, WHITE if dice.below(4) == 0 else PALE)
    if moon:
        mx, my, r = moon
        c.ellipse(mx, my, r, r, MOON)
        c.ellipse(mx + r * 0.35, my - r * 0.2, r * 0.8, r * 0.8, NIGHT)


def roofs(c, base, seed, lit_windows=True):
    """A row of gabled houses along the bottom edge `base`."""
    dice = Dice(seed)
    x = -4
    while x < c.width:
        w = 14 + dice.below(12)
        h = 14 + dice.below(14)
        wall = SLATE if dice.below(2) else STONE
        c.rect(x, base - h, x + w, base, wall)
        c.polygon([(x - 2, base - h), (x + w / 2, base - h - 8 - dice.below(5)), (x + w + 2, base - h)], DUSK)
        if dice.below(3) == 0:
            c.rect(x + w - 5, base - h - 10, x + w - 2, base - h - 2, SLATE)
        for wx in range(x + 3, x + w - 3, 6):
            colour = LAMP if lit_windows and dice.below(4) == 0 else BLACK
            c.rect(wx, base - h + 4, wx + 3, base - h + 8, colour)
        x += w + 1


def stone_wall(c, x0, y0, x1, y1, seed, base=STONE, mortar=SLATE):
    c.rect(x0, y0, x1, y1, base)
    dice = Dice(seed)
    for row, y in enumerate(range(y0, y1, 6)):
        c.line(x0, y, x1 - 1, y, mortar)
        offset = (row % 2) * 6
        for x in range(x0 + offset, x1, 12):
            c.line(x, y, x, min(y1 - 1, y + 5), mortar)
        if dice.below(2):
            sx = x0 + dice.below(max(1, x1 - x0 - 8))
            c.rect(sx, y + 2, sx + 4, min(y1, y + 4), PALE if dice.below(3) == 0 else base)


def cobbles(c, y0, y1, seed):
    c.rect(0, y0, c.width, y1, SLATE)
    dice = Dice(seed)
    for y in range(y0 + 1, y1, 3):
        for x in range((y // 3) % 2 * 2, c.width, 5):
            c.rect(x, y, x + 3, y + 2, STONE if dice.below(3) else PALE)


def clock_face(c, cx, cy, r, hour, minute, lit=False):
    c.ellipse(cx, cy, r + 1, r + 1, BRASS)
    c.ellipse(cx, cy, r, r, LAMP if lit else MOON)
    for k in range(12):
        a = math.radians(k * 30)
        c.dot(round(cx + math.sin(a) * (r - 2)), round(cy - math.cos(a) * (r - 2)), BLACK)
    for length, angle in ((r * 0.55, (hour % 12 + minute / 60) * 30), (r * 0.85, minute * 6)):
        a = math.radians(angle)
        c.line(cx, cy, round(cx + math.sin(a) * length), round(cy - math.cos(a) * length), BLACK)


def gear(c, cx, cy, r, teeth, colour, hub=DARKWOOD):
    c.ellipse(cx, cy, r, r, colour)
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        c.ellipse(cx + math.cos(a) * (r + 1.5), cy + math.sin(a) * (r + 1.5), 1.6, 1.6, colour)
    c.ellipse(cx, cy, r * 0.55, r * 0.55, SLATE)
    for k in range(4):
        a = math.pi / 2 * k + 0.4
        c.line(cx, cy, round(cx + math.cos(a) * r * 0.7), round(cy + math.sin(a) * r * 0.7), colour)
    c.ellipse(cx, cy, max(1.5, r * 0.15), max(1.5, r * 0.15), hub)


def lantern(c, x, y, lit=True):
    c.rect(x, y, x + 5, y + 1, BRASS)
    c.rect(x, y + 1, x + 5, y + 7, LAMP if lit else SLATE)
    c.rect(x + 2, y + 3, x + 3, y + 5, FLAME if lit else BLACK)
    c.rect(x, y + 7, x + 5, y + 8, BRASS)
    c.dot(x + 2, y - 1, BRASS)


def paper_lanterns(c, x0, x1, y, sag, colours):
    n = (x1 - x0) // 9
    for k in range(n + 1):
        x = x0 + k * (x1 - x0) / max(1, n)
        dip = sag * math.sin(math.pi * k / max(1, n))
        c.dot(round(x), round(y + dip), PALE)
        if 0 < k < n:
            colour = colours[k % len(colours)]
            c.ellipse(x, y + dip + 3, 1.6, 2.2, colour)
    for x in range(x0, x1):
        t = (x - x0) / max(1, x1 - x0)
        c.dot(x, round(y + sag * math.sin(math.pi * t)), SLATE)


# ------------------------------------------------------------------ scenes
def tower(c, x, top, bottom, width, hour=10, minute=15, lit=False):
    c.rect(x, top, x + width, bottom, SLATE)
    c.polygon([(x - 3, top), (x + width / 2, top - 18), (x + width + 3, top)], DUSK)
    c.rect(x + width // 2 - 1, top - 24, x + width // 2 + 1, top - 17, SLATE)
    for y in range(top + 4, bottom, 7):
        c.line(x, y, x + width - 1, y, DUSK)
    clock_face(c, x + width / 2, top + 12, width * 0.32, hour, minute, lit)
    c.rect(x + width // 2 - 2, top + 26, x + width // 2 + 2, top + 32, BLACK)


def paint_title():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 70, 7, moon=(128, 18, 9))
    tower(c, 66, 30, 78, 28)
    roofs(c, 80, 3)
    c.rect(0, 80, WIDTH, HEIGHT, DUSK)
    c.rect(0, 84, WIDTH, HEIGHT, BLACK)
    c.text(26, 88, "MIDNIGHT AT", LAMP)
    c.text(81, 88, "WENDLE CROSS", MOON)
    return c


def paint_shop():
    c = Canvas(WIDTH, HEIGHT, DARKWOOD)
    c.dither(0, 0, WIDTH, 60, DARKWOOD, WOOD)
    c.rect(0, 60, WIDTH, HEIGHT, DARKWOOD)
    # the window, with the night and the tower's tip outside
    c.rect(56, 8, 104, 44, WOOD)
    night_sky(c, 10, 42, 11)
    c.rect(0, 0, 56, 10, DARKWOOD)
    c.rect(104, 0, WIDTH, 44, DARKWOOD)
    c.dither(0, 0, 56, 60, DARKWOOD, WOOD)
    c.dither(104, 0, WIDTH, 60, DARKWOOD, WOOD)
    c.rect(0, 0, WIDTH, 8, DARKWOOD)
    c.rect(78, 10, 82, 42, WOOD)
    c.rect(58, 25, 102, 27, WOOD)
    c.rect(88, 30, 92, 42, SLATE)
    # shelves of clocks, each at its own hour
    for shelf_y in (14, 32):
        for side in (0, 108):
            c.rect(side + 2, shelf_y + 10, side + 50, shelf_y + 12, WOOD)
            for k, x in enumerate(range(side + 8, side + 50, 12)):
                clock_face(c, x, shelf_y + 5, 4, (k * 5 + shelf_y) % 12, (k * 17 + side) % 60)
    # the workbench with the things on it
    c.rect(10, 58, 150, 63, WOOD)
    c.rect(14, 63, 18, 90, DARKWOOD)
    c.rect(142, 63, 146, 90, DARKWOOD)
    lantern(c, 40, 49, lit=False)
    c.rect(56, 54, 66, 58, RED)                 # box of matches
    c.rect(72, 52, 78, 58, PALE)                # oil can
    c.line(78, 53, 83, 49, PALE)
    c.ellipse(100, 56, 6, 2.5, WOOD)            # heel of bread
    c.rect(116, 55, 126, 57, MOON)              # the note
    c.line(118, 56, 124, 56, SLATE)
    c.dither(0, 88, WIDTH, HEIGHT, DARKWOOD, BRASS)
    return c


def paint_lane():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 30, 21, moon=(80, 10, 5))
    # two rows of houses leaning in over the lane
    for side, sign in ((0, 1), (WIDTH, -1)):
        for k in range(4):
            x = side + sign * (k * 8)
            top = 4 + k * 6
            c.polygon([(x, top), (x + sign * 44, top + 10), (x + sign * 40, 80), (x, 80)], STONE if k % 2 else SLATE)
            for wy in range(top + 10, 70, 14):
                wx = x + sign * 12
                c.rect(min(wx, wx + sign * 8), wy, max(wx, wx + sign * 8), wy + 6, DARKWOOD)
                c.line(wx + sign * 4, wy, wx + sign * 4, wy + 5, BLACK)
    c.rect(60, 26, 100, 80, DUSK)
    c.polygon([(70, 80), (90, 80), (84, 40), (76, 40)], SLATE)
    cobbles(c, 80, HEIGHT, 5)
    lantern(c, 64, 46)
    c.line(59, 44, 66, 44, BLACK)
    return c


def paint_square():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 50, 33, moon=(24, 12, 6))
    roofs(c, 54, 9)
    tower(c, 116, 14, 54, 22)
    cobbles(c, 54, HEIGHT, 12)
    # stalls under sacking
    for x in (6, 122):
        c.polygon([(x, 52), (x + 32, 52), (x + 28, 44), (x + 4, 44)], WOOD)
        c.rect(x + 2, 52, x + 30, 68, PALE)
        c.dither(x + 2, 56, x + 30, 68, PALE, STONE)
        c.rect(x + 2, 68, x + 4, 74, DARKWOOD)
        c.rect(x + 28, 68, x + 30, 74, DARKWOOD)
    paper_lanterns(c, 0, 70, 34, 8, [RED, LAMP, PALE])
    paper_lanterns(c, 90, 160, 30, 7, [PALE, RED, LAMP])
    # the fountain
    c.ellipse(80, 78, 34, 9, PALE)
    c.ellipse(80, 77, 31, 7, WATER)
    c.rect(46, 78, 114, 86, PALE)
    c.dither(46, 80, 114, 86, PALE, STONE)
    c.ellipse(80, 86, 34, 4, STONE)
    c.rect(77, 58, 83, 77, PALE)
    c.ellipse(80, 58, 7, 2.5, PALE)
    c.dot(88, 78, BRASS)                         # something brass in the water
    c.dot(89, 78, BRASS)
    return c


def fountain_jet(step):
    """The water leaping from the fountain's top, in three positions."""
    f = Canvas(17, 14, 0)
    for k in range(5):
        t = (k + step * 0.6) / 5.0
        for side in (-1, 1):
            x = 8 + side * round(7 * t)
            y = round(12 - 11 * (t * (1.6 - t) / 0.64))
            f.dot(x, y, WHITE if (k + step) % 2 else WATER)
            f.dot(x, y + 1, WATER)
    f.rect(7, 2 + step, 10, 4 + step, WHITE)
    return f


def paint_foot():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 40, 44, moon=(140, 12, 6))
    stone_wall(c, 30, 0, 130, 88, 4, base=SLATE, mortar=DUSK)
    clock_face(c, 80, 18, 14, 10, 15)
    # the door, banded with iron
    c.rect(62, 42, 98, 88, DARKWOOD)
    c.ellipse(80, 44, 18, 8, DARKWOOD)
    c.rect(62, 44, 98, 46, DARKWOOD)
    for y in (52, 66, 80):
        c.rect(62, y, 98, y + 2, BLACK)
    c.line(80, 38, 80, 88, BLACK)
    c.ellipse(90, 68, 1.5, 1.5, BRASS)
    c.rect(0, 88, WIDTH, HEIGHT, STONE)
    c.rect(56, 88, 104, 92, PALE)
    cobbles(c, 92, HEIGHT, 8)
    return c


def paint_hall():
    c = Canvas(WIDTH, HEIGHT, SLATE)
    stone_wall(c, 0, 0, WIDTH, 80, 15, base=SLATE, mortar=DUSK)
    # the spiral stair climbing away to the right
    for k in range(9):
        x, y = 96 + k * 6, 78 - k * 9
        c.rect(x, y, x + 18, y + 4, STONE)
        c.rect(x, y + 4, x + 18, y + 6, DUSK)
    # ropes from above
    for x in (30, 38):
        for y in range(0, 62):
            c.dot(x + (y // 6) % 2, y, WOOD)
    c.rect(28, 60, 34, 64, WOOD)
    # the doorway, moonlit
    c.rect(4, 30, 24, 80, DUSK)
    c.ellipse(14, 30, 10, 6, DUSK)
    c.dither(6, 40, 22, 80, DUSK, MOON)
    c.rect(0, 80, WIDTH, HEIGHT, STONE)
    c.dither(0, 80, 40, HEIGHT, STONE, MOON)
    return c


def paint_stair():
    c = Canvas(WIDTH, HEIGHT, SLATE)
    stone_wall(c, 0, 0, WIDTH, HEIGHT, 27, base=SLATE, mortar=DUSK)
    # the slit window with a strip of night
    c.rect(70, 8, 84, 56, DUSK)
    c.rect(73, 10, 81, 54, NIGHT)
    c.dot(76, 20, PALE)
    c.dot(78, 34, WHITE)
    c.rect(60, 56, 100, 62, STONE)
    # the nest on the ledge, with a glint in it
    c.ellipse(88, 54, 12, 5, WOOD)
    for k in range(14):
        a = k * 0.45
        c.line(round(88 + math.cos(a) * 6), round(54 + math.sin(a) * 2),
               round(88 + math.cos(a) * 13), round(53 + math.sin(a) * 4), DARKWOOD)
    c.dot(86, 52, BRASS)
    c.dot(87, 52, BRASS)
    # stair treads going up and down
    for k in range(5):
        c.rect(4 + k * 10, 92 - k * 6, 30 + k * 10, 96 - k * 6, STONE)
    for k in range(4):
        c.rect(120 + k * 8, 70 - k * 12, 160, 74 - k * 12, STONE)
    return c


def paint_works():
    c = Canvas(WIDTH, HEIGHT, DARKWOOD)
    c.dither(0, 0, WIDTH, HEIGHT, DARKWOOD, SLATE)
    c.rect(0, 84, WIDTH, HEIGHT, WOOD)
    # the frame and the wheels of the mechanism
    c.rect(20, 10, 24, 84, BLACK)
    c.rect(124, 10, 128, 84, BLACK)
    c.rect(20, 10, 128, 14, BLACK)
    gear(c, 52, 40, 20, 22, STONE)
    gear(c, 88, 30, 11, 14, BRASS)
    gear(c, 100, 56, 14, 18, STONE)
    gear(c, 74, 64, 6, 9, BRASS)
    c.rect(104, 28, 118, 32, BRASS)             # the winding arbor
    c.rect(116, 26, 120, 34, SLATE)
    # the pendulum rod, hanging still
    c.rect(72, 14, 74, 84, PALE)
    c.rect(60, 84, 86, 86, BLACK)
    # the ladder up to the loft
    c.rect(138, 0, 140, 84, WOOD)
    c.rect(152, 0, 154, 84, WOOD)
    for y in range(4, 84, 9):
        c.rect(138, y, 154, y + 2, WOOD)
    lantern(c, 6, 74)
    return c


def paint_loft():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 60, 51, moon=(132, 14, 7))
    roofs(c, 72, 17)
    c.rect(0, 72, WIDTH, 76, DUSK)
    c.polygon([(0, 78), (40, 74), (90, 80), (160, 75), (160, 79), (90, 83), (40, 77), (0, 81)], WATER)
    # the arches and the beam
    for x0, x1 in ((0, 12), (148, 160)):
        c.rect(x0, 0, x1, HEIGHT, SLATE)
    c.rect(0, 0, WIDTH, 8, SLATE)
    c.rect(0, 84, WIDTH, HEIGHT, STONE)
    c.rect(30, 8, 130, 14, DARKWOOD)
    # the bell
    c.polygon([(64, 18), (96, 18), (104, 56), (112, 64), (48, 64), (56, 56)], GREEN)
    c.ellipse(80, 19, 16, 5, GREEN)
    c.line(60, 30, 58, 58, DUSK)
    c.line(86, 24, 90, 56, WHITE)
    c.rect(47, 62, 113, 65, BRASS)
    c.rect(78, 14, 82, 18, BLACK)
    # the hammer, tied back with its cord
    c.rect(110, 40, 113, 60, DARKWOOD)
    c.rect(106, 58, 117, 64, BLACK)
    c.line(112, 40, 128, 20, WOOD)
    return c


def paint_canal():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 44, 63, moon=(36, 12, 6))
    # the cottage with its lit window, and the boathouse
    c.rect(10, 22, 58, 52, STONE)
    c.polygon([(6, 22), (34, 8), (62, 22)], DARKWOOD)
    c.rect(20, 30, 30, 38, LAMP)
    c.line(25, 30, 25, 37, DARKWOOD)
    c.rect(40, 34, 50, 52, DARKWOOD)
    c.rect(100, 26, 152, 52, DARKWOOD)
    c.polygon([(96, 26), (126, 12), (156, 26)], SLATE)
    c.rect(114, 34, 138, 52, BLACK)
    # the bank and the water with the moon on it
    c.rect(0, 52, WIDTH, 58, PALE)
    c.rect(0, 58, WIDTH, HEIGHT, WATER)
    dice = Dice(71)
    for _ in range(60):
        x, y = dice.below(WIDTH), 60 + dice.below(36)
        c.line(x, y, x + 3 + dice.below(5), y, DUSK if dice.below(2) else NIGHT)
    for y in range(62, 94, 4):
        c.line(34 - (y - 62) // 6, y, 40 + (y - 62) // 6, y, MOON)
    # the punt at its ring, and the boat hook on the bank
    c.polygon([(70, 64), (128, 64), (122, 70), (76, 70)], DARKWOOD)
    c.rect(74, 64, 124, 66, WOOD)
    c.ring(68, 58, 2, BLACK)
    c.line(66, 58, 72, 64, PALE)
    c.line(2, 55, 40, 54, WOOD)
    c.line(40, 54, 42, 52, SLATE)
    return c


def paint_lock():
    c = Canvas(WIDTH, HEIGHT, DARKWOOD)
    c.dither(0, 0, WIDTH, 70, DARKWOOD, WOOD)
    c.rect(0, 70, WIDTH, HEIGHT, DARKWOOD)
    c.rect(0, 70, WIDTH, 72, BLACK)
    # the stove, still warm
    c.rect(104, 34, 134, 72, BLACK)
    c.rect(110, 50, 128, 62, FLAME)
    c.dither(110, 50, 128, 62, FLAME, LAMP)
    c.rect(114, 6, 120, 34, BLACK)
    # the chair, and Bram in it
    c.rect(50, 46, 92, 52, WOOD)
    c.rect(50, 24, 56, 72, WOOD)
    c.rect(86, 52, 90, 72, WOOD)
    c.ellipse(70, 40, 13, 12, GREEN)            # his coat
    c.ellipse(72, 25, 7, 7, WOOD)               # his head, nodding
    c.ellipse(73, 31, 6, 4, STONE)              # his beard
    c.line(69, 24, 71, 24, DARKWOOD)            # eyes shut
    c.line(74, 24, 76, 24, DARKWOOD)
    c.rect(76, 46, 90, 52, GREEN)
    c.ring(80, 50, 3, BRASS)                    # the ring of keys
    c.dot(82, 54, BRASS)
    # the window, lamp-lit
    c.rect(14, 16, 34, 36, DUSK)
    c.rect(23, 16, 25, 36, WOOD)
    lantern(c, 16, 40)
    # coils of rope on a peg
    c.ring(146, 28, 5, WOOD, 2)
    c.ring(146, 30, 4, WOOD, 2)
    return c


def paint_boats():
    c = Canvas(WIDTH, HEIGHT, DARKWOOD)
    c.dither(0, 0, WIDTH, 60, DARKWOOD, SLATE)
    c.rect(0, 60, WIDTH, HEIGHT, DARKWOOD)
    c.rect(66, 2, 96, 12, NIGHT)                 # the skylight
    c.dot(72, 6, WHITE)
    c.dot(88, 8, PALE)
    # upturned hulls along the walls
    for x, y, w in ((4, 40, 60), (90, 36, 66), (20, 66, 50)):
        c.ellipse(x + w / 2, y + 8, w / 2, 9, WOOD)
        c.rect(x, y + 8, x + w, y + 18, DARKWOOD)
        c.line(x + 4, y + 6, x + w - 4, y + 6, DARKWOOD)
    # coils of rope on pegs
    for x in (20, 44, 130):
        c.ring(x, 16, 5, WOOD, 2)
        c.dot(x, 10, BLACK)
    # the barrel with its brass tap
    c.ellipse(126, 72, 14, 16, WOOD)
    c.rect(112, 62, 141, 64, BLACK)
    c.rect(112, 80, 141, 82, BLACK)
    c.rect(122, 76, 130, 79, BRASS)
    c.rect(128, 79, 130, 83, BRASS)
    return c


def paint_finale():
    c = Canvas(WIDTH, HEIGHT, NIGHT)
    night_sky(c, 0, 70, 99, moon=(24, 12, 6))
    tower(c, 66, 26, 76, 28, hour=12, minute=0, lit=True)
    roofs(c, 80, 3, lit_windows=True)
    for x in range(4, WIDTH, 14):                # every window lit now
        c.rect(x, 72, x + 3, 76, LAMP)
    paper_lanterns(c, 0, 60, 62, 6, [LAMP, RED, FLAME])
    paper_lanterns(c, 100, 160, 60, 6, [FLAME, LAMP, RED])
    c.rect(0, 80, WIDTH, HEIGHT, DUSK)
    c.dither(0, 86, WIDTH, HEIGHT, DUSK, LAMP)
    return c


def sparkle(step):
    """Sound made visible: rings spreading from the tower top, one size a tick."""
    f = Canvas(41, 21, 0)
    r = 4 + step * 5
    for x in range(41):
        for y in range(21):
            d = math.hypot((x - 20) / 2.0, y - 20)
            if abs(d - r * 0.5) < 0.6 and y < 19:
                f.dot(x, y, LAMP if step % 2 else WHITE)
    return f


# ------------------------------------------------------------------ files
def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, canvas, transparent=None):
    """An 8-bit indexed PNG; `transparent` is a colour index drawn as see-through."""
    raw = b"".join(b"\x00" + bytes(row) for row in canvas.rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 3, 0, 0, 0))
    data += png_chunk(b"PLTE", b"".join(bytes(rgb) for rgb in PALETTE))
    if transparent is not None:
        data += png_chunk(b"tRNS", bytes(255 if i != transparent else 0 for i in range(16)))
    data += png_chunk(b"IDAT", zlib.compress(raw, 9))
    data += png_chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


SCENES = {
    "title": paint_title, "shop": paint_shop, "lane": paint_lane, "square": paint_square,
    "foot": paint_foot, "hall": paint_hall, "stair": paint_stair, "works": paint_works,
    "loft": paint_loft, "canal": paint_canal, "lock": paint_lock, "boats": paint_boats,
    "finale": paint_finale,
}

# The animations of the version-4 edition: for each picture its frames,
# each shown at its place on the picture in turn, one tick each, for ever.
ANIMATIONS = {
    "square": ([fountain_jet(step) for step in range(3)], "jet", (72, 45)),
    "finale": ([sparkle(step) for step in range(4)], "ring", (60, 2)),
}


def picture_list():
    lines = ["# Made by paint.py: the pictures of the version-4 edition."]
    for name in SCENES:
        lines.append("picture %s %s.png" % (name, name))
        if name not in ANIMATIONS:
            continue
        frames, stem, (x, y) = ANIMATIONS[name]
        lines += ["  frame %s-%d.png" % (stem, k + 1) for k in range(len(frames))]
        lines.append("  sequence")
        lines += ["    step %d %d %d" % (x, y, k + 1) for k in range(len(frames))]
        lines += ["  start 1 1 %d" % len(frames), "  wait %d" % len(frames), "  restart"]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out, expected = sys.argv[1], sys.argv[2:]
    if expected and sorted(expected) != sorted(SCENES):
        sys.exit("paint.py: the build asks for pictures %s, but paints %s" % (" ".join(expected), " ".join(SCENES)))
    os.makedirs(out, exist_ok=True)
    for name, paint in SCENES.items():
        write_png(os.path.join(out, name + ".png"), paint())
    for frames, stem, _ in ANIMATIONS.values():
        for k, frame in enumerate(frames):
            write_png(os.path.join(out, "%s-%d.png" % (stem, k + 1)), frame, transparent=0)
    with open(os.path.join(out, "wendle.pictures"), "w") as f:
        f.write(picture_list())


if __name__ == "__main__":
    main()
