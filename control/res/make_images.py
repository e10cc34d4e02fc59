#!/usr/bin/env python3
"""Writes the chat frame control's shared pictures (24-bit, drawn from simple shapes, magenta
where transparent) and the frames' icon:

    python3 control/res/make_images.py

Strips of equal-width images: handle_tab_faces.bmp (1510, 66 x 38), handle_tab_faces_tb.bmp
(1514, 66 x 38), lane_animation.bmp (1513, 24 x 24), frame_animations.bmp (1511, 63 x 63),
frame_buttons.bmp (1512, 38 x 19), status_icons.bmp (1515, 16 x 16), internet_time.bmp (1518,
88 x 31), invite.bmp (1520, 88 x 50), caption_buttons.bmp (1550, 82 x 16); the pane frame's
corners and edges (1552-1561, 7 pixels wide); frame.ico (1524).
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)
PANE = (200, 200, 200)


class Canvas:
    def __init__(self, width, height, colour=MAGENTA):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def box(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius), int(cy + radius) + 2):
            for x in range(int(cx - radius), int(cx + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2:
                    self.put(x, y, colour)

    def tab(self, left, top, right, bottom, colour, edge):
        """A rounded tab: a box whose corners are cut by discs."""
        r = min(6, (bottom - top) // 3)
        self.box(left + r, top, right - r, bottom, colour)
        self.box(left, top + r, right, bottom - r, colour)
        for cx, cy in ((left + r, top + r), (right - r, top + r), (left + r, bottom - r),
                       (right - r, bottom - r)):
            self.disc(cx, cy, r, colour)
        self.box(left + r, top, right - r, top + 1, edge)
        self.box(left + r, bottom - 1, right - r, bottom, edge)

    def bmp(self):
        stride = (self.width * 3 + 3) & ~3
        data = bytearray()
        for row in reversed(self.rows):
            line = bytearray()
            for r, g, b in row:
                line += bytes((b, g, r))
            data += line + b"\0" * (stride - len(line))
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(data),
                           2835, 2835, 0, 0)
        return struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54) + info + bytes(data)


def strip(width, height, count, draw):
    canvas = Canvas(width * count, height)
    for index in range(count):
        draw(canvas, index * width, index)
    return canvas


def hue(index, count):
    t = index / max(1, count)
    return tuple(int(127 + 100 * math.sin(2 * math.pi * (t + k / 3))) for k in range(3))


def handle_faces(count, colour):
    # Images 0-5 and 7-12 are the tab's shapes (a region each): wider with the index.
    def draw(canvas, x0, index):
        inset = 2 + 3 * (index % 7)
        canvas.tab(x0 + inset // 2, 2, x0 + 66 - inset, 36, colour, (0, 0, 0))
        canvas.disc(x0 + 16, 19, 4, (255, 255, 255))
    return strip(66, 38, count, draw)


def lane_animation():
    def draw(canvas, x0, index):
        angle = 2 * math.pi * (index % 8) / 8
        canvas.disc(x0 + 12, 12, 10, (0, 102, 204))
        canvas.disc(x0 + 12 + 6 * math.cos(angle), 12 + 6 * math.sin(angle), 3, (255, 204, 0))
    return strip(24, 24, 33, draw)


def frame_animations():
    def draw(canvas, x0, index):
        canvas.disc(x0 + 31.5, 31.5, 28, (0, 102, 204))
        for k in range(8):
            angle = 2 * math.pi * (k + index) / 8
            shade = 255 - 24 * k
            canvas.disc(x0 + 31.5 + 18 * math.cos(angle), 31.5 + 18 * math.sin(angle), 5,
                        (shade, shade, 255))
    return strip(63, 63, 18, draw)


def frame_buttons():
    def draw(canvas, x0, index):
        canvas.box(x0 + 1, 1, x0 + 17, 17, hue(index, 33))
        canvas.box(x0 + 5, 8, x0 + 13, 10, (0, 0, 0))
    return strip(38, 19, 33, draw)


def status_icons():
    colours = [(0, 170, 0), (0, 120, 0), (150, 150, 150), (255, 255, 255), (120, 120, 255),
               (255, 200, 0), (220, 0, 0), (0, 160, 220), (200, 0, 200), (120, 0, 120),
               (80, 0, 80), (0, 220, 0)]
    def draw(canvas, x0, index):
        canvas.disc(x0 + 8, 8, 7, colours[index])
    return strip(16, 16, 12, draw)


def faces(width, height, count, colour):
    def draw(canvas, x0, index):
        canvas.tab(x0, 0, x0 + width, height, colour if index == 0 else (255, 153, 0),
                   (0, 0, 0))
    return strip(width, height, count, draw)


def caption_buttons():
    def draw(canvas, x0, index):
        canvas.box(x0, 0, x0 + 82, 16, (0, 204, 255))
        canvas.disc(x0 + 8, 8, 6, [(0, 102, 204), (255, 102, 0), (153, 51, 51)][index])
    return strip(82, 16, 3, draw)


def pane_piece(width, height, corner):
    canvas = Canvas(width, height, PANE)
    for y in range(height):
        for x in range(width):
            if corner and (x - 3) ** 2 + (y - 3) ** 2 > 12:
                canvas.put(x, y, MAGENTA)
    canvas.box(0, 0, width, 1, (141, 141, 141))
    return canvas


def icon():
    size = 32
    canvas = Canvas(size, size, (0, 0, 0))
    mask = [[1] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2:
                canvas.put(x, y, (255, 204, 0))
                mask[y][x] = 0
    canvas.box(8, 10, 24, 14, (0, 0, 0))
    canvas.box(8, 18, 20, 22, (0, 0, 0))
    xor = bytearray()
    for row in reversed(canvas.rows):
        for r, g, b in row:
            xor += bytes((b, g, r))
    andmask = bytearray()
    for row in reversed(mask):
        packed = bytes(int("".join(str(bit) for bit in row[i:i + 8]), 2) for i in range(0, size, 8))
        andmask += packed + b"\0" * ((4 - len(packed) % 4) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(andmask), 0,
                       0, 0, 0)
    image = info + bytes(xor) + bytes(andmask)
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 22) + image)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("handle_tab_faces.bmp", handle_faces(23, (0, 204, 255)).bmp())
write("handle_tab_faces_tb.bmp", handle_faces(20, (0, 170, 220)).bmp())
write("lane_animation.bmp", lane_animation().bmp())
write("frame_animations.bmp", frame_animations().bmp())
write("frame_buttons.bmp", frame_buttons().bmp())
write("status_icons.bmp", status_icons().bmp())
write("internet_time.bmp", faces(88, 31, 2, (0, 0, 255)).bmp())
write("invite.bmp", faces(88, 50, 2, (0, 153, 0)).bmp())
write("caption_buttons.bmp", caption_buttons().bmp())
for name, width, height, corner in (("pane_top_left", 7, 7, True), ("pane_top_right", 7, 7, True),
                                    ("pane_bottom_left", 7, 7, True),
                                    ("pane_bottom_right", 7, 7, True), ("pane_top", 7, 7, False),
                                    ("pane_bottom", 7, 7, False), ("pane_left", 7, 7, False),
                                    ("pane_right", 7, 7, False)):
    write(name + ".bmp", pane_piece(width, height, corner).bmp())
write("frame.ico", icon())
