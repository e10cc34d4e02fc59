#!/usr/bin/env python3
"""Writes the image strips of the window-class tests and the gallery as 24-bit BMP files.

Each image of a strip is one solid colour inside a 2-pixel magenta (transparent) border, so a
single pixel at a cell's centre tells which image is drawn and a border pixel tells whether the
background shows through. Run it from anywhere; it writes beside itself.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (0xFF, 0x00, 0xFF)


def write_bmp(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(header + info + bits)


def strip(name, cell_w, cell_h, colours, border=2):
    def pixel(x, y):
        cx = x % cell_w
        if cx < border or cx >= cell_w - border or y < border or y >= cell_h - border:
            return MAGENTA
        return colours[x // cell_w]
    write_bmp(name, cell_w * len(colours), cell_h, pixel)


RED, GREEN, BLUE, YELLOW = (0xFF, 0, 0), (0, 0xFF, 0), (0, 0, 0xFF), (0xFF, 0xFF, 0)
CYAN, ORANGE, TEAL, PURPLE = (0, 0xFF, 0xFF), (0xFF, 0x80, 0), (0, 0x80, 0x80), (0x80, 0, 0x80)


def distinct(k):
    # Colours that differ per index and are never magenta.
    return ((k * 53) % 200 + 30, (k * 97) % 200 + 40, (k * 29) % 120)


strip("flat_strip.bmp", 24, 16, [RED, GREEN, BLUE, YELLOW, CYAN, ORANGE])
# Opaque to the edges: whatever a button draws over its image shows only if drawn after it.
strip("flat_solid.bmp", 24, 16, [RED, GREEN, BLUE, YELLOW], border=0)
strip("bitmap_strip.bmp", 16, 16, [RED, GREEN])
strip("anim_strip.bmp", 20, 20, [RED, GREEN, BLUE, YELLOW])
strip("status_strip.bmp", 16, 16, [distinct(k) for k in range(14)])
strip("interest_icons.bmp", 16, 16, [distinct(k + 20) for k in range(80)])
strip("static_image.bmp", 20, 20, [TEAL])
# A banner whose every row has a colour of its own, so a slice tells its source rows.
write_bmp("banner.bmp", 12, 60, lambda x, y: (y * 4, 255 - y * 4, 60))
# The colour of the top-left pixel (green) is the transparent one.
write_bmp("transparent.bmp", 16, 16,
          lambda x, y: RED if 4 <= x < 12 and 4 <= y < 12 else GREEN)
# A round window shape: magenta outside the circle.
write_bmp("shape.bmp", 64, 64,
          lambda x, y: PURPLE if (x - 31.5) ** 2 + (y - 31.5) ** 2 <= 31 ** 2 else MAGENTA)
