#!/usr/bin/env python3
"""Writes the pictures of the frames' small displays (24-bit, magenta where transparent), in the
style of tools/picture_style.py:

    python3 control/res/make_statics_images.py

status_strip.bmp (1504): 21 images of 16 x 16 -- 0 Online, 2 Invisible, 3 Away, 4 Occupied,
5 Free For Games, 6 and 8-11 the same without a shown number, 12 Offline, 13-20 Connecting.
clock_digits.bmp (1507, cells of 10 x 14) and count_digits.bmp (1564, cells of 9 x 12): the
digits 0 to 9 and 0 again, one above the other. floating_picture.bmp (1562): 120 x 40.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from picture_style import (  # noqa: E402
    BLACK, BLUE, FACE, GOLD, GREEN, GREY, NAVY, ORANGE, RED, SILVER, WHITE, Canvas, bmp_file)

# Segments of a seven-segment digit: a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle.
SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg",
            "abcdfg"]


def digit_strip(width, height, ink, paper):
    """Eleven cells: a digit's segments are boxes inset one pixel from the cell."""
    def lit(digit, x, y):
        right, bottom, middle = width - 2, height - 2, height // 2
        on = SEGMENTS[digit]
        return (("a" in on and y == 1 and 1 <= x <= right) or
                ("d" in on and y == bottom and 1 <= x <= right) or
                ("g" in on and y == middle and 1 <= x <= right) or
                ("f" in on and x == 1 and 1 <= y <= middle) or
                ("b" in on and x == right and 1 <= y <= middle) or
                ("e" in on and x == 1 and middle <= y <= bottom) or
                ("c" in on and x == right and middle <= y <= bottom))

    rows = [[ink if lit((y // height) % 10, x, y % height) else paper for x in range(width)]
            for y in range(height * 11)]
    return bmp_file(rows)


# The own status: its colour and the mark on it.
STATUS = {0: (GREEN, "tick"), 2: (SILVER, "ring"), 3: (GOLD, "clock"), 4: (RED, "bar"),
          5: (BLUE, "plus")}


def status_mark(c, mark):
    if mark == "tick":
        c.line(4, 8, 6, 10, WHITE, 2)
        c.line(7, 10, 11, 5, WHITE, 2)
    elif mark == "ring":
        c.disc(8, 8, 4, WHITE)
    elif mark == "clock":
        c.box(7, 4, 9, 9, NAVY)
        c.box(7, 7, 11, 9, NAVY)
    elif mark == "bar":
        c.box(4, 7, 12, 9, WHITE)
    elif mark == "plus":
        c.box(4, 7, 12, 9, WHITE)
        c.box(7, 4, 9, 12, WHITE)


def status_strip():
    c = Canvas(16 * 21, 16)
    for index in range(21):
        c.at(16 * index, 0, 16, 16)
        if index in STATUS or 6 <= index <= 11:
            base = index - 6 if index >= 6 else index
            colour, mark = STATUS.get(base if base != 1 else 2, (GREEN, "tick"))
            c.disc(8, 8, 7, NAVY)
            c.disc(8, 8, 6, colour)
            if index >= 6:
                c.disc(8, 8, 2.5, WHITE)  # no shown number: a hole in the middle
            else:
                status_mark(c, mark)
        elif index == 12:
            c.line(3, 3, 12, 12, GREY, 3)
            c.line(12, 3, 3, 12, GREY, 3)
        elif index >= 13:
            angle = 2 * math.pi * (index - 13) / 8
            c.disc(8, 8, 7, NAVY)
            c.disc(8, 8, 6, BLUE)
            c.disc(8 + 4.5 * math.cos(angle), 8 + 4.5 * math.sin(angle), 2.5, ORANGE)
    c.at(0, 0)
    return c.bmp()


def floating_picture():
    """Drawn over the black left end of the floating frame's band: the product's name."""
    c = Canvas(120, 40)
    c.rounded(4, 6, 34, 28, WHITE, 6)
    c.rounded(6, 8, 32, 26, GOLD, 5)
    for y in (12, 16, 20):
        c.box(10, y, 28 if y < 20 else 22, y + 2, NAVY)
    for k in range(5):
        c.box(9, 26 + k, 15 - k, 27 + k, WHITE)
    c.text("Kiv Tolv", 40, 13, WHITE, 2)
    return c.bmp()


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("status_strip.bmp", status_strip())
write("clock_digits.bmp", digit_strip(10, 14, GOLD, NAVY))
write("count_digits.bmp", digit_strip(9, 12, BLACK, FACE))
write("floating_picture.bmp", floating_picture())
