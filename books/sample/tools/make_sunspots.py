#!/usr/bin/env python3
"""Writes the Sun's surface texture of the sample lesson's "sun-surface" step.

A 128 x 64 PNG wrapped round the Sun's sphere: a warm granulated surface with a few dark spots
near its equator. Run from anywhere: python3 books/sample/tools/make_sunspots.py
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 128, 64
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images", "SunSpots.png")
# Spots: centre (u, v) in texture pixels and radius.
SPOTS = [(20, 28, 4.5), (27, 34, 2.5), (70, 36, 5.5), (78, 30, 3), (105, 26, 3.5)]


def granule(x, y):
    """A smooth repeating ripple standing for the surface's granulation, 0..1."""
    a = math.sin(x * 0.9) * math.sin(y * 1.1) + math.sin((x + y) * 0.45) * 0.6 + math.sin((x - 2 * y) * 0.3) * 0.4
    return 0.5 + a / 4


def pixel(x, y):
    g = granule(x, y)
    r, gr, b = 255, 150 + 70 * g, 30 + 40 * g
    for sx, sy, sr in SPOTS:
        d = math.dist((x, y), (sx, sy))
        if d < sr:
            dark = 0.25 if d < sr * 0.6 else 0.6
            r, gr, b = r * dark, gr * dark, b * dark
    return bytes((int(r), int(gr), int(b), 255))


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows = [b"".join(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT)]
    with open(OUT, "wb") as f:
        f.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
