#!/usr/bin/env python3
"""Writes the object-menu icons of the sample book's default style.

Each icon is a 64 x 64 PNG with a white glyph on a transparent background; the images that show
them tint them. Run from anywhere: python3 books/sample/tools/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 4  # per axis, for smooth edges
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Style-Default")


# --- shapes: each takes a point (x, y) in [0, 64) with y down and says whether it is inside.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    inner = r - width
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def frame(x0, y0, x1, y1, width):
    outer = rect(x0, y0, x1, y1)
    inner = rect(x0 + width, y0 + width, x1 - width, y1 - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def wedge(cx, cy, start_deg, end_deg):
    """The angular sector from start to end (degrees, counter-clockwise from +x, y up)."""
    def inside(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start_deg <= a <= end_deg
    return inside


def checker(x0, y0, x1, y1, cell):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        return (int((x - x0) // cell) + int((y - y0) // cell)) % 2 == 0
    return inside


def eye(cx, cy, half_width, half_height):
    """A lens shape: the overlap of two large circles."""
    r = (half_width ** 2 + half_height ** 2) / (2 * half_height)
    top = circle(cx, cy + r - half_height, r)
    bottom = circle(cx, cy - r + half_height, r)
    return lambda x, y: top(x, y) and bottom(x, y)


def bars(count):
    """`count` vertical bars of rising height, for the numbered view icons."""
    shapes = []
    width = 10
    gap = 6
    total = count * width + (count - 1) * gap
    left = (SIZE - total) / 2
    for i in range(count):
        x0 = left + i * (width + gap)
        top = 40 - i * 10
        shapes.append(rounded_rect(x0, top, x0 + width, 54, 2))
    return union(*shapes)


ICONS = {
    # Transparency: half of a square solid, half a checker.
    "Alpha": union(frame(8, 8, 56, 56, 4), rect(8, 8, 32, 56), checker(32, 8, 56, 56, 8)),
    # Cut view: a disc with a quarter taken out.
    "Cutted": minus(circle(32, 32, 24), wedge(32, 32, 0, 90)),
    # The transparent look: a solid outline with a see-through inside.
    "ObjectCutted": union(ring(32, 32, 24, 4), checker(14, 14, 50, 50, 6)),
    # The opaque look: a solid disc.
    "IconObject": circle(32, 32, 24),
    # Change of view: an eye.
    "ChangeView": minus(eye(32, 32, 28, 16), minus(circle(32, 32, 11), circle(32, 32, 5))),
    "ShowView1": bars(1),
    "ShowView2": bars(2),
    "ShowView3": bars(3),
    # More options: three dots.
    "More": union(circle(14, 32, 6), circle(32, 32, 6), circle(50, 32, 6)),
    # The object menu: three lines.
    "MenuIcon": union(rounded_rect(10, 14, 54, 21, 3), rounded_rect(10, 29, 54, 36, 3), rounded_rect(10, 44, 54, 51, 3)),
    # A button's background: a filled rounded square.
    "MenuButtonBackground": rounded_rect(0, 0, 63.99, 63.99, 12),
}


def coverage(shape, px, py):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                hits += 1
    return round(255 * hits / (SAMPLES * SAMPLES))


def png(shape):
    rows = bytearray()
    for py in range(SIZE):
        rows.append(0)  # no filter
        for px in range(SIZE):
            rows += bytes((255, 255, 255, coverage(shape, px, py)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in ICONS.items():
        path = os.path.join(OUT, name + ".png")
        with open(path, "wb") as f:
            f.write(png(shape))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
