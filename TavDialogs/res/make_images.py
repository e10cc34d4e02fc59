#!/usr/bin/env python3
"""Writes the Preferences dialog's images (24-bit, drawn from small pixel maps):

    python3 TavDialogs/res/make_images.py

prefs_tabs.bmp (1012: six 16-pixel tab images, Login, Interests, General, Privacy, Sound,
Advanced, magenta where transparent) and preferences.ico (1025: the dialog's small icon).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)

# 16 x 16 glyphs: '#' ink, '+' light, '.' transparent.
GLYPHS = [
    ("Login", (0, 102, 204), [
        "................", ".....######.....", "....##....##....", "....##....##....",
        "....##....##....", "...##########...", "...##++++++##...", "...##++##++##...",
        "...##++##++##...", "...##+++++++#...", "...##########...", "................",
        "................", "................", "................", "................"]),
    ("Interests", (204, 51, 0), [
        "................", ".......##.......", "......#++#......", "......#++#......",
        ".##############.", "..#++++++++++#..", "...#++++++++#...", "....#++++++#....",
        "....#++##++#....", "...#++#..#++#...", "...#+#....#+#...", "..##........##..",
        "................", "................", "................", "................"]),
    ("General", (0, 128, 0), [
        "................", "..############..", "..#++++++++++#..", "..#+########+#..",
        "..#++++++++++#..", "..#+######+++#..", "..#++++++++++#..", "..#+########+#..",
        "..#++++++++++#..", "..############..", "......#.........", ".....#..........",
        "................", "................", "................", "................"]),
    ("Privacy", (102, 0, 153), [
        "................", "......####......", ".....#....#.....", ".....#....#.....",
        "....########....", "....#++++++#....", "....#++##++#....", "....#++##++#....",
        "....#+++#++#....", "....#++++++#....", "....########....", "................",
        "................", "................", "................", "................"]),
    ("Sound", (153, 102, 0), [
        "................", "........#.......", ".......##...#...", "......#+#....#..",
        "..####++#..#..#.", "..#+++++#...#.#.", "..#+++++#...#.#.", "..####++#..#..#.",
        "......#+#....#..", ".......##...#...", "........#.......", "................",
        "................", "................", "................", "................"]),
    ("Advanced", (96, 96, 96), [
        "................", ".......##.......", "...#..####..#...", "..###++++++###..",
        "...#++####++#...", "...#+#....#+#...", ".###+#....#+###.", ".###+#....#+###.",
        "...#+#....#+#...", "...#++####++#...", "..###++++++###..", "...#..####..#...",
        ".......##.......", "................", "................", "................"]),
]


def light(colour):
    return tuple(c + (255 - c) * 2 // 3 for c in colour)


def glyph_pixels(colour, rows, empty):
    ink = {"#": colour, "+": light(colour)}
    return [[ink.get(c, empty) for c in row] for row in rows]


def side_by_side(images):
    return [sum((image[y] for image in images), []) for y in range(len(images[0]))]


def rows_bgr(pixels):
    """Bottom-up rows of BGR bytes, each padded to four bytes."""
    out = bytearray()
    for row in pixels[::-1]:
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        out += line + b"\0" * (-len(line) % 4)
    return bytes(out)


def dib_header(width, height, size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, size, 2835, 2835, 0, 0)


def bitmap_file(pixels):
    body = rows_bgr(pixels)
    info = dib_header(len(pixels[0]), len(pixels), len(body))
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset) + info + body


def icon_file(pixels, transparent):
    """One 24-bit image with its AND mask: set bits where the pixel is transparent."""
    size = len(pixels)
    mask = bytearray()
    for row in pixels[::-1]:
        bits = 0
        for pixel in row:
            bits = bits << 1 | (pixel == transparent)
        line = bits.to_bytes(size // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)
    black = [[(0, 0, 0) if p == transparent else p for p in row] for row in pixels]
    image = dib_header(size, size * 2, 0) + rows_bgr(black) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def save(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


tabs = [glyph_pixels(colour, rows, MAGENTA) for _, colour, rows in GLYPHS]
save("prefs_tabs.bmp", bitmap_file(side_by_side(tabs)))
save("preferences.ico", icon_file(glyph_pixels(GLYPHS[5][1], GLYPHS[5][2], MAGENTA), MAGENTA))
