#!/usr/bin/env python3
"""Writes the pictures of the user dialogs (24-bit, magenta where transparent):

    python3 control/res/make_dialog_images.py

The title strip's left end, tile and right end (1539, 1544, 1543, 20 high); the flat buttons as
strips of four looks (normal, hot, pressed, disabled): profile_button.bmp (1540, 168 x 23),
close_button.bmp (1541, 58 x 23), request_button.bmp (1542, 168 x 23), ok_button.bmp (1545,
54 x 23), cancel_button.bmp (1546, 60 x 23); own_info_strip.bmp (1536, 348 x 23); the mouse with
its left or right button marked, menu_left.bmp and menu_right.bmp (1521, 1522, 29 x 29).
"""
import os

import bmp24

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)


picture = bmp24.encode


def title(width, shade):
    def colour(x, y):
        return (0, 102 + shade, 204 - 4 * y)
    return picture(width, 20, colour)


LOOKS = ((0, 153, 255), (51, 204, 255), (0, 102, 204), (160, 160, 160))


def button(width):
    def colour(x, y):
        look, inner = divmod(x, width)
        if inner in (0, width - 1) or y in (0, 22):
            return MAGENTA if (inner in (0, width - 1) and y in (0, 22)) else (0, 0, 0)
        return LOOKS[look]
    return picture(width * 4, 23, colour)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("title_left.bmp", title(60, 40))
write("title_tile.bmp", title(8, 0))
write("title_right.bmp", title(40, 40))
for name, width in (("profile_button", 168), ("close_button", 58), ("request_button", 168),
                    ("ok_button", 54), ("cancel_button", 60)):
    write(name + ".bmp", button(width))
write("own_info_strip.bmp", picture(348, 23, lambda x, y: (255, 204, 153) if y % 4 else
                                    (0, 102, 204)))


def mouse(left):
    def colour(x, y):
        if not (6 <= x < 23 and 2 <= y < 27):
            return MAGENTA
        if y < 12 and (x < 14) == left:
            return (204, 0, 0)
        return (230, 230, 230) if x not in (6, 14, 22) and y not in (2, 12, 26) else (0, 0, 0)
    return picture(29, 29, colour)


write("menu_left.bmp", mouse(True))
write("menu_right.bmp", mouse(False))
