#!/usr/bin/env python3
"""Writes the pictures of the user dialogs (24-bit, magenta where transparent), in the style of
tools/picture_style.py:

    python3 control/res/make_dialog_images.py

The title strip's left end, tile and right end (1539, 1544, 1543, 20 high); the flat buttons as
strips of four looks (normal, hot, pressed, disabled) with their captions: profile_button.bmp
(1540, 168 x 23), close_button.bmp (1541, 58 x 23), request_button.bmp (1542, 168 x 23),
ok_button.bmp (1545, 54 x 23), cancel_button.bmp (1546, 60 x 23); own_info_strip.bmp (1536,
348 x 23); the mouse with its left or right button marked, menu_left.bmp and menu_right.bmp
(1521, 1522, 29 x 29).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from picture_style import (  # noqa: E402
    BLUE, DARK, GOLD, LIGHT, MAGENTA, NAVY, ORANGE, PALE, SKY, WHITE, Canvas, button_strip,
    lighter)


def title(width, ends):
    """The dialogs' title band: blue, lighter towards its top; the left end carries the name."""
    c = Canvas(width, 20)
    for y in range(20):
        c.box(0, y, width, y + 1, lighter(BLUE, max(0.0, 0.35 - y * 0.03)))
    c.box(0, 19, width, 20, NAVY)
    if ends == "left":
        # A user and the product's name.
        c.disc(7, 6, 3, GOLD)
        c.rounded(2, 10, 13, 17, GOLD, 3)
        c.text("Kiv Tolv", 16, 6, WHITE)
    elif ends == "right":
        c.rounded(width - 20, -6, width + 6, 19, MAGENTA, 8)
        c.box(width - 14, 0, width, 19, MAGENTA)
    return c.bmp()


def own_info_strip():
    """Under the own information: the identity a room shows of the user."""
    c = Canvas(348, 23, PALE)
    c.rounded(0, 0, 348, 23, NAVY, 6)
    c.rounded(1, 1, 347, 22, WHITE, 5)
    for k, colour in enumerate((ORANGE, BLUE, SKY)):
        x = 6 + 14 * k
        c.disc(x + 5, 6, 3, colour)
        c.rounded(x, 10, x + 11, 19, colour, 3)
    c.text("Change Kiv Tolv User Info", 52, 8, NAVY)
    return c.bmp()


def mouse(left):
    c = Canvas(29, 29)
    c.rounded(6, 2, 23, 27, DARK, 7)
    c.rounded(7, 3, 22, 26, LIGHT, 6)
    c.box(7, 12, 22, 13, DARK)
    c.box(14, 3, 15, 12, DARK)
    if left:
        c.rounded(7, 3, 14, 14, ORANGE, 5)
        c.box(9, 9, 14, 12, ORANGE)
    else:
        c.rounded(15, 3, 22, 14, ORANGE, 5)
        c.box(15, 9, 20, 12, ORANGE)
    c.box(7, 12, 22, 13, DARK)
    return c.bmp()


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("title_left.bmp", title(60, "left"))
write("title_tile.bmp", title(8, None))
write("title_right.bmp", title(40, "right"))
for name, width, caption in (("profile_button", 168, "Get Kiv Profile - More Info"),
                             ("close_button", 58, "Close"),
                             ("request_button", 168, "Request Kiv # / Add too List"),
                             ("ok_button", 54, "OK"), ("cancel_button", 60, "Cancel")):
    write(name + ".bmp", button_strip(caption, width, 23, edge=NAVY).bmp())
write("own_info_strip.bmp", own_info_strip())
write("menu_left.bmp", mouse(True))
write("menu_right.bmp", mouse(False))
