"""What every picture script of the system shares: the palette, a canvas of simple shapes, a small
pixel font, and the BMP and PNG files the scripts write. The chat frame control's, the dialogs
module's and the search bar's pictures are drawn with it, so that they look like one program:
dark-blue ink, orange for what is live or hot, grey for what cannot be used, on magenta where
transparent."""
import math
import struct
import zlib

MAGENTA = (255, 0, 255)  # transparent in every strip
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
NAVY = (0, 51, 102)  # ink and pressed faces
BLUE = (0, 102, 204)  # faces and glyphs
SKY = (51, 153, 255)  # hot faces
PALE = (153, 204, 255)  # light faces and panels
ICE = (204, 228, 255)  # the lightest tint
ORANGE = (255, 140, 0)  # live, hot, attention
GOLD = (255, 204, 0)
CREAM = (255, 255, 153)  # pressed captions
GREEN = (0, 153, 51)
RED = (204, 0, 0)
GREY = (128, 128, 128)
SILVER = (170, 170, 170)  # disabled faces
LIGHT = (230, 230, 230)  # disabled captions
DARK = (40, 40, 40)
FACE = (200, 200, 200)  # the chat frame's face colour behind its buttons


def lighter(colour, amount=0.5):
    return tuple(int(c + (255 - c) * amount) for c in colour)


def darker(colour, amount=0.4):
    return tuple(int(c * (1 - amount)) for c in colour)


# A 5 x 7 pixel font (narrower where the letter is): capitals and digits on rows 0-6, small
# letters on rows 2-6 with descenders down to row 8.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    "c": ["....", "....", ".###", "#...", "#...", "#...", ".###"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##", ".#..", "####", ".#..", ".#..", ".#..", ".#.."],
    "g": [".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "#...#", ".###."],
    "h": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "k": ["#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"],
    "l": ["#.", "#.", "#.", "#.", "#.", "#.", ".#"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "q": [".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "....#", "....#"],
    "r": ["....", "....", "#.##", "##..", "#...", "#...", "#..."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#..", ".#..", "####", ".#..", ".#..", ".#..", "..##"],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "y": [".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."],
    "z": [".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "j": ["..#", "...", "..#", "..#", "..#", "..#", "..#", "#.#", ".#."],
    "(": [".#", "#.", "#.", "#.", "#.", "#.", ".#"],
    ")": ["#.", ".#", ".#", ".#", ".#", ".#", "#."],
    ",": ["..", "..", "..", "..", "..", ".#", "#."],
    ":": [".", ".", "#", ".", ".", ".", "#"],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "#": [".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."],
    "/": ["....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."],
    "-": ["...", "...", "...", "###", "...", "...", "..."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
    "!": ["#", "#", "#", "#", "#", ".", "#"],
    "@": [".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."],
    "<": ["...#", "..##", ".###", "####", ".###", "..##", "...#"],
    ">": ["#...", "##..", "###.", "####", "###.", "##..", "#..."],
    " ": ["..."],
}


def text_width(text, scale=1):
    return sum((len(FONT[c][0]) + 1) * scale for c in text) - scale


class Canvas:
    """Rows of (r, g, b), with the shapes every picture is drawn from. Drawing outside the
    canvas, or outside the clip set with clip(), is dropped."""

    def __init__(self, width, height, colour=MAGENTA):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]
        self.ox, self.oy = 0, 0
        self.limit = (0, 0, width, height)

    def at(self, x, y, width=None, height=None):
        """Draw from here on relative to (x, y), clipped to width x height."""
        self.ox, self.oy = x, y
        self.limit = (x, y, x + (width or self.width), y + (height or self.height))
        return self

    def put(self, x, y, colour):
        x, y = int(x) + self.ox, int(y) + self.oy
        left, top, right, bottom = self.limit
        if left <= x < min(right, self.width) and top <= y < min(bottom, self.height) and \
                x >= 0 and y >= 0:
            self.rows[y][x] = colour

    def get(self, x, y):
        return self.rows[y + self.oy][x + self.ox]

    def box(self, left, top, right, bottom, colour):
        for y in range(int(top), int(bottom)):
            for x in range(int(left), int(right)):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.box(left, top, right, top + 1, colour)
        self.box(left, bottom - 1, right, bottom, colour)
        self.box(left, top, left + 1, bottom, colour)
        self.box(right - 1, top, right, bottom, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2:
                    self.put(x, y, colour)

    def ring(self, cx, cy, radius, colour, width=1.5):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if radius - width <= math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(steps + 1):
            t = k / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.box(round(x - (width - 1) / 2), round(y - (width - 1) / 2),
                     round(x - (width - 1) / 2) + width, round(y - (width - 1) / 2) + width, colour)

    def rounded(self, left, top, right, bottom, colour, radius=4):
        left, top = int(left), int(top)
        width, height = int(right) - left, int(bottom) - top
        for y in range(height):
            for x in range(width):
                dx = max(radius - x - 0.5, x + 0.5 - (width - radius), 0)
                dy = max(radius - y - 0.5, y + 0.5 - (height - radius), 0)
                if dx * dx + dy * dy <= radius * radius:
                    self.put(left + x, top + y, colour)

    def text(self, text, left, top, colour, scale=1):
        x = left
        for c in text:
            glyph = FONT[c]
            for y, row in enumerate(glyph):
                for dx, bit in enumerate(row):
                    if bit == "#":
                        self.box(x + dx * scale, top + y * scale, x + (dx + 1) * scale,
                                 top + (y + 1) * scale, colour)
            x += (len(glyph[0]) + 1) * scale

    def centred_text(self, text, left, top, right, bottom, colour, scale=1):
        self.text(text, left + (right - left - text_width(text, scale)) // 2,
                  top + (bottom - top - 7 * scale) // 2, colour, scale)

    def pixels(self):
        return self.rows

    def bmp(self):
        return bmp_file(self.rows)

    def indexed_bmp(self):
        return indexed_bmp_file(self.rows)


# The four looks of a push button, as the dialogs draw them: face, caption, caption shift.
BUTTON_LOOKS = ((BLUE, WHITE, 0), (SKY, WHITE, 0), (NAVY, CREAM, 1), (SILVER, LIGHT, 0))


def button_strip(text, width, height, paper=MAGENTA, radius=4, edge=None):
    """Normal, hot, down and disabled looks of a rounded button with its caption, side by
    side."""
    canvas = Canvas(width * 4, height, paper)
    for index, (face, ink, shift) in enumerate(BUTTON_LOOKS):
        x0 = width * index
        canvas.at(x0, 0, width, height)
        if edge:
            canvas.rounded(0, 0, width, height, edge, radius)
            canvas.rounded(1, 1, width - 1, height - 1, face, max(1, radius - 1))
        else:
            canvas.rounded(0, 0, width, height, face, radius)
        canvas.centred_text(text, shift, shift, width + shift, height + shift, ink)
    canvas.at(0, 0)
    return canvas


def bmp_file(rows):
    """A bottom-up 24-bit BMP of rows of (r, g, b)."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54) + info + bytes(data)


def indexed_bmp_file(rows):
    """A bottom-up 8-bit BMP of rows of (r, g, b), its colours (at most 256) its colour table:
    a picture that carries a palette, for displays of 256 colours."""
    height, width = len(rows), len(rows[0])
    colours = sorted(set(colour for row in rows for colour in row))
    if len(colours) > 256:
        raise ValueError("%d colours do not fit a colour table" % len(colours))
    index = {colour: i for i, colour in enumerate(colours)}
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    stride = (width + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytes(index[colour] for colour in row)
        data += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(data), 2835, 2835,
                       len(colours), 0)
    offset = 54 + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + info + table + bytes(data)


def read_bmp(path):
    """Rows of (r, g, b) of a BMP as bmp_file or indexed_bmp_file writes it."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits, used = struct.unpack_from("<H", data, 28)[0], struct.unpack_from("<I", data, 46)[0]
    if bits == 8:
        table = [tuple(data[54 + 4 * i + k] for k in (2, 1, 0)) for i in range(used or 256)]
        pixel = lambda line, x: table[data[line + x]]
        stride = (width + 3) & ~3
    else:
        pixel = lambda line, x: tuple(data[line + 3 * x + k] for k in (2, 1, 0))
        stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        line = offset + stride * (abs(height) - 1 - y if height > 0 else y)
        rows.append([pixel(line, x) for x in range(width)])
    return rows


def png_file(rows):
    """An 8-bit RGB PNG of rows of (r, g, b)."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
