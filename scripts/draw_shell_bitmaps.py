#!/usr/bin/env python3
"""Draws the main window's bitmaps from the pixel grids below and writes them as PNG:
the tool bar strip (bitmap 114: six 16 x 16 images side by side), the program
icon (icon 101, 32 x 32) and the index list's three 9 x 9 black-and-white icons
(bitmaps 201 closed group, 202 open group, 203 an entry). Run it again after
changing a grid:

    scripts/draw_shell_bitmaps.py resources/bitmaps
"""
import struct
import sys
import zlib

# One character per pixel; '.' is transparent.
PALETTE = {
    '.': (0, 0, 0, 0),
    'k': (32, 32, 40, 255),      # outline
    'b': (40, 90, 170, 255),     # blue
    'l': (120, 170, 230, 255),   # light blue
    'w': (255, 255, 255, 255),
    'p': (250, 246, 232, 255),   # paper
    'g': (150, 150, 150, 255),   # grey lines
    'r': (200, 40, 40, 255),     # red
    'y': (235, 190, 60, 255),    # gold
    'n': (120, 80, 40, 255),     # brown
    'c': (200, 230, 245, 255),   # glass
    '#': (0, 0, 0, 255),         # the index icons are black on white only
    '-': (255, 255, 255, 255),
}

PREVIOUS = [
    "................",
    "................",
    "......kk........",
    ".....kbk........",
    "....kblk........",
    "...kbllkkkkkkk..",
    "..kbllllllllbk..",
    ".kblllllllllbk..",
    ".kbbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "...kbbkkkkkkkk..",
    "....kbbk........",
    ".....kbk........",
    "......kk........",
    "................",
    "................",
]

CHOOSE = [
    "................",
    ".kkkkkkkkkkkkk..",
    ".kpppppppppppk..",
    ".kprpggggggppk..",
    ".kpppppppppppk..",
    ".kprpggggpgppk..",
    ".kpppppppppppk..",
    ".kprpgggggggpk..",
    ".kpppppppppppk..",
    ".kprpggggpppkk..",
    ".kpppppppppppk..",
    ".kprpgggggppbk..",
    ".kpppppppppbbk..",
    ".kkkkkkkkkkkkk..",
    "................",
    "................",
]

NEXT = [row[::-1] for row in PREVIOUS]

FONT = [
    "................",
    "................",
    "......kk........",
    ".....kbbk.......",
    ".....kbbk.......",
    "....kbkkbk......",
    "....kbkkbk......",
    "...kbk..kbk.....",
    "...kbbbbbbk.....",
    "..kbkkkkkkbk....",
    "..kbk....kbk.kk.",
    ".kbk......kbkbbk",
    ".kbk......kbkbbk",
    ".kkk......kkkkkk",
    "................",
    "................",
]

SEARCH = [
    "................",
    "....kkkkk.......",
    "...kcccclk......",
    "..kcwcccclk.....",
    ".kcwcccccclk....",
    ".kccccccccck....",
    ".kccccccccck....",
    ".kccccccccck....",
    "..kcccccclk.....",
    "...kccccck......",
    "....kkkkknk.....",
    "..........nnk...",
    "...........nnk..",
    "............nnk.",
    ".............kk.",
    "................",
]

SEARCH_AGAIN = [
    "................",
    "....kkkkk.......",
    "...kcccclk......",
    "..kcwcccclk.....",
    ".kcwcccccclk....",
    ".kccccccccck....",
    ".kccccccccck....",
    ".kccccccccck....",
    "..kcccccclk.....",
    "...kccccck.kk...",
    "....kkkkkkkyk...",
    "........kkyyykk.",
    "........kyyyyyk.",
    "........kkkykkk.",
    "..........kyk...",
    "..........kkk...",
]

# The index icons: a boxed plus, a boxed minus, a page with a folded corner.
CLOSED_GROUP = [
    "#########",
    "#-------#",
    "#---#---#",
    "#---#---#",
    "#-#####-#",
    "#---#---#",
    "#---#---#",
    "#-------#",
    "#########",
]

OPEN_GROUP = [
    "#########",
    "#-------#",
    "#-------#",
    "#-------#",
    "#-#####-#",
    "#-------#",
    "#-------#",
    "#-------#",
    "#########",
]

PAGE = [
    "-#####---",
    "-#---##--",
    "-#---#-#-",
    "-#---####",
    "-#-----#-",
    "-#-###-#-",
    "-#-----#-",
    "-#-###-#-",
    "-#######-",
]

INDEX_ICONS = [(201, "closed-group", CLOSED_GROUP), (202, "open-group", OPEN_GROUP),
               (203, "page", PAGE)]


def open_book_icon():
    """An open book with text lines on both pages and a red ribbon, 32 x 32."""
    grid = [["."] * 32 for _ in range(32)]

    def put(x, y, c):
        grid[y][x] = c

    for y in range(3, 24):
        for x in range(3, 29):
            put(x, y, "p")
    for x in range(4, 15):
        put(x, 2, "k")
    for x in range(17, 28):
        put(x, 2, "k")
    put(15, 3, "k"), put(16, 3, "k")
    for y in range(3, 24):
        put(2, y, "k"), put(29, y, "k")
    for y in range(4, 23):
        put(15, y, "g") if y % 2 else None
    lengths = [10, 8, 10, 7, 10, 9, 10, 6, 9, 10]
    for i, n in enumerate(lengths):
        y = 5 + 2 * i
        for x in range(4, 4 + n):
            put(x, y, "g")
        for x in range(17, 17 + lengths[-1 - i]):
            put(x, y, "g")
    for x in range(2, 30):
        put(x, 24, "k"), put(x, 27, "k")
    for y in (25, 26):
        put(2, y, "k"), put(29, y, "k")
        for x in range(3, 29):
            put(x, y, "n")
    for y in range(22, 30):
        put(20, y, "r")
    put(19, 30, "r"), put(21, 30, "r")
    return ["".join(row) for row in grid]


ICON = open_book_icon()


def check(grid, width, height, name):
    if len(grid) != height or any(len(row) != width for row in grid):
        raise SystemExit(f"{name}: every grid must be {width} x {height}")


def png(rows):
    """rows: list of lists of RGBA tuples."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *px) for px in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pixels(grid):
    return [[PALETTE[c] for c in row] for row in grid]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/bitmaps"
    images = [PREVIOUS, CHOOSE, NEXT, FONT, SEARCH, SEARCH_AGAIN]
    for i, grid in enumerate(images):
        check(grid, 16, 16, f"tool bar image {i}")
    strip = [sum((pixels(g)[y] for g in images), []) for y in range(16)]
    with open(f"{out}/2-114-toolbar.png", "wb") as f:
        f.write(png(strip))
    check(ICON, 32, 32, "icon")
    with open(f"{out}/3-101-icon.png", "wb") as f:
        f.write(png(pixels(ICON)))
    for number, name, grid in INDEX_ICONS:
        check(grid, 9, 9, name)
        with open(f"{out}/2-{number}-{name}.png", "wb") as f:
            f.write(png(pixels(grid)))


if __name__ == "__main__":
    main()
