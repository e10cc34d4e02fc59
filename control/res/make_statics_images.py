#!/usr/bin/env python3
"""Writes the pictures of the frames' small displays (24-bit, magenta where transparent):

    python3 control/res/make_statics_images.py

status_strip.bmp (1504): 21 images of 16 x 16 -- 0 Online, 2 Invisible, 3 Away, 4 Occupied,
5 Free For Games, 6 and 8-11 the same without a shown number, 12 Offline, 13-20 Connecting.
clock_digits.bmp (1507, cells of 10 x 14) and count_digits.bmp (1564, cells of 9 x 12): the
digits 0 to 9 and 0 again, one above the other. floating_picture.bmp (1562): 120 x 40.
"""
import math
import os

import bmp24

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)

# Segments of a seven-segment digit: a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle.
SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg",
            "abcdfg"]


bmp = bmp24.encode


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

    def pixel(x, y):
        return ink if lit((y // height) % 10, x, y % height) else paper
    return bmp(width, height * 11, pixel)


STATUS_COLOURS = {0: (0, 180, 0), 2: (150, 150, 150), 3: (230, 200, 0), 4: (210, 0, 0),
                  5: (0, 90, 230)}


def status_strip():
    def pixel(x, y):
        index, x = divmod(x, 16)
        d = math.hypot(x - 7.5, y - 7.5)
        if index in STATUS_COLOURS or 6 <= index <= 11:
            base = index - 6 if index >= 6 else index
            colour = STATUS_COLOURS.get(base if base != 1 else 2, (0, 180, 0))
            if index >= 6 and d <= 2.5:
                return (255, 255, 255)  # no shown number: a hole in the middle
            return colour if d <= 6.5 else MAGENTA
        if index == 12:
            return (90, 90, 90) if d <= 6.5 and abs(abs(x - 7.5) - abs(y - 7.5)) < 1.5 else MAGENTA
        if index >= 13:
            angle = 2 * math.pi * (index - 13) / 8
            spot = math.hypot(x - 7.5 - 5 * math.cos(angle), y - 7.5 - 5 * math.sin(angle))
            return (255, 160, 0) if spot <= 2.5 else (0, 102, 204) if d <= 6.5 else MAGENTA
        return MAGENTA
    return bmp(16 * 21, 16, pixel)


def floating_picture():
    def pixel(x, y):
        if math.hypot(x - 20, y - 20) <= 15:
            return (0, 153, 255)
        if 40 <= x <= 110 and 16 <= y <= 24:
            return (255, 255, 255)
        return MAGENTA
    return bmp(120, 40, pixel)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("status_strip.bmp", status_strip())
write("clock_digits.bmp", digit_strip(10, 14, (255, 255, 0), (0, 0, 160)))
write("count_digits.bmp", digit_strip(9, 12, (0, 0, 0), (200, 200, 200)))
write("floating_picture.bmp", floating_picture())
