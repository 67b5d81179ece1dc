#!/usr/bin/env python3
"""Draws the 18 toolbar glyphs and writes them as resources/glyphs/<ButtonName>.xpm: the normal
image on the left, the disabled one on the right. With --preview FILE it also writes a magnified
sheet of them as a PNG: as drawn, and with the background made transparent on a button face."""

import argparse
import math
import os
import sys

from pixelart import OLIVE, PURPLE, Canvas, canvas_png, disabled, side_by_side, xpm_text

GLYPHS = {}


def glyph(name, size, background=OLIVE):
    def register(draw):
        GLYPHS[name] = (size, background, draw)
        return draw

    return register


def page(c, x0, y0, x1, y1, fold=3, lines=(), line_colour="g"):
    """A white page with a black outline, its top-right corner folded over."""
    c.rect(x0, y0, x1, y1, "k", "w")
    for i in range(fold + 1):
        for x in range(x1 - fold + i, x1 + 1):
            c.put(x, y0 + i, None)
    for i in range(fold + 1):
        c.put(x1 - fold + i, y0 + i, "k")
        c.put(x1 - fold, y0 + i, "k")
        c.put(x1 - fold + i, y0 + fold, "k")
    for y, xa, xb in lines:
        c.hline(xa, xb, y, line_colour)


def bar(c, x0, y0, x1, y1, width, colour):
    """A straight bar of the given width between two points."""
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)


def folder(c, x0, y0, w, h):
    """A small closed yellow folder with a tab, outlined in black."""
    c.rect(x0, y0 + 1, x0 + w - 1, y0 + h - 1, "k", "y")
    c.hline(x0 + 1, x0 + w // 2, y0, "k")


@glyph("SpeedButton3", 16)
def new_page(c):
    page(c, 2, 2, 12, 14, fold=0, lines=[(y, 4, 10) for y in (6, 8, 10, 12)], line_colour="s")
    c.stamp(
        8,
        0,
        [
            "....y...",
            ".y..y..y",
            "..yyyyy.",
            "yyywwyyy",
            "..yyyyy.",
            ".y..y..y",
            "....y...",
        ],
    )


@glyph("SpeedButton12", 16)
def new_html(c):
    page(c, 2, 1, 12, 14)
    c.stamp(4, 5, [".n...n.", ".n...n.", "nnnnnnn", ".n...n.", "nnnnnnn", ".n...n.", ".n...n."])


@glyph("OpenBtn", 20)
def open_folder(c):
    c.stamp(
        0,
        3,
        [
            "..kkkkk.............",
            ".kYYYYYk............",
            ".kYYYYYYkkkkkkkk....",
            ".kYYYYYYYYYYYYYYk...",
            ".kYYYYYYYYYYYYYYk...",
            ".kYYYkkkkkkkkkkkkkkk",
            ".kYYkwwwwwwwwwwwwwk.",
            ".kYYkyyyyyyyyyyyyyk.",
            ".kYkyyyyyyyyyyyyyk..",
            ".kYkyyyyyyyyyyyyyk..",
            ".kkyyyyyyyyyyyyyk...",
            ".kkyyyyyyyyyyyyyk...",
            ".kkkkkkkkkkkkkkkk...",
        ],
    )


@glyph("SaveBtn", 20)
def floppy(c):
    c.rect(2, 2, 17, 17, "k", "b")
    c.put(17, 2, None)
    c.put(16, 2, "k")
    c.put(17, 3, "k")
    c.rect(5, 2, 14, 9, "k", "w")
    c.hline(6, 13, 4, "s")
    c.hline(6, 13, 6, "s")
    c.rect(6, 12, 14, 17, "k", "s")
    c.rect(11, 13, 12, 16, None, "n")
    c.put(3, 16, "n")
    c.put(16, 16, "n")


@glyph("SpeedButton4", 16)
def light_bulb(c):
    for x, y in ((8, 0), (1, 7), (14, 7), (3, 2), (13, 2), (2, 4), (14, 4), (1, 10), (14, 10)):
        c.put(x, y, "y")
    c.put(2, 2, "y")
    c.put(12, 2, None)
    c.disc(8, 6.5, 4.6, "k")
    c.disc(8, 6.5, 3.7, "y")
    c.put(6, 4, "w")
    c.put(5, 5, "w")
    c.put(5, 6, "w")
    c.put(6, 5, "w")
    c.rect(6, 10, 10, 13, "k", "s")
    c.hline(7, 9, 11, "g")
    c.hline(7, 9, 12, "w")
    c.hline(7, 9, 14, "k")
    c.put(8, 15, "k")


@glyph("CutBtn", 20)
def scissors(c):
    c.stamp(
        0,
        0,
        [
            "....................",
            ".....k........k.....",
            ".....ks......sk.....",
            "......ks....sk......",
            "......ks....sk......",
            ".......ks..sk.......",
            ".......ks..sk.......",
            "........kssk........",
            ".........ww.........",
            "........kkkk........",
            ".......kk..kk.......",
            "......kk....kk......",
            ".rrrrkk......kkrrrr.",
            "rrmmrr........rrmmrr",
            "rm..mr........rm..mr",
            "rm..mr........rm..mr",
            "rrmmrr........rrmmrr",
            ".rrrr..........rrrr.",
        ],
    )


@glyph("CopyBtn", 20)
def two_pages(c):
    page(c, 1, 1, 11, 13, fold=2, lines=[(y, 3, 8) for y in (5, 7, 9, 11)])
    page(c, 7, 6, 17, 18, fold=3, lines=[(y, 9, 15) for y in (10, 12, 14, 16)])


@glyph("PasteBtn", 20)
def clipboard(c):
    c.rect(2, 3, 13, 18, "k", "B")
    c.rect(4, 5, 11, 16, None, "o")
    c.rect(5, 1, 10, 4, "k", "s")
    c.hline(7, 8, 1, "w")
    c.rect(9, 8, 18, 19, "k", "w")
    for y in (11, 13, 15, 17):
        c.hline(11, 16, y, "n")


@glyph("SpeedButton11", 16)
def no_sign(c):
    c.disc(8, 8, 7.6, "m")
    c.disc(8, 8, 7.0, "r")
    c.disc(8, 8, 5.0, "w")
    for y in range(16):
        for x in range(16):
            px, py = x + 0.5 - 8, y + 0.5 - 8
            if abs(px - py) <= 1.0 and math.hypot(px, py) < 5.5:
                c.put(x, y, "r")


@glyph("SpeedButton8", 16)
def pointing_hand(c):
    c.stamp(
        0,
        0,
        [
            "....kkkkkkk.....",
            "....kbbbbbk.....",
            "....kkkkkkk.....",
            "...kwwwwwwwk....",
            "..kwwwwwwwwwk...",
            "..kwkwkwkwwwk...",
            "..kwkwkwkwwk....",
            "...kkkkkwwwk....",
            "........kwk.....",
            "........kwk.....",
            "........kwk.....",
            "........kwk.....",
            ".........k......",
            "................",
            "k.k.k.k.k.k.k.k.",
            "................",
        ],
    )


@glyph("SpeedButton9", 16)
def circular_arrow(c):
    cx, cy, inner, outer, end = 8.0, 8.5, 3.2, 5.9, 20.0
    for y in range(16):
        for x in range(16):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            angle = math.degrees(math.atan2(-py, px)) % 360
            if inner <= math.hypot(px, py) <= outer and not (end <= angle <= 120):
                c.put(x, y, "r")
    t = math.radians(end)
    mid = (inner + outer) / 2
    p = (cx + mid * math.cos(t), cy - mid * math.sin(t))
    radial, tangent = (math.cos(t), -math.sin(t)), (-math.sin(t), -math.cos(t))
    c.polygon(
        [
            (p[0] + 3.3 * radial[0], p[1] + 3.3 * radial[1]),
            (p[0] + 5.0 * tangent[0], p[1] + 5.0 * tangent[1]),
            (p[0] - 3.3 * radial[0], p[1] - 3.3 * radial[1]),
        ],
        "r",
    )
    c.outline("m", inside=lambda x, y: math.hypot(x + 0.5 - cx, y + 0.5 - cy) > inner - 0.2)


@glyph("SpeedButton10", 16)
def open_padlock(c):
    c.stamp(
        0,
        0,
        [
            "......kkkk......",
            ".....kssssk.....",
            "....ksk..ksk....",
            "....ksk..ksk....",
            "....kk...ksk....",
            ".........ksk....",
            ".........ksk....",
            "..kkkkkkkkkkkk..",
            "..kyywyyyyyyYk..",
            "..kywyyyyyyyYk..",
            "..kyyyyykyyyYk..",
            "..kyyyykkkyyYk..",
            "..kyyyyykyyyYk..",
            "..kyyyyykyyyYk..",
            "..kYYYYYYYYYYk..",
            "..kkkkkkkkkkkk..",
        ],
    )


@glyph("SpeedButton7", 16)
def printer(c):
    c.rect(4, 1, 11, 7, "k", "w")
    c.hline(5, 10, 3, "g")
    c.hline(5, 9, 5, "g")
    c.rect(1, 6, 14, 12, "k", "s")
    c.hline(2, 13, 7, "w")
    c.hline(3, 12, 9, "k")
    c.put(12, 11, "L")
    c.put(11, 11, "d")
    c.rect(3, 12, 12, 14, "k", "g")
    c.hline(4, 11, 13, "w")


@glyph("SpeedButton5", 16)
def folder_tree(c):
    c.vline(3, 5, 12, "k")
    c.hline(4, 7, 7, "k")
    c.hline(4, 7, 12, "k")
    for x, y in ((1, 0), (8, 5), (8, 10)):
        folder(c, x, y, 7, 5)


@glyph("SpeedButton6", 16, PURPLE)
def tools(c):
    bar(c, 1.5, 1.5, 9.0, 9.0, 1.5, "w")
    bar(c, 8.5, 8.5, 14.0, 14.0, 3.0, "r")
    bar(c, 2.0, 14.0, 10.0, 6.0, 2.0, "o")
    bar(c, 8.2, 2.2, 13.6, 7.6, 2.8, "s")
    c.put(9, 3, "w")
    c.put(10, 4, "w")
    c.outline("k")


@glyph("SpeedButton2", 16)
def book(c):
    c.stamp(
        0,
        0,
        [
            "......nnnn......",
            ".....nn..nn.....",
            ".........nn.....",
            "........nn......",
            ".......nn.......",
            "................",
            ".......nn.......",
            "................",
            "kkkk........kkkk",
            "kwwwkkk..kkkwwwk",
            "kwwwwwwkkwwwwwwk",
            "kwgggwwkkwwgggwk",
            "kwwwwwwkkwwwwwwk",
            "kwgggwwkkwwgggwk",
            "kwwwwwwkkwwwwwwk",
            ".bbbbbbbbbbbbbb.",
        ],
    )


@glyph("SpeedButton1", 16)
def sun_question(c):
    for x, y in ((7, 0), (8, 0), (7, 15), (8, 15), (0, 7), (0, 8), (15, 7), (15, 8)):
        c.put(x, y, "y")
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13), (3, 3), (12, 3), (3, 12), (12, 12)):
        c.put(x, y, "y")
    c.disc(8, 8, 6.2, "o")
    c.disc(8, 8, 5.4, "y")
    c.stamp(
        5,
        3,
        [
            ".rrrr.",
            "rr..rr",
            "....rr",
            "...rr.",
            "..rr..",
            "......",
            "..rr..",
        ],
    )


@glyph("ExitBtn", 20)
def doorway(c):
    c.rect(3, 1, 13, 18, "k", "B")
    c.rect(5, 3, 11, 18, "k", "e")
    c.rect(6, 4, 10, 17, None, "y")
    c.polygon([(11.0, 3.0), (17.0, 1.0), (17.0, 19.0), (11.0, 19.0)], "k")
    c.polygon([(12.0, 4.0), (16.0, 2.6), (16.0, 17.6), (12.0, 18.0)], "B")
    c.put(13, 10, "y")
    c.put(13, 11, "y")
    c.hline(0, 19, 19, None)
    c.hline(2, 17, 18, "k")


def render(name):
    size, background, draw = GLYPHS[name]
    c = Canvas(size, size)
    draw(c)
    for row in c.pixels:
        for x, p in enumerate(row):
            if p is None:
                row[x] = background
    assert c.get(0, size - 1) == background, name
    off = disabled(c, background)
    assert off.get(0, size - 1) == background, name
    return side_by_side(c, off), background


def preview(path, names):
    """A sheet of every glyph at 8 times its size: as drawn, and on a button face as shown."""
    scale, gap = 8, 8
    cells = []
    for name in names:
        pair, bg = render(name)
        cells.append((pair, bg))
    width = max(2 * p.width * scale + 3 * gap for p, _ in cells)
    height = sum(p.height * scale + gap for p, _ in cells) + gap
    sheet = Canvas(width, height, (0x30, 0x30, 0x30))
    y0 = gap
    for pair, bg in cells:
        for y in range(pair.height):
            for x in range(pair.width):
                p = pair.get(x, y)
                face = (0xC0, 0xC0, 0xC0) if p == bg else p
                for dy in range(scale):
                    for dx in range(scale):
                        sheet.pixels[y0 + y * scale + dy][gap + x * scale + dx] = p
                        sheet.pixels[y0 + y * scale + dy][
                            2 * gap + pair.width * scale + x * scale + dx
                        ] = face
        y0 += pair.height * scale + gap
    with open(path, "wb") as f:
        f.write(canvas_png(sheet))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "glyphs"))
    parser.add_argument("--preview", metavar="FILE")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    names = args.names or list(GLYPHS)
    os.makedirs(args.out, exist_ok=True)
    for name in names:
        pair, _ = render(name)
        with open(os.path.join(args.out, name + ".xpm"), "w") as f:
            f.write(xpm_text(pair, name))
    if args.preview:
        preview(args.preview, names)
    return 0


if __name__ == "__main__":
    sys.exit(main())
