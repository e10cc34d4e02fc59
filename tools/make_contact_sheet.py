#!/usr/bin/env python3
"""Writes docs/pictures.png: every picture of the chat frame control, the dialogs module and the
search bar on one sheet, each strip cut into its images with their indices, twice their size,
on the chat frame's face colour where they are transparent (magenta):

    python3 tools/make_contact_sheet.py

Run the picture scripts first (control/res/make_images.py and its siblings, and those of
TavDialogs/res and searchbar/res); this one only reads what they wrote.
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from picture_style import (  # noqa: E402
    FACE, MAGENTA, NAVY, WHITE, Canvas, png_file, read_bmp, text_width)
SCALE = 2
SHEET_WIDTH = 1400
GAP = 6

# Each bitmap with its resource id and the width of one image (None: one picture; negative:
# the height of one image of a strip that runs downwards).
PICTURES = [
    ("control/res", [
        ("frame_buttons.bmp", 1512, 38), ("handle_tab_faces.bmp", 1510, 66),
        ("handle_tab_faces_tb.bmp", 1514, 66), ("lane_animation.bmp", 1513, 24),
        ("frame_animations.bmp", 1511, 63), ("status_icons.bmp", 1515, 16),
        ("status_strip.bmp", 1504, 16), ("internet_time.bmp", 1518, 88),
        ("invite.bmp", 1520, 88), ("caption_buttons.bmp", 1550, 82),
        ("menu_icons.bmp", 1509, 16), ("main_menu_icons.bmp", 1532, 16),
        ("clock_digits.bmp", 1507, -14), ("count_digits.bmp", 1564, -12),
        ("floating_picture.bmp", 1562, None), ("ok_button.bmp", 1545, 54),
        ("cancel_button.bmp", 1546, 60), ("close_button.bmp", 1541, 58),
        ("profile_button.bmp", 1540, 168), ("request_button.bmp", 1542, 168),
        ("title_left.bmp", 1539, None), ("title_tile.bmp", 1544, None),
        ("title_right.bmp", 1543, None), ("own_info_strip.bmp", 1536, None),
        ("menu_left.bmp", 1521, None), ("menu_right.bmp", 1522, None),
    ]),
    ("TavDialogs/res", [
        ("hot_places_reload.bmp", 1004, 77), ("hot_places_previous.bmp", 1005, 78),
        ("hot_places_next.bmp", 1006, 60), ("hot_places_domains.bmp", 1039, 65),
        ("hot_places_sites.bmp", 1040, 65), ("hot_places_categories.bmp", 1007, None),
        ("hot_places_title.bmp", 1008, None), ("prefs_tabs.bmp", 1012, 16),
    ]),
    ("searchbar/res", [
        ("tray.bmp", 210, None), ("grip.bmp", 220, None), ("options.bmp", 222, 52),
        ("go.bmp", 223, 19), ("go_disabled.bmp", 231, 19), ("about.bmp", 230, None),
        ("toggle.bmp", 234, 8), ("small.bmp", 243, 10), ("small_hot.bmp", 244, 10),
        ("small_docked.bmp", 245, 10), ("small_docked_hot.bmp", 246, 10),
    ]),
]


def cells(rows, width):
    """The images of a strip, each as rows."""
    if width and width < 0:
        return [rows[y:y - width] for y in range(0, len(rows) + width + 1, -width)]
    total = len(rows[0])
    width = width or total
    return [[row[x:x + width] for row in rows] for x in range(0, total - width + 1, width)]


def layout():
    """Places of every title and cell: a list of (x, y, kind, payload); and the sheet height."""
    items, y = [], GAP
    for folder, pictures in PICTURES:
        items.append((GAP, y, "heading", folder))
        y += 16
        for name, resource, width in pictures:
            rows = read_bmp(os.path.join(ROOT, folder, name))
            items.append((GAP, y, "title", "%s (%d)" % (name, resource)))
            y += 11
            x, line = GAP, 0
            images = cells(rows, width)
            for index, image in enumerate(images):
                w, h = len(image[0]) * SCALE, len(image) * SCALE
                if x + w > SHEET_WIDTH - GAP and x > GAP:
                    x, y = GAP, y + line + 12
                    line = 0
                items.append((x, y, "image", (image, index if len(images) > 1 else None)))
                x += w + GAP
                line = max(line, h)
            y += line + 14
        y += 6
    return items, y


def main():
    items, height = layout()
    sheet = Canvas(SHEET_WIDTH, height, WHITE)
    for x, y, kind, payload in items:
        if kind == "heading":
            sheet.box(x, y, SHEET_WIDTH - GAP, y + 12, NAVY)
            sheet.text(payload, x + 3, y + 2, WHITE)
        elif kind == "title":
            sheet.text(payload.replace("_", "-"), x, y, NAVY)
        else:
            image, index = payload
            for iy, row in enumerate(image):
                for ix, colour in enumerate(row):
                    colour = FACE if colour == MAGENTA else colour
                    sheet.box(x + ix * SCALE, y + iy * SCALE, x + (ix + 1) * SCALE,
                              y + (iy + 1) * SCALE, colour)
            if index is not None:
                label = str(index)
                sheet.text(label, x + (len(image[0]) * SCALE - text_width(label)) // 2,
                           y + len(image) * SCALE + 2, NAVY)
    out = os.path.join(ROOT, "docs", "pictures.png")
    with open(out, "wb") as f:
        f.write(png_file(sheet.pixels()))
    print(out)


if __name__ == "__main__":
    main()
