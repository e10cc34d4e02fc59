#!/usr/bin/env python3
"""Writes the Vuv Irevud dialog's bitmaps and icon (24-bit, drawn from simple shapes and a small
pixel font):

    python3 TavDialogs/res/make_hot_places_images.py

The buttons' strips (normal, hot, down and disabled looks side by side, the panel colour where
transparent): hot_places_reload.bmp (1004, 77 x 17 each), hot_places_previous.bmp (1005, 78 x 18),
hot_places_next.bmp (1006, 60 x 18), hot_places_domains.bmp (1039, 65 x 19) and
hot_places_sites.bmp (1040, 65 x 19). The headers over the two panels, magenta where transparent:
hot_places_categories.bmp (1007, 87 wide) and hot_places_title.bmp (1008). The window's icon:
hot_places.ico (1024, 16 and 32 pixels). And the animation that plays while a query runs, as the
installer puts it into the install folder: tolv.avi (uncompressed, 8 bits, a ring of dots that
turns).
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from picture_style import (  # noqa: E402
    BLUE, CREAM, GOLD, ORANGE, PALE, WHITE, Canvas, bmp_file, button_strip, text_width)

PANEL = PALE  # the dialog's panel colour, which the buttons draw on


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def bmp_bytes(canvas):
    return bmp_file(canvas.pixels())


def categories_header():
    c = Canvas(87, 30)
    c.rounded(0, 0, 87, 30, BLUE, 6)
    c.centred_text("Categories", 0, 0, 87, 30, WHITE)
    return c


def title_header():
    title, subtitle = "Vuv Irevud", "Most Popular Sites"
    width = max(text_width(title, 2), text_width(subtitle)) + 16
    c = Canvas(width, 36)
    c.rounded(0, 0, width, 36, BLUE, 6)
    c.text(title, (width - text_width(title, 2)) // 2, 4, CREAM, 2)
    c.text(subtitle, (width - text_width(subtitle)) // 2, 22, WHITE)
    return c


def icon_image(size):
    """One icon image: a sun of popular places, orange on transparent."""
    pixels = [[(0, 0, 0)] * size for _ in range(size)]
    mask = [[1] * size for _ in range(size)]
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d2 = (x - c) ** 2 + (y - c) ** 2
            ray = abs(x - c) < size / 10 or abs(y - c) < size / 10 or abs(abs(x - c) - abs(y - c)) < size / 12
            if d2 <= (size * 0.3) ** 2:
                pixels[y][x] = ORANGE
                mask[y][x] = 0
            elif d2 <= (size * 0.48) ** 2 and ray:
                pixels[y][x] = GOLD
                mask[y][x] = 0
    xor = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            xor += bytes((b, g, r))
    andmask = bytearray()
    for row in reversed(mask):
        bits, line = 0, bytearray()
        for x, bit in enumerate(row):
            bits = (bits << 1) | bit
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        line += b"\0" * ((4 - len(line) % 4) % 4)
        andmask += line
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(andmask), 0, 0,
                       0, 0)
    return info + bytes(xor) + bytes(andmask)


def icon_bytes(sizes):
    images = [icon_image(size) for size in sizes]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    return data + b"".join(images)


def avi_bytes(size=20, frames=8):
    """An uncompressed 8-bit AVI of a ring of dots whose bright dot goes round."""
    palette = [PANEL, BLUE, ORANGE] + [(0, 0, 0)] * 253
    stride = (size + 3) & ~3
    images = []
    for frame in range(frames):
        pixels = [[0] * stride for _ in range(size)]
        c = (size - 1) / 2
        for dot in range(frames):
            angle = 2 * math.pi * dot / frames
            dx, dy = c + 0.38 * size * math.cos(angle), c + 0.38 * size * math.sin(angle)
            colour = 2 if dot == frame else 1
            for y in range(size):
                for x in range(size):
                    if (x - dx) ** 2 + (y - dy) ** 2 <= (size / 10) ** 2:
                        pixels[y][x] = colour
        images.append(b"".join(bytes(row) for row in reversed(pixels)))

    def chunk(fourcc, data):
        return fourcc + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")

    def lst(kind, data):
        return chunk(b"LIST", kind + data)

    frame_size = len(images[0])
    avih = struct.pack("<IIIIIIIIII16x", 125000, frame_size * 8, 0, 0x10, frames, 0, 1,
                       frame_size, size, size)
    strh = struct.pack("<4s4sIHHIIIIIIiIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, 8, 0, frames,
                       frame_size, -1, 0, 0, 0, size, size)
    bih = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 0, frame_size, 0, 0, 256, 0)
    strf = bih + b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    hdrl = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi_data = b""
    index = b""
    for image in images:
        index += struct.pack("<4sIII", b"00db", 0x10, 4 + len(movi_data), len(image))
        movi_data += chunk(b"00db", image)
    body = b"AVI " + hdrl + lst(b"movi", movi_data) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


write("hot_places_reload.bmp", bmp_bytes(button_strip("Reload", 77, 17, PANEL)))
write("hot_places_previous.bmp", bmp_bytes(button_strip("< Previous", 78, 18, PANEL)))
write("hot_places_next.bmp", bmp_bytes(button_strip("Next >", 60, 18, PANEL)))
write("hot_places_domains.bmp", bmp_bytes(button_strip("Domains", 65, 19, PANEL)))
write("hot_places_sites.bmp", bmp_bytes(button_strip("Sites", 65, 19, PANEL)))
write("hot_places_categories.bmp", bmp_bytes(categories_header()))
write("hot_places_title.bmp", bmp_bytes(title_header()))
write("hot_places.ico", icon_bytes([16, 32]))
write("tolv.avi", avi_bytes())
