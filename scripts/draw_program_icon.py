#!/usr/bin/env python3
"""Draws the desktop icon of the program from one description (the SHAPES below,
polygons on a 256 x 256 grid) as a scalable SVG and as PNG files at the sizes
desktops ask for, so that every size shows the same art. Run it again after
changing a shape:

    scripts/draw_program_icon.py resources/icons

writes DIR/scalable/NAME.svg and DIR/NxN/NAME.png for N in 16, 32, 48, 64, 128, 256.
"""
import os
import struct
import sys
import zlib

NAME = "org.brindlewood.tamrivel"
SIZES = (16, 32, 48, 64, 128, 256)
GRID = 256
# Samples a pixel side at the largest size; smaller sizes take more per pixel,
# so that thin lines still show as a shade.
SAMPLES = 4


# The pages' top edges fall towards the spine by this much per unit of x.
PAGE_SLOPE = 20 / 94


def text_line(x0, x1, y, page_outer_x, thickness=8):
    """A line of text on a page, parallel to the page's top edge; y is its height
    at the page's outer edge."""
    def at(x):
        return y + abs(x - page_outer_x) * PAGE_SLOPE
    return [(x0, at(x0)), (x1, at(x1)), (x1, at(x1) + thickness), (x0, at(x0) + thickness)]


def text_lines():
    shapes = []
    for i, y in enumerate(range(76, 180, 20)):
        # Hebrew lines end flush at the right; the last of a paragraph is short.
        shapes.append(("#7d8696", text_line(44 if i % 3 != 2 else 76, 114, y, 30)))
        shapes.append(("#7d8696", text_line(142 if i % 3 != 1 else 174, 212, y, 226)))
    return shapes


# Painted in order, each over the ones before: the cover, the pages, the spine,
# the text, a ribbon.
SHAPES = [
    ("#1f3f7a", [(16, 58), (128, 80), (240, 58), (240, 214), (128, 236), (16, 214)]),
    ("#fbf6e6", [(30, 48), (124, 68), (124, 220), (30, 200)]),
    ("#fbf6e6", [(132, 68), (226, 48), (226, 200), (132, 220)]),
    ("#c9c2ab", [(122, 68), (134, 68), (134, 222), (122, 222)]),
] + text_lines() + [
    ("#c8282d", [(170, 206), (186, 202), (186, 250), (178, 240), (170, 252)]),
]


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def svg():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
           f'viewBox="0 0 {GRID} {GRID}">']
    for colour, points in SHAPES:
        pts = " ".join(f"{x:g},{y:g}" for x, y in points)
        out.append(f'  <polygon fill="{colour}" points="{pts}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def crossings(points, y):
    """The x positions where the polygon's edges cross the row y."""
    xs = []
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if (y0 <= y < y1) or (y1 <= y < y0):
            xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return sorted(xs)


def render(size):
    """RGBA rows, each sample painted by the last shape that covers it."""
    per = SAMPLES * max(1, 256 // size)
    side = size * per
    scale = GRID / side
    # For each sample row, the colour index of each covered run.
    coverage = [[[0, 0, 0, 0] for _ in range(size)] for _ in range(size)]
    for sy in range(side):
        y = (sy + 0.5) * scale
        row = [None] * side
        for colour, points in SHAPES:
            xs = crossings(points, y)
            for a, b in zip(xs[0::2], xs[1::2]):
                first = max(0, int(a / scale + 0.5))
                last = min(side, int(b / scale + 0.5))
                for sx in range(first, last):
                    row[sx] = colour
        py = sy // per
        for sx, colour in enumerate(row):
            if colour is None:
                continue
            r, g, b = rgb(colour)
            cell = coverage[py][sx // per]
            cell[0] += r
            cell[1] += g
            cell[2] += b
            cell[3] += 1
    total = per * per
    rows = []
    for cells in coverage:
        row = bytearray()
        for r, g, b, n in cells:
            if n == 0:
                row += bytes(4)
            else:
                row += bytes((r // n, g // n, b // n, round(255 * n / total)))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/icons"
    os.makedirs(os.path.join(folder, "scalable"), exist_ok=True)
    with open(os.path.join(folder, "scalable", NAME + ".svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        sub = os.path.join(folder, f"{size}x{size}")
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, NAME + ".png"), "wb") as f:
            f.write(png(size, render(size)))


if __name__ == "__main__":
    main()
