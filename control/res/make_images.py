#!/usr/bin/env python3
"""Writes the chat frame control's shared pictures (24-bit, drawn from simple shapes, magenta
where transparent) and the frames' icon:

    python3 control/res/make_images.py

Strips of equal-width images: handle_tab_faces.bmp (1510, 66 x 38), handle_tab_faces_tb.bmp
(1514, 66 x 38), lane_animation.bmp (1513, 24 x 24), frame_animations.bmp (1511, 63 x 63),
frame_buttons.bmp (1512, 38 x 19), status_icons.bmp (1515, 16 x 16), internet_time.bmp (1518,
88 x 31), invite.bmp (1520, 88 x 50), caption_buttons.bmp (1550, 82 x 16); the pane frame's
corners and edges (1552-1561, 7 pixels wide); frame.ico (1524); private_chat.ico (1535), the
private chat windows' icon; the popup menus' icon strips of 16 x 16 images, menu_icons.bmp (1509:
0 personal message, 1 send message, 3 send own number, 4 client user information, 5 request
number, 7 don't show messages, 8 user information, 9 add to contacts, 10 sounds, 11 system
messages, 12 time stamps, 13 number display, 14 Internet Time) and main_menu_icons.bmp (1532:
0 reconnect, 2 user information, 3 show, 4 Vuv Irevud, 5 home page, 7 preferences, 8 help and
about, 9 close, 10 web pages, 13 help topics, 14 invite, 15 Internet Time).
"""
import math
import os
import struct

import bmp24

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
        return bmp24.encode(self.width, self.height, lambda x, y: self.rows[y][x])


def strip(width, height, count, draw):
    canvas = Canvas(width * count, height)
    for index in range(count):
        draw(canvas, index * width, index)
    return canvas


def hue(index, count):
    t = index / max(1, count)
    return tuple(int(127 + 100 * math.sin(2 * math.pi * (t + k / 3))) for k in range(3))


# The handle tab's widths at the steps of a lane (the last one repeats).
TAB_WIDTHS = (66, 58, 46, 38, 29, 24, 24)
# One face colour per edge, so that the edge a tab sits on can be told from a pixel: right,
# left, bottom, top.
TAB_COLOURS = ((0, 204, 255), (0, 153, 102), (255, 170, 0), (204, 102, 255))


def handle_faces(count, first, second):
    """Images 0-6 face the first edge, 7-13 the second (the rest repeat them); each index of a
    set is one of the tab's shapes, narrower with the step. The side faces shrink towards their
    edge, the bottom and top faces towards their middle, where the expanded lane's animation
    sits; the bottom face is 28 pixels high, the others 38."""
    def draw(canvas, x0, index):
        edge = (first, second)[(index // 7) % 2]
        step = index % 7
        width = TAB_WIDTHS[step]
        colour = TAB_COLOURS[edge]
        if edge == 0:  # right edge: the tab's right end touches it
            left, top, right, bottom = 66 - width, 0, 66, 38
        elif edge == 1:  # left edge
            left, top, right, bottom = 0, 0, width, 38
        else:
            left = 34 - width // 2
            left, right = max(0, left), min(66, left + width)
            top, bottom = 0, 28 if edge == 2 else 36
        canvas.tab(x0 + left, top, x0 + right, bottom, colour, (0, 0, 0))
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
    # The caption's room icons (0 the domain room, 1 the site room) at the left of each cell;
    # the rest of the cell is transparent, so the caption's grips and colour show around them.
    def draw(canvas, x0, index):
        canvas.disc(x0 + 8, 8, 7, (0, 0, 0))
        canvas.disc(x0 + 8, 8, 6, [(0, 102, 204), (255, 102, 0), (153, 51, 51)][index])
        canvas.box(x0 + 4, 7, x0 + 13, 9, (255, 255, 255))
    return strip(82, 16, 3, draw)


def pane_piece(side):
    """A piece of the pane frame, 7 x 7: a grey line one pixel in from the box's outer edges,
    rounded at the corners, on the pane's own colour (so that whichever colour keys the
    transparency, the line stays)."""
    size = 7
    canvas = Canvas(size, size, PANE)
    line = (141, 141, 141)
    flip_x = "right" in side
    flip_y = "bottom" in side
    for y in range(size):
        for x in range(size):
            # In the top-left piece's coordinates.
            u = size - 1 - x if flip_x else x
            v = size - 1 - y if flip_y else y
            if side in ("top", "bottom"):
                on = v == 1
            elif side in ("left", "right"):
                on = u == 1
            else:
                d = math.hypot(u + 0.5 - size, v + 0.5 - size)
                on = 5 < d <= 6
            if on:
                canvas.put(x, y, line)
    return canvas


def icon(fill=(255, 204, 0), bars=((8, 10, 24, 14), (8, 18, 20, 22))):
    size = 32
    canvas = Canvas(size, size, (0, 0, 0))
    mask = [[1] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2:
                canvas.put(x, y, fill)
                mask[y][x] = 0
    for bar in bars:
        canvas.box(*bar, (0, 0, 0))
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


class IconStrip(Canvas):
    """A strip of 16 x 16 menu icons; drawing goes into the image chosen with at()."""

    def __init__(self, count):
        super().__init__(16 * count, 16)
        self.x0 = 0

    def at(self, index):
        self.x0 = 16 * index
        return self

    def put(self, x, y, colour):
        if 0 <= x < 16 and 0 <= y < 16:
            self.rows[y][self.x0 + x] = colour

    def frame(self, left, top, right, bottom, colour):
        self.box(left, top, right, top + 1, colour)
        self.box(left, bottom - 1, right, bottom, colour)
        self.box(left, top, left + 1, bottom, colour)
        self.box(right - 1, top, right, bottom, colour)

    def ring(self, cx, cy, radius, colour, width=1.5):
        for y in range(16):
            for x in range(16):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if radius - width <= d <= radius:
                    self.put(x, y, colour)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def bubble(s, colour):
    s.box(1, 2, 15, 10, colour)
    s.frame(1, 2, 15, 10, BLACK)
    s.box(4, 10, 7, 13, colour)
    s.put(4, 13, BLACK)


def person(s, colour):
    s.disc(8, 5, 3, (255, 204, 153))
    s.box(3, 9, 13, 15, colour)
    s.frame(3, 9, 13, 15, BLACK)


def envelope(s):
    s.box(1, 4, 15, 13, WHITE)
    s.frame(1, 4, 15, 13, BLACK)
    for k in range(7):
        s.put(1 + k, 4 + k // 1 if k < 5 else 8, BLACK)
        s.put(14 - k, 4 + k // 1 if k < 5 else 8, BLACK)


def sign(s, text_colour, mark):
    s.disc(8, 8, 7, text_colour)
    if mark == "i":
        s.box(7, 7, 9, 13, WHITE)
        s.box(7, 3, 9, 5, WHITE)
    elif mark == "?":
        s.box(6, 3, 10, 5, WHITE)
        s.box(9, 5, 11, 8, WHITE)
        s.box(7, 8, 9, 10, WHITE)
        s.box(7, 11, 9, 13, WHITE)
    elif mark == "x":
        for k in range(-3, 4):
            s.put(8 + k, 8 + k, WHITE)
            s.put(7 + k, 8 + k, WHITE)
            s.put(8 + k, 8 - k, WHITE)
            s.put(7 + k, 8 - k, WHITE)
    elif mark == "#":
        s.box(6, 4, 7, 13, WHITE)
        s.box(9, 4, 10, 13, WHITE)
        s.box(4, 6, 12, 7, WHITE)
        s.box(4, 10, 12, 11, WHITE)


def clock(s):
    s.disc(8, 8, 7, WHITE)
    s.ring(8, 8, 7.5, BLACK)
    s.box(8, 3, 9, 9, BLACK)
    s.box(8, 8, 12, 9, BLACK)


def globe(s):
    s.disc(8, 8, 7, (0, 102, 204))
    s.box(2, 7, 14, 9, (102, 204, 102))
    s.box(7, 2, 9, 14, (102, 204, 102))


def menu_icons():
    s = IconStrip(15)
    bubble(s.at(0), (255, 255, 153))
    envelope(s.at(1))
    s.at(2)
    bubble(s.at(3), (153, 204, 255))
    sign(s.at(3), (0, 128, 0), "#")
    person(s.at(4), (0, 153, 0))
    sign(s.at(5), (204, 102, 0), "?")
    s.at(6)
    sign(s.at(7), (204, 0, 0), "x")
    sign(s.at(8), (0, 102, 204), "i")
    person(s.at(9), (0, 102, 204))
    s.at(9).box(11, 1, 16, 3, (0, 153, 0))
    s.at(9).box(12, 0, 14, 5, (0, 153, 0))
    speaker = s.at(10)
    speaker.box(2, 6, 6, 10, BLACK)
    for k in range(5):
        speaker.box(6 + k, 6 - k, 7 + k, 10 + k, BLACK)
    speaker.ring(9, 8, 6, (0, 102, 204))
    sign(s.at(11), (153, 0, 153), "i")
    clock(s.at(12))
    sign(s.at(13), (0, 128, 128), "#")
    globe(s.at(14))
    s.at(14).box(7, 7, 12, 9, BLACK)
    return s


def main_menu_icons():
    s = IconStrip(16)
    reconnect = s.at(0)
    reconnect.ring(8, 8, 7, (0, 153, 0), 2)
    reconnect.box(10, 0, 16, 5, MAGENTA)
    reconnect.box(11, 3, 15, 5, (0, 153, 0))
    s.at(1)
    person(s.at(2), (204, 102, 0))
    show = s.at(3)
    show.box(1, 2, 15, 14, WHITE)
    show.frame(1, 2, 15, 14, BLACK)
    show.box(1, 2, 15, 4, (0, 0, 128))
    show.box(3, 6, 7, 12, (153, 204, 255))
    hot = s.at(4)
    hot.disc(8, 9, 6, (255, 102, 0))
    hot.disc(8, 11, 3, (255, 204, 0))
    home = s.at(5)
    for k in range(7):
        home.box(8 - k, 1 + k, 8 + k, 2 + k, (204, 0, 0))
    home.box(3, 8, 13, 15, (255, 255, 153))
    home.frame(3, 8, 13, 15, BLACK)
    home.box(7, 11, 9, 15, (102, 51, 0))
    s.at(6)
    gear = s.at(7)
    gear.disc(8, 8, 7, (128, 128, 128))
    gear.disc(8, 8, 3, MAGENTA)
    sign(s.at(8), (0, 102, 204), "?")
    sign(s.at(9), (204, 0, 0), "x")
    globe(s.at(10))
    s.at(11)
    s.at(12)
    book = s.at(13)
    book.box(2, 2, 14, 14, (0, 102, 204))
    book.frame(2, 2, 14, 14, BLACK)
    book.box(4, 4, 12, 6, WHITE)
    invite = s.at(14)
    person(invite, (0, 153, 0))
    invite.box(10, 1, 15, 3, (204, 0, 0))
    invite.box(12, 0, 13, 4, (204, 0, 0))
    clock(s.at(15))
    return s


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("handle_tab_faces.bmp", handle_faces(23, 0, 1).bmp())
write("handle_tab_faces_tb.bmp", handle_faces(20, 2, 3).bmp())
write("lane_animation.bmp", lane_animation().bmp())
write("frame_animations.bmp", frame_animations().bmp())
write("frame_buttons.bmp", frame_buttons().bmp())
write("status_icons.bmp", status_icons().bmp())
write("internet_time.bmp", faces(88, 31, 2, (0, 0, 255)).bmp())
write("invite.bmp", faces(88, 50, 2, (0, 153, 0)).bmp())
write("caption_buttons.bmp", caption_buttons().bmp())
for side in ("top_left", "top_right", "bottom_left", "bottom_right", "top", "bottom", "left",
             "right"):
    write("pane_" + side + ".bmp", pane_piece(side).bmp())
write("frame.ico", icon())
write("private_chat.ico", icon((51, 153, 255), ((8, 9, 24, 12), (8, 15, 24, 18), (8, 21, 18, 24))))
write("menu_icons.bmp", menu_icons().bmp())
write("main_menu_icons.bmp", main_menu_icons().bmp())
