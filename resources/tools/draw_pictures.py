#!/usr/bin/env python3
"""Draws the window icons (resources/icons/*.xpm), the about box picture
(resources/about/picture.xpm) and the application icon in the hicolor theme (16, 32 and 48 pixel
PNGs and a scalable SVG under resources/desktop/icons/). With --preview DIR it also writes
magnified PNGs of each into DIR."""

import argparse
import math
import os
import sys

from pixelart import Canvas, canvas_png, png_bytes, xpm_text

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
ICON_NAME = "org.kestal.notepad"


def rgb(text):
    return tuple(int(text[i : i + 2], 16) for i in (1, 3, 5))


# The application icon: a ruled notepad with a spiral binding and a pencil, on a 16-unit grid so
# that its straight edges fall on whole pixels at 16, 32 and 48 pixels.
ICON_SHAPES = [
    ("rect", (2, 2, 14, 15), "#2B3A67"),
    ("rect", (3, 5, 13, 14), "#FFFBE6"),
    ("rect", (3, 3, 13, 5), "#C0392B"),
    ("rect", (4, 7, 12, 8), "#7FA7D9"),
    ("rect", (4, 9, 12, 10), "#7FA7D9"),
    ("rect", (4, 11, 9, 12), "#7FA7D9"),
    ("rect", (4, 1, 5, 4), "#5D6D7E"),
    ("rect", (7, 1, 8, 4), "#5D6D7E"),
    ("rect", (10, 1, 11, 4), "#5D6D7E"),
    ("poly", [(15.6, 6.9), (16.0, 8.8), (10.6, 14.2), (8.7, 13.8)], "#1E2B4F"),
    ("poly", [(15.0, 7.2), (15.4, 8.6), (10.5, 13.5), (9.2, 13.2)], "#F4C430"),
    ("poly", [(14.2, 6.7), (15.9, 6.9), (15.4, 8.6), (15.0, 7.2)], "#E48AA0"),
    ("poly", [(9.2, 13.2), (10.5, 13.5), (8.2, 15.4)], "#E8C39E"),
    ("poly", [(8.9, 14.5), (9.4, 14.6), (8.2, 15.4)], "#2B2B2B"),
]


def icon_svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 16 16">',
    ]
    for kind, geometry, colour in ICON_SHAPES:
        if kind == "rect":
            x0, y0, x1, y1 = geometry
            parts.append(
                '  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                % (x0, y0, x1 - x0, y1 - y0, colour)
            )
        else:
            points = " ".join("%g,%g" % p for p in geometry)
            parts.append('  <polygon points="%s" fill="%s"/>' % (points, colour))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside(kind, geometry, x, y):
    if kind == "rect":
        x0, y0, x1, y1 = geometry
        return x0 <= x < x1 and y0 <= y < y1
    hit = False
    for (ax, ay), (bx, by) in zip(geometry, geometry[1:] + geometry[:1]):
        if (ay <= y < by) or (by <= y < ay):
            if x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
    return hit


def icon_rgba(size, samples=4):
    """The icon rendered at size pixels, each pixel the average of samples x samples points."""
    unit = 16.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total, acc = 0, [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * unit
                    y = (py + (sy + 0.5) / samples) * unit
                    colour = None
                    for kind, geometry, c in ICON_SHAPES:
                        if inside(kind, geometry, x, y):
                            colour = c
                    if colour:
                        total += 1
                        for i, v in enumerate(rgb(colour)):
                            acc[i] += v
            if total:
                row.append(tuple(round(v / total) for v in acc) + (round(255 * total / samples**2),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def icon_canvas(size):
    """The icon as a canvas for XPM: half-covered pixels are drawn, the rest left transparent."""
    c = Canvas(size, size)
    for y, row in enumerate(icon_rgba(size)):
        for x, (r, g, b, a) in enumerate(row):
            if a >= 128:
                c.put(x, y, (r, g, b))
    return c


def document_icon():
    c = Canvas(16, 16)
    c.stamp(
        0,
        0,
        [
            "..kkkkkkkkk.....",
            "..kwwwwwwwkk....",
            "..kwwwwwwwkwk...",
            "..kwgggggwkwwk..",
            "..kwwwwwwwkkkkk.",
            "..kwggggggggwwk.",
            "..kwwwwwwwwwwwk.",
            "..kwggggggggwwk.",
            "..kwwwwwwwwwwwk.",
            "..kwggggggggwwk.",
            "..kwwwwwwwwwwwk.",
            "..kwgggggwwwwwk.",
            "..kwwwwwwwwwwwk.",
            "..kwwwwwwwwwwwk.",
            "..kkkkkkkkkkkkk.",
            "................",
        ],
    )
    return c


FONT = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "a": [".....", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"],
    "d": ["....X", "....X", ".XXXX", "X...X", "X...X", "X...X", ".XXXX"],
    "e": [".....", ".....", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."],
    "l": [".XX..", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "o": [".....", ".....", ".XXX.", "X...X", "X...X", "X...X", ".XXX."],
    "p": [".....", ".....", "XXXX.", "X...X", "X...X", "XXXX.", "X....", "X...."],
    "s": [".....", ".....", ".XXXX", "X....", ".XXX.", "....X", "XXXX."],
    "t": [".X...", ".X...", "XXXX.", ".X...", ".X...", ".X..X", "..XX."],
    "1": ["..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    ".": [".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."],
}


def text(c, x, y, string, colour, scale=1):
    for ch in string:
        if ch == " ":
            x += 6 * scale
            continue
        for dy, row in enumerate(FONT[ch]):
            for dx, bit in enumerate(row):
                if bit == "X":
                    for sy in range(scale):
                        for sx in range(scale):
                            c.put(x + dx * scale + sx, y + dy * scale + sy, colour)
        x += 6 * scale


def ellipse(cx, cy, rx, ry, degrees=0.0, steps=48):
    t = math.radians(degrees)
    points = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        ex, ey = rx * math.cos(a), ry * math.sin(a)
        points.append((cx + ex * math.cos(t) - ey * math.sin(t), cy + ex * math.sin(t) + ey * math.cos(t)))
    return points


def about_picture():
    """A kestrel perched on a branch beside a notepad, under a morning sky."""
    c = Canvas(200, 150)
    top, bottom = rgb("#3A6EA5"), rgb("#BFDDF0")
    for y in range(150):
        band = min(y // 10, 13) / 13
        colour = tuple(round(a + (b - a) * band) for a, b in zip(top, bottom))
        c.hline(0, 199, y, colour)
    for cx, cy, r in ((46, 24, 9), (58, 18, 11), (72, 24, 9), (150, 14, 6), (160, 11, 8), (170, 15, 6)):
        c.disc(cx, cy, r, rgb("#FFFFFF"))
    c.rect(0, 142, 199, 149, None, rgb("#6B4423"))
    c.hline(0, 199, 142, rgb("#4A2F18"))

    c.rect(14, 46, 112, 143, rgb("#2B3A67"), rgb("#FFFBE6"))
    c.rect(15, 47, 111, 57, None, rgb("#C0392B"))
    for x in range(22, 108, 12):
        c.rect(x, 40, x + 3, 52, rgb("#2B3A67"), rgb("#D5DBDB"))
    for y in (86, 108, 130):
        c.hline(16, 110, y, rgb("#7FA7D9"))
    c.vline(22, 58, 142, rgb("#E6A0A0"))
    text(c, 27, 69, "Kestal", rgb("#1E2B4F"), 2)
    text(c, 26, 91, "Notepad", rgb("#1E2B4F"), 2)
    text(c, 27, 113, "1.1", rgb("#1E2B4F"), 2)

    c.polygon([(72, 141), (76, 137), (128, 120), (130, 126)], rgb("#F4C430"))
    c.polygon([(72, 141), (76, 137), (66, 142)], rgb("#E8C39E"))
    c.polygon([(128, 120), (130, 126), (136, 124), (134, 118)], rgb("#E48AA0"))

    c.polygon([(118, 103), (199, 96), (199, 103), (118, 109)], rgb("#6B4423"))
    c.hline(130, 190, 102, rgb("#4A2F18"), step=3)

    grey, rufous, cream = rgb("#8795AD"), rgb("#B8602F"), rgb("#F2DDB5")
    dark, black, yellow = rgb("#3E2A1E"), rgb("#1A1A1A"), rgb("#F5C542")
    c.polygon([(158, 88), (170, 86), (180, 130), (164, 134)], grey)
    c.polygon([(176, 116), (179, 126), (165, 129), (164, 120)], black)
    c.polygon([(179, 127), (180, 130), (164, 134), (165, 130)], rgb("#FFFFFF"))
    c.polygon(ellipse(160, 70, 16, 27, -12), rufous)
    c.polygon(ellipse(153, 76, 10, 20, -8), cream)
    for x, y in ((150, 70), (155, 75), (151, 82), (157, 86), (152, 90), (156, 66)):
        c.rect(x, y, x + 1, y + 1, None, rgb("#8A5A3C"))
    c.polygon(ellipse(169, 78, 10, 24, -14), rufous)
    c.polygon([(164, 92), (178, 88), (176, 108), (168, 104)], dark)
    for x, y in ((166, 64), (171, 70), (165, 76), (172, 80), (168, 86), (174, 62)):
        c.rect(x, y, x + 2, y + 1, None, dark)
    c.disc(152, 42, 12, grey)
    c.polygon(ellipse(149, 50, 7, 5), rgb("#F7F3EA"))
    c.polygon([(145, 45), (148, 45), (148, 57), (145, 56)], dark)
    c.disc(147, 41, 3.6, yellow)
    c.disc(147, 41, 2.6, black)
    c.put(146, 40, rgb("#FFFFFF"))
    c.polygon([(141, 38), (143, 38), (143, 43), (140, 43)], yellow)
    c.polygon([(140, 38), (134, 41), (134, 46), (136, 44), (140, 43)], rgb("#3A3A3A"))
    for x in (152, 160):
        c.rect(x, 96, x + 2, 101, None, yellow)
        c.hline(x - 2, x + 3, 101, black)
    return c


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=ROOT, help="the resources folder to write into")
    parser.add_argument("--preview", metavar="DIR")
    args = parser.parse_args()
    out = args.out

    main_icon, doc_icon, picture = icon_canvas(32), document_icon(), about_picture()
    write(os.path.join(out, "icons", "main.xpm"), xpm_text(main_icon, "main"))
    write(os.path.join(out, "icons", "document.xpm"), xpm_text(doc_icon, "document"))
    write(os.path.join(out, "about", "picture.xpm"), xpm_text(picture, "picture"))
    hicolor = os.path.join(out, "desktop", "icons", "hicolor")
    for size in (16, 32, 48):
        path = os.path.join(hicolor, "%dx%d" % (size, size), "apps", ICON_NAME + ".png")
        write(path, png_bytes(icon_rgba(size)))
    write(os.path.join(hicolor, "scalable", "apps", ICON_NAME + ".svg"), icon_svg())

    if args.preview:
        matte = (0xC0, 0xC0, 0xC0)
        write(os.path.join(args.preview, "main.png"), canvas_png(main_icon, 8, matte=matte))
        write(os.path.join(args.preview, "document.png"), canvas_png(doc_icon, 12, matte=matte))
        write(os.path.join(args.preview, "picture.png"), canvas_png(picture, 3))
        for size in (16, 32, 48):
            rows = [[px for px in row for _ in range(8)] for row in icon_rgba(size) for _ in range(8)]
            write(os.path.join(args.preview, "icon%d.png" % size), png_bytes(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
