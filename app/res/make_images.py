#!/usr/bin/env python3
"""Writes the program's bitmaps and its icon (24-bit, drawn from simple shapes):

    python3 app/res/make_images.py

login_background.bmp (505), button strips help/ok/prefs (506, 507, 508: normal, hot, down and
disabled looks, 36 pixels each, magenta where transparent), tray.bmp (510: 16-pixel images,
silver where transparent) and kivtolv.ico (502).
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)
SILVER = (192, 192, 192)


def bmp_bytes(pixels):
    """A bottom-up 24-bit BMP of rows of (r, g, b)."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + bytes(data)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def blank(width, height, colour):
    return [[colour] * width for _ in range(height)]


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def login_background():
    width, height = 240, 180
    top, bottom = (255, 255, 204), (153, 204, 255)
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            wave = 0.08 * math.sin((x + 2 * y) / 17.0)
            row.append(mix(top, bottom, min(1.0, max(0.0, y / height + wave))))
        pixels.append(row)
    return pixels


def button_strip(glyph):
    """Four 36 x 36 looks: normal, hot, down, disabled."""
    looks = [((0, 102, 204), 0), ((0, 153, 255), 0), ((0, 68, 153), 1), ((160, 160, 160), 0)]
    pixels = blank(36 * 4, 36, MAGENTA)
    for index, (colour, shift) in enumerate(looks):
        x0 = 36 * index
        for y in range(36):
            for x in range(36):
                if (x - 17.5 - shift) ** 2 + (y - 17.5 - shift) ** 2 <= 15.5 ** 2:
                    pixels[y][x0 + x] = colour
        for x, y in glyph:
            for dy in range(2):
                for dx in range(2):
                    pixels[y + dy + shift][x0 + x + dx + shift] = (255, 255, 255)
    return pixels


def glyph_from(rows, left, top):
    points = []
    for y, line in enumerate(rows):
        for x, c in enumerate(line):
            if c == "#":
                points.append((left + 2 * x, top + 2 * y))
    return points


HELP = ["..###..", ".#...#.", ".....#.", "....#..", "...#...", "...#...", ".......", "...#..."]
OK = ["###..#..#", "#.#..#.#.", "#.#..##..", "#.#..#.#.", "###..#..#"]
PREFS = ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."]


def tray_strip():
    pixels = blank(32, 16, SILVER)
    for index, colour in enumerate([(0, 102, 204), (255, 153, 0)]):
        for y in range(16):
            for x in range(16):
                if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 7 ** 2:
                    pixels[y][16 * index + x] = colour
        for y in range(4, 12):
            pixels[y][16 * index + 5] = (255, 255, 255)
        for k in range(4):
            pixels[7 - k][16 * index + 6 + k] = (255, 255, 255)
            pixels[8 + k][16 * index + 6 + k] = (255, 255, 255)
    return pixels


def icon_bytes():
    size = 32
    pixels = blank(size, size, (0, 0, 0))
    mask = [[1] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2:
                pixels[y][x] = (0, 102, 204)
                mask[y][x] = 0
    for y in range(8, 24):
        for x in range(10, 13):
            pixels[y][x] = (255, 255, 255)
    for k in range(9):
        for t in range(3):
            pixels[15 - k][13 + k + t - 1] = (255, 255, 255)
            pixels[16 + k][13 + k + t - 1] = (255, 255, 255)
    xor = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            xor += bytes((b, g, r))
    andmask = bytearray()
    for row in reversed(mask):
        bits = 0
        line = bytearray()
        for x, bit in enumerate(row):
            bits = (bits << 1) | bit
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        line += b"\0" * ((4 - len(line) % 4) % 4)
        andmask += line
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(andmask), 0, 0,
                       0, 0)
    image = info + bytes(xor) + bytes(andmask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
    return header + entry + image


write("login_background.bmp", bmp_bytes(login_background()))
write("help_button.bmp", bmp_bytes(button_strip(glyph_from(HELP, 11, 9))))
write("ok_button.bmp", bmp_bytes(button_strip(glyph_from(OK, 9, 13))))
write("prefs_button.bmp", bmp_bytes(button_strip(glyph_from(PREFS, 13, 11))))
write("tray.bmp", bmp_bytes(tray_strip()))
write("kivtolv.ico", icon_bytes())
