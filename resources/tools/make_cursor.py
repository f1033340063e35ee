#!/usr/bin/env python3
"""Draws the editor's text cursor (resource 702): python3 resources/tools/make_cursor.py

A black I-beam with a white outline, so it shows on dark and light text alike,
and a small arrow beside it that points left, the way Uyghur is written.
Writes resources/editor_cursor.cur, a 32 x 32 monochrome cursor.
"""
import os
import struct

SIZE = 32
HOTSPOT = (15, 16)

def draw():
    grid = [[" "] * SIZE for _ in range(SIZE)]

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            grid[y][x] = c

    # Black shape: a two-pixel stem with serifs at both ends.
    black = set()
    for y in range(5, 27):
        black.add((15, y))
        black.add((16, y))
    for x in range(11, 21):
        black.add((x, 4))
        black.add((x, 27))
    # The arrow beside the top serif, pointing left.
    for x in range(2, 9):
        black.add((x, 10))
    for d in range(1, 4):
        black.add((2 + d, 10 - d))
        black.add((2 + d, 10 + d))
    # White outline: every transparent neighbour of a black pixel.
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in black:
                    put(x + dx, y + dy, ".")
    for (x, y) in black:
        put(x, y, "#")
    return ["".join(row) for row in grid]


def cursor_bytes(rows):
    row_bytes = SIZE // 8
    xor_mask = bytearray()
    and_mask = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        xor_bits = and_bits = 0
        for x, c in enumerate(row):
            bit = 1 << (SIZE - 1 - x)
            if c == " ":
                and_bits |= bit
            elif c == ".":
                xor_bits |= bit
        xor_mask += xor_bits.to_bytes(row_bytes, "big")
        and_mask += and_bits.to_bytes(row_bytes, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor_mask) + len(and_mask), 0, 0, 2, 2)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + bytes(xor_mask) + bytes(and_mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOTSPOT[0], HOTSPOT[1], len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(here, "editor_cursor.cur"), "wb") as out:
        out.write(cursor_bytes(draw()))
