#!/usr/bin/env python3
"""Writes the search bar's bitmaps (24-bit, drawn from simple shapes in the colours of
tools/picture_style.py, magenta where transparent):

    python3 searchbar/res/make_images.py

tray.bmp (210: 16-pixel images), grip.bmp (220: 7 x 31), options.bmp (222: eight 52 x 25
frames), go.bmp and go_disabled.bmp (223, 231: 19 x 17, up and down), about.bmp (230: 40 x 40),
toggle.bmp (234: 8 x 27, up and pushed), and the small buttons (10 x 9: minimise or switch
docking, close, help): small.bmp and small_hot.bmp (243, 244) for the floating bar,
small_docked.bmp and small_docked_hot.bmp (245, 246) for the embedded one.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

# The colours every picture of the system shares.
from picture_style import (  # noqa: E402
    BLUE, DARK, GREY, MAGENTA, ORANGE, SKY, WHITE, bmp_file)
LIGHT_BLUE = SKY


def write(name, pixels):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bmp_file(pixels))


def blank(width, height, colour=MAGENTA):
    return [[colour] * width for _ in range(height)]


def disc(pixels, cx, cy, radius, colour):
    for y in range(len(pixels)):
        for x in range(len(pixels[0])):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                pixels[y][x] = colour


def glass(pixels, left, top, size, colour):
    """A magnifying glass: a ring and a handle."""
    r = size * 0.3
    cx, cy = left + size * 0.4, top + size * 0.4
    for y in range(top, top + size):
        for x in range(left, left + size):
            d = math.hypot(x - cx, y - cy)
            if r - 1.6 <= d <= r + 0.4:
                pixels[y][x] = colour
    for k in range(int(size * 0.35)):
        for t in range(2):
            x, y = int(cx + r * 0.7) + k, int(cy + r * 0.7) + k + t
            if left <= x < left + size and top <= y < top + size:
                pixels[y][x] = colour


def tray():
    pixels = blank(16, 16)
    disc(pixels, 7.5, 7.5, 7.4, BLUE)
    glass(pixels, 1, 1, 14, WHITE)
    return pixels


def grip():
    pixels = blank(7, 31)
    for y in range(3, 28, 3):
        for x in (1, 4):
            pixels[y][x] = WHITE
            pixels[y + 1][x + 1] = GREY
    return pixels


def options():
    """Eight frames of a dot circling beside three lines."""
    frames, width, height = 8, 52, 25
    pixels = blank(frames * width, height)
    for f in range(frames):
        left = f * width
        for y in range(2, height - 2):
            for x in range(left + 2, left + width - 2):
                pixels[y][x] = (230, 230, 230)
        angle = 2 * math.pi * f / frames
        cx, cy = left + 12 + 3 * math.cos(angle), 12 + 3 * math.sin(angle)
        for y in range(height):
            for x in range(left, left + 24):
                if (x - cx) ** 2 + (y - cy) ** 2 <= 16:
                    pixels[y][x] = ORANGE
        for x in range(left + 22, left + 46, 2):
            for y in (9, 12, 15):
                pixels[y][x] = DARK
    return pixels


def go(colour):
    """A right-pointing arrow, up and (one pixel lower and right) down."""
    pixels = blank(19 * 2, 17)
    for image in range(2):
        left = image * 19 + image
        for y in range(3, 14):
            for x in range(4, 11 - abs(y - 8) + 6):
                pixels[y + image][left + x] = colour
    return pixels


def about():
    pixels = blank(40, 40)
    disc(pixels, 19.5, 19.5, 19, BLUE)
    glass(pixels, 6, 6, 28, WHITE)
    return pixels


def toggle():
    pixels = blank(16, 27)
    for image, colour in enumerate((LIGHT_BLUE, BLUE)):
        for y in range(4, 23):
            for x in range(2, 6):
                pixels[y][image * 8 + x] = colour
        for y in range(11, 16):
            pixels[y][image * 8 + 3] = WHITE
    return pixels


def small(colour, docked):
    pixels = blank(30, 9)
    # minimise (floating) or switch docking (embedded)
    if docked:
        for x in range(1, 9):
            pixels[2][x] = colour
            pixels[6][x] = colour
        pixels[1][7] = pixels[3][7] = colour
        pixels[5][2] = pixels[7][2] = colour
    else:
        for x in range(1, 9):
            pixels[6][x] = colour
            pixels[7][x] = colour
    # close
    for k in range(7):
        pixels[1 + k][11 + k] = colour
        pixels[1 + k][17 - k] = colour
    # help
    for x, y in ((23, 1), (24, 1), (25, 1), (26, 2), (26, 3), (25, 4), (24, 5), (24, 7)):
        pixels[y][x] = colour
    return pixels


write("tray.bmp", tray())
write("grip.bmp", grip())
write("options.bmp", options())
write("go.bmp", go(BLUE))
write("go_disabled.bmp", go(GREY))
write("about.bmp", about())
write("toggle.bmp", toggle())
write("small.bmp", small(DARK, False))
write("small_hot.bmp", small(ORANGE, False))
write("small_docked.bmp", small(DARK, True))
write("small_docked_hot.bmp", small(ORANGE, True))
