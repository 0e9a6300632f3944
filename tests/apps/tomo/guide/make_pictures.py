#!/usr/bin/env python3
"""Writes the guide example's two pictures: the lesson card's icon (a white square outline on a
transparent background, 64 x 64) and the step text's picture (a blue square with a lighter face,
64 x 64). Run from anywhere: python3 tests/apps/tomo/guide/make_pictures.py
"""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "book", "resources")


def png(path, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(64)) for y in range(64))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", 64, 64, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


def icon(x, y):
    inside = 12 <= x <= 51 and 12 <= y <= 51
    edge = inside and not (18 <= x <= 45 and 18 <= y <= 45)
    return (255, 255, 255, 255) if edge else (0, 0, 0, 0)


def picture(x, y):
    if 16 <= x <= 47 and 16 <= y <= 47:
        return (120, 170, 240, 255)
    return (58, 123, 213, 255)


png(os.path.join(HERE, "MainIcons", "Shapes.png"), icon)
png(os.path.join(HERE, "Images", "Shapes.png"), picture)
