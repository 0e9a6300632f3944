#!/usr/bin/env python3
"""Writes the large map of the solar system that the image viewer opens from the step text.

A 2048 x 1024 RGB PNG: a starry background, the Sun at the left edge, each planet's orbit as an
arc round it with the planet on it, and a grid every 128 pixels so that zoom and scroll show.
Run from anywhere: python3 books/sample/tools/make_solar_map.py
"""
import math
import os
import random
import struct
import zlib

W, H = 2048, 1024
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images", "SolarMap.png")

SUN = (-200, H / 2, 330)  # centre x, y and radius, partly off the left edge
# name: orbit radius from the Sun's centre, planet radius, colour
PLANETS = [
    (260, 14, (170, 160, 150)), (420, 22, (230, 200, 140)), (600, 24, (70, 130, 220)),
    (780, 18, (200, 90, 60)), (1080, 60, (210, 170, 130)), (1420, 52, (225, 205, 150)),
    (1760, 36, (150, 210, 225)), (2060, 34, (80, 110, 220)),
]
ANGLES = [0.0, 0.35, -0.3, 0.5, -0.2, 0.25, -0.1, 0.05]


def main():
    rnd = random.Random(7)
    px = bytearray()
    for y in range(H):
        for x in range(W):
            px += bytes((8, 10, 24))

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            i = (y * W + x) * 3
            px[i:i + 3] = bytes(c)

    for _ in range(3000):
        b = rnd.randint(120, 255)
        put(rnd.randrange(W), rnd.randrange(H), (b, b, b))
    for x in range(0, W, 128):
        for y in range(H):
            put(x, y, (30, 40, 70))
    for y in range(0, H, 128):
        for x in range(W):
            put(x, y, (30, 40, 70))
    sx, sy, sr = SUN
    for (orbit, radius, colour), angle in zip(PLANETS, ANGLES):
        steps = int(orbit * 8)
        for k in range(steps):
            a = -math.pi / 2 + math.pi * k / steps
            put(int(sx + orbit * math.cos(a)), int(sy + orbit * math.sin(a)), (90, 100, 130))
        cx, cy = sx + orbit * math.cos(angle), sy + orbit * math.sin(angle)
        disc(put, cx, cy, radius, colour)
    disc(put, sx, sy, sr, (255, 200, 60))
    rows = bytearray()
    for y in range(H):
        rows.append(0)
        rows += px[y * W * 3:(y + 1) * W * 3]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)  # 8 bits, RGB
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(OUT, "wb") as f:
        f.write(data)


def disc(put, cx, cy, r, colour):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                shade = 0.55 + 0.45 * (1 - d / r)
                put(x, y, tuple(int(c * shade) for c in colour))


if __name__ == "__main__":
    main()
