#!/usr/bin/env python3
"""Writes the chat frame control's shared pictures (24-bit, the handle tab's faces 8-bit; magenta
where transparent) and the frames' icons, in the style of tools/picture_style.py:

    python3 control/res/make_images.py

Strips of equal-width images:
- frame_buttons.bmp (1512, cells of 38 x 19, each image at the cell's top left): 0 the handle
  tab's hover mark, 1 its traffic mark, 2 its alone mark, 3 open or close the users list
  (22 x 13), 4 and 5 lock the site room, unlocked and locked (38 x 16), 6 open or close the chat
  (19 x 17) and 12 the same while the room talks, 7 the font colour, 8 a hyperlink, 9 the beep,
  10 the chat settings, 11 the background colour (16 x 16), 13 the handle tab's event marker;
  normal, hot and down looks of 14 hide both panes, 17 widen the list, 20 heighten the chat,
  23 docked or floating, 26 hide this pane (16 x 16); 29 the domain room and 30 the site room
  (17 x 17); 31 a room's activity indicator lit and 32 quiet (8 x 9).
- handle_tab_faces.bmp (1510, 66 x 38; 8-bit, its colour table the control's shared palette):
  0-6 the handle tab on the right edge, 7-13 on the left edge, one shape per step; 14-16 the main
  menu button (64 x 36) and 17-19 Vuv Irevud (65 x 16), normal, hot and down.
- handle_tab_faces_tb.bmp (1514, 66 x 38): 0-6 on the bottom edge (28 high), 7-13 on the top
  edge (36 high); the send button (58 x 19): 14-16 with text to send, normal, hot and down, 17
  the same one step on (the look flips while typing), 18 with nothing to send, 19 disabled.
- lane_animation.bmp (1513, 24 x 24): the connecting animation of an expanded tab, 8 images for
  each edge (right, left, bottom, top).
- frame_animations.bmp (1511, 63 x 63): 0-15 a room connecting, 16 (and 17) a room offline.
- status_icons.bmp (1515, 16 x 16): 0 a user with a messaging number, 1 a user without, 2 a
  user offline; overlays: 3 events wait, 4 Invisible, 5 Away, 6 Occupied, 7 Free For Games,
  8-10 personal, public or both kinds of lines hidden, 11 Online with the public chat open.
- internet_time.bmp (1518, 88 x 31, two images): the Internet Time clock, its counters drawn
  over it at (15, 15) and (50, 15).
- invite.bmp (1520, 88 x 50): the invitation, normal, hot, down and disabled.
- caption_buttons.bmp (1550, 82 x 16): the caption's room icons at the left of each cell, 0 the
  domain room, 1 the site room (2 a chat room in general); the rest is transparent.
The pane frame's corners and edges (1552-1561, 7 pixels wide); frame.ico (1524); private_chat.ico
(1535), the private chat windows' icon; the popup menus' icon strips of 16 x 16 images,
menu_icons.bmp (1509: 0 personal message, 1 send message, 3 send own number, 4 client user
information, 5 request number, 7 don't show messages, 8 user information, 9 add to contacts,
10 sounds, 11 system messages, 12 time stamps, 13 number display, 14 Internet Time) and
main_menu_icons.bmp (1532: 0 reconnect, 2 user information, 3 show, 4 Vuv Irevud, 5 home page,
7 preferences, 8 help and about, 9 close, 10 web pages, 13 help topics, 14 invite, 15 Internet
Time).
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from picture_style import (  # noqa: E402
    BLACK, BLUE, BUTTON_LOOKS, CREAM, DARK, GOLD, GREEN, GREY, ICE, LIGHT, MAGENTA, NAVY, ORANGE,
    PALE, RED, SILVER, SKY, WHITE, Canvas, darker, lighter)

PANE = (200, 200, 200)

# The three looks of a frame button: ink, accent, shift.
NORMAL = (NAVY, BLUE, 0)
HOT = (BLUE, ORANGE, 0)
DOWN = (NAVY, ORANGE, 1)
DISABLED = (GREY, SILVER, 0)
LOOKS = (NORMAL, HOT, DOWN)


def strip(width, height, count, draw):
    canvas = Canvas(width * count, height)
    for index in range(count):
        canvas.at(index * width, 0, width, height)
        draw(canvas, index)
    canvas.at(0, 0)
    return canvas


# --- The frame buttons' glyphs (16 x 16 unless said), drawn at the canvas origin. ---

def window_glyph(c, left, top, right, bottom, ink, accent):
    """A small window: outline and title bar."""
    c.box(left, top, right, bottom, WHITE)
    c.frame(left, top, right, bottom, ink)
    c.box(left, top, right, top + 3, accent)
    c.frame(left, top, right, top + 3, ink)


def hide_pane(c, ink, accent):
    window_glyph(c, 1, 1, 15, 14, ink, accent)
    c.box(4, 8, 12, 11, ink)  # minus: the pane folds away


def hide_both(c, ink, accent):
    window_glyph(c, 4, 0, 16, 10, ink, accent)
    window_glyph(c, 0, 5, 12, 15, ink, accent)
    c.box(3, 10, 9, 13, ink)


def docking(c, ink, accent):
    # The browser with a pane docked along its left and bottom, and a window floating off it.
    c.frame(0, 3, 13, 16, ink)
    c.box(1, 4, 4, 15, PALE)
    c.box(1, 12, 12, 15, PALE)
    c.box(4, 0, 16, 8, WHITE)
    c.frame(4, 0, 16, 8, ink)
    c.box(4, 0, 16, 2, accent)
    c.line(6, 12, 9, 9, accent, 2)
    c.box(9, 8, 12, 10, accent)
    c.box(10, 8, 12, 11, accent)


def arrow_both_ways(c, ink, accent, vertical):
    def put_box(left, top, right, bottom, colour):
        if vertical:
            c.box(top, left, bottom, right, colour)
        else:
            c.box(left, top, right, bottom, colour)
    put_box(0, 2, 2, 14, ink)  # the bars at the ends
    put_box(14, 2, 16, 14, ink)
    put_box(5, 7, 11, 9, accent)
    for k in range(4):  # the arrow heads
        put_box(2 + k, 7 - k, 3 + k, 9 + k, accent)
        put_box(13 - k, 7 - k, 14 - k, 9 + k, accent)


def users_list(c, ink, accent):
    """22 x 13: a list of users."""
    c.box(0, 0, 22, 13, WHITE)
    c.frame(0, 0, 22, 13, ink)
    for row in range(3):
        y = 2 + 3 * row
        c.box(2, y, 5, y + 3, accent)
        c.box(7, y + 1, 19, y + 2, ink)


def padlock(c, x, y, locked, ink, body):
    c.box(x, y + 6, x + 10, y + 14, body)
    c.frame(x, y + 6, x + 10, y + 14, ink)
    c.box(x + 4, y + 8, x + 6, y + 12, ink)
    # The shackle: closed it goes into the body, open it stands up to the right.
    dx, top = (0, y + 1) if locked else (4, y)
    c.box(x + 2 + dx, top, x + 8 + dx, top + 1, ink)
    c.box(x + 1 + dx, top + 1, x + 3 + dx, y + 6 if locked else top + 4, ink)
    c.box(x + 7 + dx, top + 1, x + 9 + dx, y + 6, ink)


def lock_button(c, locked):
    """38 x 16: a padlock and its word on a light pill."""
    c.rounded(0, 0, 38, 16, NAVY, 5)
    c.rounded(1, 1, 37, 15, ORANGE if locked else ICE, 4)
    padlock(c, 3, 1, locked, NAVY, GOLD if locked else WHITE)
    c.text("Lock", 15, 4, WHITE if locked else NAVY)


def bubble(c, left, top, right, bottom, ink, fill, lines=None):
    c.rounded(left, top, right, bottom, ink, 3)
    c.rounded(left + 1, top + 1, right - 1, bottom - 1, fill, 2)
    c.box(left + 3, bottom - 1, left + 6, bottom + 1, fill)
    c.box(left + 2, bottom, left + 3, bottom + 3, ink)
    c.box(left + 3, bottom + 2, left + 4, bottom + 3, ink)
    c.box(left + 3, bottom, left + 6, bottom + 2, fill)
    c.box(left + 5, bottom, left + 6, bottom + 1, ink)
    c.box(left + 4, bottom + 1, left + 5, bottom + 2, ink)
    if lines:
        for y in range(top + 3, bottom - 2, 3):
            c.box(left + 3, y, right - 3, y + 1, lines)


def chat_toggle(c, lit):
    """19 x 17: the public chat, lit while its room talks."""
    bubble(c, 0, 1, 19, 13, NAVY, ORANGE if lit else WHITE, WHITE if lit else BLUE)


def letter_a(c, left, top, ink):
    """A bold capital A, 10 x 11."""
    c.line(left, top + 10, left + 4, top, ink, 2)
    c.line(left + 5, top, left + 9, top + 10, ink, 2)
    c.box(left + 2, top + 6, left + 8, top + 8, ink)


def font_colour(c):
    letter_a(c, 3, 0, NAVY)
    c.box(1, 12, 15, 16, RED)
    c.frame(1, 12, 15, 16, NAVY)


def back_colour(c):
    c.box(0, 0, 16, 16, GOLD)
    c.frame(0, 0, 16, 16, NAVY)
    letter_a(c, 3, 3, NAVY)


def hyperlink(c):
    # Two chain links and an underline: a link into the line.
    for left in (0, 6):
        c.rounded(left, 3, left + 10, 11, BLUE, 4)
        c.rounded(left + 2, 5, left + 8, 9, MAGENTA, 2)
    c.box(4, 5, 6, 9, BLUE)
    c.box(10, 5, 12, 9, BLUE)
    c.box(0, 13, 16, 15, BLUE)


def bell(c):
    c.disc(8, 5, 4.5, GOLD)
    c.box(3, 5, 13, 11, GOLD)
    c.box(1, 11, 15, 13, GOLD)
    c.ring(8, 5, 5, NAVY, 1)
    c.box(3, 5, 4, 11, NAVY)
    c.box(12, 5, 13, 11, NAVY)
    c.frame(1, 11, 15, 13, NAVY)
    c.box(7, 0, 9, 1, NAVY)
    c.disc(8, 14, 1.8, NAVY)
    # Its ring.
    c.box(0, 2, 1, 6, ORANGE)
    c.box(15, 2, 16, 6, ORANGE)


def gear(c):
    for k in range(8):
        angle = 2 * math.pi * k / 8
        x, y = 8 + 6 * math.cos(angle), 8 + 6 * math.sin(angle)
        c.box(round(x - 1.5), round(y - 1.5), round(x + 1.5), round(y + 1.5), GREY)
    c.disc(8, 8, 5.5, GREY)
    c.ring(8, 8, 5.5, DARK, 1)
    c.disc(8, 8, 2.2, WHITE)
    c.ring(8, 8, 2.5, DARK, 1)


def globe(c, cx, cy, r, land=GREEN):
    c.disc(cx, cy, r, BLUE)
    c.ring(cx, cy, r, NAVY, 1)
    c.box(cx - r + 1, cy - 0.5, cx + r - 1, cy + 0.5, WHITE)
    c.ring(cx, cy, r * 0.45, WHITE, 1)
    c.disc(cx - r * 0.35, cy - r * 0.35, r * 0.3, land)
    c.disc(cx + r * 0.4, cy + r * 0.4, r * 0.25, land)


def page(c, left, top, right, bottom):
    fold = 4
    c.box(left, top, right - fold, bottom, WHITE)
    c.box(left, top + fold, right, bottom, WHITE)
    c.frame(left, top, right, bottom, NAVY)
    for k in range(fold + 1):
        c.box(right - fold + k, top, right, top + k, MAGENTA)
        c.put(right - fold + k, top + k, NAVY)
    c.box(right - fold, top, right - fold + 1, top + fold, NAVY)
    for y in range(top + 6, bottom - 2, 3):
        c.box(left + 2, y, right - 3, y + 1, BLUE)


def domain_room(c):
    """17 x 17: the domain's room, all of its site."""
    globe(c, 8.5, 8.5, 8)


def site_room(c):
    """17 x 17: the page's own room."""
    page(c, 2, 0, 15, 17)


def activity(c, lit):
    """8 x 9: a lamp."""
    c.disc(4, 4.5, 4, NAVY)
    c.disc(4, 4.5, 3, ORANGE if lit else SILVER)
    c.disc(3, 3.5, 1, lighter(ORANGE if lit else SILVER, 0.7))


def grip(c, light, dark):
    """The handle tab's ridges, 16 x 16 from (2, 2)."""
    for k in range(5):
        y = 2 + 3 * k
        c.box(2, y, 17, y + 1, light)
        c.box(3, y + 1, 18, y + 2, dark)


def traffic_mark(c):
    """12 x 12, drawn in its right two thirds: on the right edge the mark's place overlaps the
    count's last digit by four pixels."""
    bubble(c, 3, 1, 12, 8, NAVY, ORANGE)
    c.box(5, 4, 10, 5, WHITE)


def alone_mark(c):
    """12 x 12: only the own user is there."""
    c.disc(6, 3, 3, NAVY)
    c.rounded(1, 7, 11, 13, NAVY, 3)
    c.disc(6, 3, 2, PALE)
    c.rounded(2, 8, 10, 13, PALE, 2)


def event_marker(c):
    """12 x 12, in its right two thirds like the traffic mark: users wait for an answer."""
    c.disc(7.5, 6, 5, NAVY)
    c.disc(7.5, 6, 4, GOLD)
    c.box(7, 3, 8, 7, NAVY)
    c.box(7, 8, 8, 9, NAVY)


def shifted(c, shift, draw, *args):
    ox, oy, limit = c.ox, c.oy, c.limit
    c.ox, c.oy = ox + shift, oy + shift
    draw(c, *args)
    c.ox, c.oy, c.limit = ox, oy, limit


def frame_buttons():
    three = {14: hide_both, 17: lambda c, i, a: arrow_both_ways(c, i, a, False),
             20: lambda c, i, a: arrow_both_ways(c, i, a, True), 23: docking, 26: hide_pane}
    single = {0: lambda c: grip(c, ORANGE, WHITE), 1: traffic_mark, 2: alone_mark,
              3: lambda c: users_list(c, NAVY, BLUE), 4: lambda c: lock_button(c, False),
              5: lambda c: lock_button(c, True), 6: lambda c: chat_toggle(c, False),
              7: font_colour, 8: hyperlink, 9: bell, 10: gear, 11: back_colour,
              12: lambda c: chat_toggle(c, True), 13: event_marker, 29: domain_room,
              30: site_room, 31: lambda c: activity(c, True), 32: lambda c: activity(c, False)}

    def draw(c, index):
        if index in single:
            single[index](c)
            return
        base = max(b for b in three if b <= index)
        ink, accent, shift = LOOKS[index - base]
        shifted(c, shift, three[base], ink, accent)
    return strip(38, 19, 33, draw)


# --- The handle tab. ---

# The handle tab's widths at the steps of a lane (the last one repeats).
TAB_WIDTHS = (66, 58, 46, 38, 29, 24, 24)
# One face colour per edge, so that the edge a tab sits on can be told from a pixel: right,
# left, bottom, top.
TAB_COLOURS = ((0, 204, 255), (0, 153, 102), (255, 170, 0), (204, 102, 255))
# Per edge: where the tab draws its hover mark (so the grip lies there) and where it draws its
# count (two digits of 10 x 14, so a dark well lies under them).
TAB_GRIP = ((41, 9), (1, 9), (3, 2), (2, 6))
TAB_COUNT = ((9, 13), (41, 13), (42, 6), (42, 10))


def tab_shape(edge, step):
    width = TAB_WIDTHS[step]
    if edge == 0:  # right edge: the tab's right end touches it
        return 66 - width, 0, 66, 38
    if edge == 1:
        return 0, 0, width, 38
    left = max(0, 34 - width // 2)
    return left, 0, min(66, left + width), 28 if edge == 2 else 36


def tab_body(c, left, top, right, bottom, colour):
    c.rounded(left, top, right, bottom, darker(colour, 0.5), 6)
    c.rounded(left + 1, top + 1, right - 1, bottom - 1, colour, 5)
    c.box(left + 5, top + 1, right - 5, top + 2, lighter(colour, 0.6))


def handle_faces(count, first, second, extra):
    """Images 0-6 face the first edge, 7-13 the second; each index of a set is one of the tab's
    shapes, narrower with the step. The full face carries the grip where the hover mark lights
    it and a dark well where the count goes; narrower ones keep the grip in their middle."""
    def draw(c, index):
        if index >= 14:
            extra(c, index)
            return
        edge = (first, second)[index // 7]
        step = index % 7
        colour = TAB_COLOURS[edge]
        left, top, right, bottom = tab_shape(edge, step)
        tab_body(c, left, top, right, bottom, colour)
        light, dark = lighter(colour, 0.7), darker(colour, 0.45)
        if step == 0:
            gx, gy = TAB_GRIP[edge]
            c.at(c.ox + gx, gy)
            grip(c, light, dark)
            c.at(c.ox - gx, 0, 66, 38)
            x, y = TAB_COUNT[edge]
            c.box(x - 2, y - 2, x + 22, y + 16, dark)
            c.box(x - 1, y - 1, x + 21, y + 15, NAVY)
        else:
            middle_x = (left + right) // 2 - 10
            middle_y = (bottom - top) // 2 - 9
            c.at(c.ox + middle_x, middle_y)
            grip(c, light, dark)
            c.at(c.ox - middle_x, 0, 66, 38)
    return strip(66, 38, count, draw)


def face_button(c, width, height, look, radius=5):
    face, ink, shift = BUTTON_LOOKS[look]
    c.rounded(0, 0, width, height, NAVY, radius)
    c.rounded(1, 1, width - 1, height - 1, face, radius - 1)
    return ink, shift


def menu_button(c, look):
    """64 x 36: the main menu."""
    ink, s = face_button(c, 64, 36, look)
    c.centred_text("Kiv Tolv", s, 4 + s, 64 + s, 13 + s, ink)
    # A menu: three lines and the arrow that opens it.
    for k in range(3):
        c.box(8 + s, 19 + 3 * k + s, 18 + s, 21 + 3 * k + s, ink)
    c.text("Menu", 22 + s, 20 + s, ink)
    for k in range(4):
        c.box(47 + k + s, 22 + k + s, 54 - k + s, 23 + k + s, ORANGE if look else ink)


def hot_places_button(c, look):
    """65 x 16: Vuv Irevud."""
    ink, s = face_button(c, 65, 16, look, 4)
    c.centred_text("Vuv Irevud", s, s, 65 + s, 16 + s, ink)


def send_button(c, look, step=0):
    """58 x 19: send the typed line."""
    ink, s = face_button(c, 58, 19, look, 6)
    c.text("Send", 10 + s, 6 + s, ink)
    x = 38 + 2 * step + s
    arrow = ORANGE if look in (1, 2) or step else ink
    c.box(x, 8 + s, x + 6, 11 + s, arrow)
    for k in range(5):
        c.box(x + 6 + k, 5 + k + s, x + 7 + k, 14 - k + s, arrow)


def side_extras(c, index):
    if index < 17:
        menu_button(c, index - 14)
    elif index < 20:
        hot_places_button(c, index - 17)


def send_extras(c, index):
    if index < 17:
        send_button(c, index - 14)
    elif index == 17:
        send_button(c, 0, 1)
    else:
        send_button(c, 3)


def lane_animation():
    def draw(c, index):
        edge = min(index // 8, 3)
        colour = TAB_COLOURS[edge]
        tab_body(c, 0, 0, 24, 24, colour)
        for k in range(8):
            angle = 2 * math.pi * k / 8 - math.pi / 2
            lit = k == index % 8
            c.disc(12 + 7 * math.cos(angle), 12 + 7 * math.sin(angle), 2.5 if lit else 1.8,
                   ORANGE if lit else NAVY)
    return strip(24, 24, 33, draw)


def frame_animations():
    """The busy picture over a room's list: connecting (0-15, a lamp going round), offline."""
    def draw(c, index):
        c.rounded(0, 0, 63, 63, NAVY, 8)
        c.rounded(1, 1, 62, 62, ICE, 7)
        offline = index >= 16
        for k in range(8):
            angle = 2 * math.pi * k / 8 - math.pi / 2
            x, y = 31.5 + 15 * math.cos(angle), 26 + 15 * math.sin(angle)
            if offline:
                c.disc(x, y, 3.5, SILVER)
            else:
                # Every image moves the lamp half a dot on; the dots behind it fade.
                behind = ((index / 2) - k) % 8
                colour = ORANGE if behind < 1 else lighter(BLUE, min(0.85, behind / 8 + 0.2))
                c.disc(x, y, 4 if behind < 1 else 3.5, colour)
        if offline:
            c.line(20, 15, 43, 37, RED, 3)
        word = "Offline" if offline else "Connecting"
        c.centred_text(word, 0, 46, 63, 57, NAVY)
    return strip(63, 63, 18, draw)


def person(c, x, y, colour, size=1.0):
    c.disc(x + 5 * size, y + 3.5 * size, 3.2 * size, darker(colour, 0.5))
    c.disc(x + 5 * size, y + 3.5 * size, 2.4 * size, lighter(colour, 0.3))
    c.rounded(x, y + 7 * size, x + 10 * size, y + 13 * size, darker(colour, 0.5), 3)
    c.rounded(x + 1, y + 8 * size, x + 10 * size - 1, y + 13 * size, colour, 2)


def badge(c, colour, mark=None):
    """The status overlays' disc at the bottom right."""
    c.disc(11.5, 11.5, 4.5, WHITE)
    c.disc(11.5, 11.5, 3.5, colour)
    if mark == "bar":
        c.box(9, 11, 14, 12, WHITE)
    elif mark == "dot":
        c.box(11, 11, 12, 12, WHITE)
    elif mark == "!":
        c.box(11, 8, 12, 12, NAVY)
        c.box(11, 13, 12, 14, NAVY)
    elif mark == "hole":
        c.disc(11.5, 11.5, 2, WHITE)


def crossed(c, lines):
    """Hidden lines: a red cross at the top right, for the personal (1), public (2) or both."""
    if lines & 1:
        c.line(11, 0, 15, 4, RED, 2)
        c.line(15, 0, 11, 4, RED, 2)
    if lines & 2:
        c.box(10, 6, 16, 8, RED)


def status_icons():
    def draw(c, index):
        if index == 0:
            person(c, 1, 1, GREEN)
        elif index == 1:
            person(c, 1, 1, SILVER)
            # No number: a question mark beside the user.
            c.box(12, 0, 15, 1, NAVY)
            c.box(15, 1, 16, 3, NAVY)
            c.box(13, 3, 15, 4, NAVY)
            c.box(13, 4, 14, 5, NAVY)
            c.box(13, 6, 14, 7, NAVY)
        elif index == 2:
            person(c, 1, 1, LIGHT)
            c.line(1, 14, 11, 2, GREY, 1)
        elif index == 3:
            badge(c, GOLD, "!")
        elif index == 4:
            badge(c, WHITE, "hole")
            c.ring(11.5, 11.5, 3.5, GREY, 1)
        elif index == 5:
            badge(c, GOLD)
            c.box(11, 9, 12, 12, NAVY)
            c.box(11, 11, 14, 12, NAVY)
        elif index == 6:
            badge(c, RED, "bar")
        elif index == 7:
            badge(c, BLUE, "dot")
            c.box(10, 11, 14, 12, WHITE)
            c.box(11, 10, 12, 14, WHITE)
        elif index in (8, 9, 10):
            crossed(c, index - 7)
        elif index == 11:
            c.rounded(8, 8, 16, 14, NAVY, 2)
            c.rounded(9, 9, 15, 13, WHITE, 1)
            c.box(10, 14, 12, 16, NAVY)
    return strip(16, 16, 12, draw)


def internet_time():
    def draw(c, index):
        c.rounded(0, 0, 88, 31, NAVY, 5)
        c.rounded(1, 1, 87, 30, BLUE if index == 0 else SKY, 4)
        c.centred_text("Internet Time", 0, 2, 88, 13, WHITE)
        for x in (15, 50):  # the wells the day and the beat counters are drawn in
            c.box(x - 1, 14, x + 31, 30, NAVY)
        c.box(46, 20, 48, 22, GOLD)  # day and beat, as "day.beat"
        c.box(46, 25, 48, 27, GOLD)
        # A small clock at the left.
        c.disc(7, 22, 5, WHITE)
        c.ring(7, 22, 5, NAVY, 1)
        c.box(6, 19, 8, 23, NAVY)
        c.box(7, 22, 10, 23, NAVY)
    return strip(88, 31, 2, draw)


def invite():
    def draw(c, look):
        ink, s = face_button(c, 88, 50, look, 6)
        c.centred_text("Invite", s, 3 + s, 88 + s, 19 + s, CREAM if look < 3 else ink, 2)
        c.centred_text("your friends", s, 22 + s, 88 + s, 31 + s, ink)
        c.centred_text("to Kiv Tolv", s, 33 + s, 88 + s, 42 + s, ink)
    return strip(88, 50, 4, draw)


def caption_buttons():
    # The caption's room icons (0 the domain room, 1 the site room) at the left of each cell;
    # the rest of the cell is transparent, so the caption's grips and colour show around them.
    def draw(c, index):
        if index == 0:
            globe(c, 8, 8, 7)
        elif index == 1:
            page(c, 2, 0, 14, 16)
        else:
            bubble(c, 0, 1, 16, 11, NAVY, WHITE, BLUE)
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


def icon(draw):
    """A 32 x 32 icon file of one 24-bit image, transparent where the drawing left magenta."""
    size = 32
    canvas = Canvas(size, size)
    draw(canvas)
    xor = bytearray()
    andmask = bytearray()
    for row in reversed(canvas.rows):
        bits = 0
        for r, g, b in row:
            transparent = (r, g, b) == MAGENTA
            xor += bytes((0, 0, 0) if transparent else (b, g, r))
            bits = bits << 1 | transparent
        andmask += bits.to_bytes(4, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(andmask), 0,
                       0, 0, 0)
    image = info + bytes(xor) + bytes(andmask)
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 22) + image)


def frame_icon(c):
    # The chat frame: a speech bubble with the lines of a chat.
    c.rounded(1, 3, 31, 24, NAVY, 7)
    c.rounded(3, 5, 29, 22, GOLD, 5)
    for y in (9, 13, 17):
        c.box(8, y, 25 if y < 17 else 19, y + 2, NAVY)
    for k in range(6):
        c.box(7, 22 + k, 13 - k, 23 + k, NAVY)
    for k in range(4):
        c.box(8, 22 + k, 12 - k, 23 + k, GOLD)


def private_chat_icon(c):
    # Two speech bubbles: a talk between two users.
    c.rounded(0, 1, 22, 17, NAVY, 5)
    c.rounded(2, 3, 20, 15, SKY, 4)
    c.rounded(10, 12, 32, 28, NAVY, 5)
    c.rounded(12, 14, 30, 26, GOLD, 4)
    for y in (7, 10):
        c.box(5, y, 17, y + 2, WHITE)
    for y in (18, 21):
        c.box(15, y, 27, y + 2, NAVY)


class IconStrip(Canvas):
    """A strip of 16 x 16 menu icons; drawing goes into the image chosen with at()."""

    def __init__(self, count):
        super().__init__(16 * count, 16)

    def at(self, index):
        return super().at(16 * index, 0, 16, 16)


def menu_bubble(s, colour):
    s.box(1, 2, 15, 10, colour)
    s.frame(1, 2, 15, 10, BLACK)
    s.box(4, 10, 7, 13, colour)
    s.put(4, 13, BLACK)


def menu_person(s, colour):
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


def menu_globe(s):
    s.disc(8, 8, 7, BLUE)
    s.box(2, 7, 14, 9, (102, 204, 102))
    s.box(7, 2, 9, 14, (102, 204, 102))


def menu_icons():
    s = IconStrip(15)
    menu_bubble(s.at(0), (255, 255, 153))
    envelope(s.at(1))
    menu_bubble(s.at(3), PALE)
    sign(s.at(3), GREEN, "#")
    menu_person(s.at(4), GREEN)
    sign(s.at(5), ORANGE, "?")
    sign(s.at(7), RED, "x")
    sign(s.at(8), BLUE, "i")
    menu_person(s.at(9), BLUE)
    s.at(9).box(11, 1, 16, 3, GREEN)
    s.at(9).box(12, 0, 14, 5, GREEN)
    speaker = s.at(10)
    speaker.box(2, 6, 6, 10, BLACK)
    for k in range(5):
        speaker.box(6 + k, 6 - k, 7 + k, 10 + k, BLACK)
    speaker.ring(9, 8, 6, BLUE)
    sign(s.at(11), (153, 0, 153), "i")
    clock(s.at(12))
    sign(s.at(13), (0, 128, 128), "#")
    menu_globe(s.at(14))
    s.at(14).box(7, 7, 12, 9, BLACK)
    s.at(0)
    return s


def main_menu_icons():
    s = IconStrip(16)
    reconnect = s.at(0)
    reconnect.ring(8, 8, 7, GREEN, 2)
    reconnect.box(10, 0, 16, 5, MAGENTA)
    reconnect.box(11, 3, 15, 5, GREEN)
    menu_person(s.at(2), ORANGE)
    show = s.at(3)
    show.box(1, 2, 15, 14, WHITE)
    show.frame(1, 2, 15, 14, BLACK)
    show.box(1, 2, 15, 4, NAVY)
    show.box(3, 6, 7, 12, PALE)
    hot = s.at(4)
    hot.disc(8, 9, 6, ORANGE)
    hot.disc(8, 11, 3, GOLD)
    home = s.at(5)
    for k in range(7):
        home.box(8 - k, 1 + k, 8 + k, 2 + k, RED)
    home.box(3, 8, 13, 15, (255, 255, 153))
    home.frame(3, 8, 13, 15, BLACK)
    home.box(7, 11, 9, 15, (102, 51, 0))
    gear_icon = s.at(7)
    gear(gear_icon)
    sign(s.at(8), BLUE, "?")
    sign(s.at(9), RED, "x")
    menu_globe(s.at(10))
    book = s.at(13)
    book.box(2, 2, 14, 14, BLUE)
    book.frame(2, 2, 14, 14, BLACK)
    book.box(4, 4, 12, 6, WHITE)
    invite_icon = s.at(14)
    menu_person(invite_icon, GREEN)
    invite_icon.box(10, 1, 15, 3, RED)
    invite_icon.box(12, 0, 13, 4, RED)
    clock(s.at(15))
    s.at(0)
    return s


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    # With a colour table: its palette is the control's shared palette.
    write("handle_tab_faces.bmp", handle_faces(23, 0, 1, side_extras).indexed_bmp())
    write("handle_tab_faces_tb.bmp", handle_faces(20, 2, 3, send_extras).bmp())
    write("lane_animation.bmp", lane_animation().bmp())
    write("frame_animations.bmp", frame_animations().bmp())
    write("frame_buttons.bmp", frame_buttons().bmp())
    write("status_icons.bmp", status_icons().bmp())
    write("internet_time.bmp", internet_time().bmp())
    write("invite.bmp", invite().bmp())
    write("caption_buttons.bmp", caption_buttons().bmp())
    for side in ("top_left", "top_right", "bottom_left", "bottom_right", "top", "bottom", "left",
                 "right"):
        write("pane_" + side + ".bmp", pane_piece(side).bmp())
    write("frame.ico", icon(frame_icon))
    write("private_chat.ico", icon(private_chat_icon))
    write("menu_icons.bmp", menu_icons().bmp())
    write("main_menu_icons.bmp", main_menu_icons().bmp())
