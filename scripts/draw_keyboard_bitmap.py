#!/usr/bin/env python3
"""Draws the search dialog's keyboard (bitmap 119) and writes it as a 1-bit PNG:
154 x 95 pixels, three rows of nine keys 17 x 25 pixels and a space bar below,
each key framed and showing its Hebrew letter. Keys run from right to left and
from the top row down in the order of KEY_ORDER, the same order the dialog's
hit test uses. Run it again after changing a glyph:

    scripts/draw_keyboard_bitmap.py resources/bitmaps
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 154, 95
KEY_W, KEY_H = 17, 25
COLUMNS, ROWS = 9, 3
SPACE_TOP, SPACE_LEFT, SPACE_RIGHT = 75, 34, 118   # the space bar, right edge included

# The letters of keys 1 to 27 as BookCode letters ('a' is alef): the alphabet,
# each final form after its regular form.
KEY_ORDER = "abcdefghijlkmonqprsutwvxyz{"

# Glyphs, 7 pixels wide. A body of 8 rows stands on the baseline; rows above
# it follow "up" (lamed's ascender, then "body"), rows below it follow "down".
GLYPHS = {
    'a': ["#....#.", ".#...#.", ".##..#.", "..##.#.", "...##..", "..#.##.", ".#...#.", "##....#"],
    'b': ["######.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#.", "#######"],
    'c': ["..###..", "....#..", "....#..", "....#..", "....#..", "...##..", "..#.#..", ".#..##."],
    'd': ["#######", ".....#.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#."],
    'e': ["#######", "......#", "......#", ".#....#", ".#....#", ".#....#", ".#....#", ".#....#"],
    'f': ["..###..", "....#..", "....#..", "....#..", "....#..", "....#..", "....#..", "....#.."],
    'g': [".#####.", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#..."],
    'h': ["#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#"],
    'i': ["#..###.", "#.#...#", "#.#...#", "#..#..#", "#.....#", "#.....#", "#.....#", ".#####."],
    'j': ["..###..", "....#..", "....#..", "...#...", ".......", ".......", ".......", "......."],
    'k': ["######.", "......#", "......#", "......#", "......#", "......#", "......#", "......#",
          "down", "......#", "......#", "......#"],
    'l': ["######.", "......#", "......#", "......#", "......#", "......#", "......#", "######."],
    'm': ["up", "#......", "#......", "#......",
          "body", "#######", "......#", "......#", "......#", ".....#.", "....#..", "...#...", "..#...."],
    'n': ["#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"],
    'o': ["#..###.", ".##...#", ".#....#", ".#....#", ".#....#", ".#....#", ".#....#", ".#.####"],
    'p': ["..###..", "....#..", "....#..", "....#..", "....#..", "....#..", "....#..", "....#..",
          "down", "....#..", "....#..", "....#.."],
    'q': ["..###..", "....#..", "....#..", "....#..", "....#..", "....#..", "....#..", ".####.."],
    'r': ["######.", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."],
    's': ["#.....#", "#.....#", ".#....#", ".#....#", "..#..#.", "...##..", "..##...", "###...."],
    't': ["######.", "#.....#", "#.##..#", "......#", "......#", "......#", "......#", "......#",
          "down", "......#", "......#", "......#"],
    'u': ["######.", "......#", ".###..#", ".#....#", ".#....#", "......#", "......#", "#######"],
    'v': ["#....#.", ".#...#.", "..#..#.", "...###.", ".....#.", ".....#.", ".....#.", ".....#.",
          "down", ".....#.", ".....#.", ".....#."],
    'w': ["#....#.", ".#...#.", "..#..#.", "...##..", "....#..", ".....#.", "......#", "#######"],
    'x': ["#######", "......#", "......#", ".#....#", ".#....#", ".#...#.", ".#.....", ".#.....",
          "down", ".#.....", ".#.....", ".#....."],
    'y': ["#####..", ".....#.", "......#", "......#", "......#", "......#", "......#", "......#"],
    'z': ["#..#..#", "#..#..#", "#..#..#", "#..#..#", "#...#.#", "#.....#", "##...#.", ".####.."],
    '{': ["######.", ".#....#", ".#....#", ".#....#", ".#....#", ".#....#", ".#....#", "##....#"],
}

BODY_TOP = 8      # first body row inside a key
GLYPH_LEFT = 5    # first glyph column inside a key


def split(glyph):
    """(rows above the body, body rows, rows below it)."""
    parts = {"up": [], "body": [], "down": []}
    part = parts["body"]
    for row in glyph:
        if row in parts:
            part = parts[row]
        else:
            part.append(row)
    return parts["up"], parts["body"], parts["down"]


def draw():
    ink = [[False] * WIDTH for _ in range(HEIGHT)]

    def frame(left, top, right, bottom):
        for x in range(left, right + 1):
            ink[top][x] = ink[bottom][x] = True
        for y in range(top, bottom + 1):
            ink[y][left] = ink[y][right] = True

    for k, letter in enumerate(KEY_ORDER, start=1):
        row = (k - 1) // COLUMNS
        column = COLUMNS - 1 - (k - 1) % COLUMNS
        x0, y0 = column * KEY_W, row * KEY_H
        frame(x0 + 1, y0 + 1, x0 + KEY_W - 2, y0 + KEY_H - 2)
        up, body, down = split(GLYPHS[letter])
        assert len(body) == 8 and all(len(r) == 7 for r in up + body + down), letter
        rows = up + body + down
        top = y0 + BODY_TOP - len(up)
        for dy, line in enumerate(rows):
            for dx, c in enumerate(line):
                if c == '#':
                    ink[top + dy][x0 + GLYPH_LEFT + dx] = True

    # The space bar, with a bracket that marks it as the space.
    frame(SPACE_LEFT + 1, SPACE_TOP + 1, SPACE_RIGHT - 1, HEIGHT - 2)
    mid = SPACE_TOP + 12
    for x in range(SPACE_LEFT + 30, SPACE_RIGHT - 29):
        ink[mid][x] = True
    for y in range(mid - 3, mid + 1):
        ink[y][SPACE_LEFT + 30] = ink[y][SPACE_RIGHT - 30] = True
    return ink


def png(ink):
    raw = b""
    for line in ink:
        bits = [0 if on else 1 for on in line]  # 1-bit grey: 0 black, 1 white
        bits += [1] * (-len(bits) % 8)
        packed = bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
        raw += b"\x00" + packed

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 1, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/bitmaps"
    with open(os.path.join(folder, "2-119-keyboard.png"), "wb") as out:
        out.write(png(draw()))


if __name__ == "__main__":
    main()
