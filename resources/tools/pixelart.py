"""Small pixel canvas with XPM, PNG and preview output, shared by the drawing scripts."""

import math
import struct
import zlib

PALETTE = {
    "k": (0x00, 0x00, 0x00),  # black
    "w": (0xFF, 0xFF, 0xFF),  # white
    "s": (0xC0, 0xC0, 0xC0),  # silver
    "g": (0x80, 0x80, 0x80),  # grey
    "G": (0x40, 0x40, 0x40),  # dark grey
    "r": (0xFF, 0x00, 0x00),  # red
    "m": (0x80, 0x00, 0x00),  # maroon
    "y": (0xFF, 0xFF, 0x00),  # yellow
    "Y": (0xC0, 0x90, 0x00),  # dark gold
    "o": (0xFF, 0x90, 0x00),  # orange
    "b": (0x00, 0x00, 0xFF),  # blue
    "n": (0x00, 0x00, 0x80),  # navy
    "l": (0x80, 0xC0, 0xFF),  # light blue
    "c": (0x00, 0xFF, 0xFF),  # cyan
    "t": (0x00, 0x80, 0x80),  # teal
    "d": (0x00, 0x80, 0x00),  # green
    "L": (0x00, 0xFF, 0x00),  # lime
    "B": (0x90, 0x50, 0x10),  # brown
    "h": (0xFF, 0xD8, 0xA8),  # skin
    "e": (0xFF, 0xFF, 0xC0),  # cream
}

OLIVE = (0x80, 0x80, 0x00)
PURPLE = (0x80, 0x00, 0x80)
SHADOW = (0x80, 0x80, 0x80)
HIGHLIGHT = (0xFF, 0xFF, 0xFF)


class Canvas:
    """A grid of RGB colours (None where nothing is drawn)."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def colour(self, c):
        return PALETTE[c] if isinstance(c, str) else c

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = self.colour(c)

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, x0, y0, x1, y1, outline=None, fill=None):
        """Inclusive corners; the outline is one pixel wide."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                c = outline if edge and outline is not None else fill
                if c is not None:
                    self.put(x, y, c)

    def hline(self, x0, x1, y, c, step=1):
        for x in range(x0, x1 + 1, step):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c, step=1):
        for y in range(y0, y1 + 1, step):
            self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c, inner=0.0):
        """Pixels whose centres lie between radius inner and r of (cx, cy)."""
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= r:
                    self.put(x, y, c)

    def polygon(self, points, c):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        for y in range(self.height):
            py = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= py < by) or (by <= py < ay):
                    xs.append(ax + (py - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(self.width):
                    if a <= x + 0.5 < b:
                        self.put(x, y, c)

    def stamp(self, x0, y0, rows, palette=None):
        """Draws a picture given as text rows; a space or "." leaves the canvas as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in " .":
                    continue
                self.put(x0 + dx, y0 + dy, (palette or {}).get(ch, ch))

    def outline(self, c, inside=None):
        """Rings every drawn pixel region with c where it touches an undrawn pixel."""
        drawn = [[p is not None for p in row] for row in self.pixels]
        for y in range(self.height):
            for x in range(self.width):
                if drawn[y][x] or (inside and not inside(x, y)):
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < self.width and 0 <= ny < self.height and drawn[ny][nx]:
                        self.put(x, y, c)
                        break


def luminance(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


def disabled(canvas, background, threshold=170):
    """The greyed, embossed image of a disabled button: dark parts become a grey shape with a
    white copy one pixel down and right, light parts vanish into the background."""
    ink = [
        [p is not None and p != background and luminance(p) < threshold for p in row]
        for row in canvas.pixels
    ]
    out = Canvas(canvas.width, canvas.height, background)
    for y in range(canvas.height):
        for x in range(canvas.width):
            if ink[y][x]:
                out.put(x + 1, y + 1, HIGHLIGHT)
    for y in range(canvas.height):
        for x in range(canvas.width):
            if ink[y][x]:
                out.put(x, y, SHADOW)
    return out


def side_by_side(*canvases):
    height = canvases[0].height
    out = Canvas(sum(c.width for c in canvases), height)
    x0 = 0
    for c in canvases:
        for y in range(height):
            for x in range(c.width):
                out.pixels[y][x0 + x] = c.pixels[y][x]
        x0 += c.width
    return out


def hexcolour(rgb):
    return "#%02X%02X%02X" % rgb


def xpm_text(canvas, name):
    """XPM 3 text; undrawn pixels become the transparent colour None."""
    colours = []
    for row in canvas.pixels:
        for p in row:
            if p not in colours:
                colours.append(p)
    colours.sort(key=lambda p: (p is not None, p or (0, 0, 0)))
    symbols = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:>,<1/|"
    cpp = 1 if len(colours) <= len(symbols) else 2
    if cpp == 1:
        keys = list(symbols[: len(colours)])
    else:
        keys = [a + b for a in symbols for b in symbols][: len(colours)]
    key = dict(zip(colours, keys))
    lines = ["/* XPM */", "static const char *const %s[] = {" % name]
    lines.append('"%d %d %d %d",' % (canvas.width, canvas.height, len(colours), cpp))
    for p in colours:
        lines.append('"%s c %s",' % (key[p], "None" if p is None else hexcolour(p)))
    rows = ['"%s"' % "".join(key[p] for p in row) for row in canvas.pixels]
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


def png_bytes(rgba_rows):
    """An 8-bit RGBA PNG from rows of (r, g, b, a) tuples; deterministic output."""
    height, width = len(rgba_rows), len(rgba_rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def canvas_png(canvas, scale=1, transparent=None, matte=None):
    """PNG of a canvas, magnified by scale; pixels equal to transparent (and undrawn ones) are
    drawn in matte when given, else left transparent."""
    rows = []
    for row in canvas.pixels:
        out = []
        for p in row:
            if p is None or p == transparent:
                px = (*matte, 255) if matte else (0, 0, 0, 0)
            else:
                px = (*p, 255)
            out.extend([px] * scale)
        rows.extend([out] * scale)
    return png_bytes(rows)
