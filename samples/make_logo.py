#!/usr/bin/env python3
"""Writes samples/logo.bmp: a 432 x 96 one-bit logo to try the tool with.

A frame, a round emblem and the word LOGO in block letters; black dots on
white, the way the printer prints them. Run it again to remake the file.
"""
import os
import struct

WIDTH, HEIGHT = 432, 96

# 5 x 7 block letters, one string a row, '#' for a dot.
LETTERS = {
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
}


def draw():
    dots = [[False] * WIDTH for _ in range(HEIGHT)]
    for x in range(WIDTH):  # frame, two dots thick
        for y in (0, 1, HEIGHT - 2, HEIGHT - 1):
            dots[y][x] = True
    for y in range(HEIGHT):
        for x in (0, 1, WIDTH - 2, WIDTH - 1):
            dots[y][x] = True
    cx, cy = 60, 48  # emblem: a ring with a filled centre
    for y in range(HEIGHT):
        for x in range(WIDTH):
            r2 = (x - cx) ** 2 + (y - cy) ** 2
            if 30 ** 2 <= r2 <= 36 ** 2 or r2 <= 14 ** 2:
                dots[y][x] = True
    scale, left, top = 8, 120, 20  # the word, each letter dot 8 x 8 pixels
    for i, letter in enumerate("LOGO"):
        for row, line in enumerate(LETTERS[letter]):
            for col, mark in enumerate(line):
                if mark == "#":
                    for y in range(top + row * scale, top + (row + 1) * scale):
                        for x in range(left + (i * 6 + col) * scale, left + (i * 6 + col + 1) * scale):
                            dots[y][x] = True
    return dots


def write_bmp(path, dots):
    row_bytes = (WIDTH + 31) // 32 * 4
    palette = struct.pack("<BBBBBBBB", 255, 255, 255, 0, 0, 0, 0, 0)  # index 0 white, 1 black
    pixels = bytearray()
    for y in reversed(range(HEIGHT)):  # bottom row first
        row = bytearray(row_bytes)
        for x in range(WIDTH):
            if dots[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        pixels += row
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(pixels), 3780, 3780, 2, 2)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixels)


if __name__ == "__main__":
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo.bmp"), draw())
