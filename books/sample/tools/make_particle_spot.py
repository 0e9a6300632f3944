#!/usr/bin/env python3
"""Writes ../resources/Images/ParticleSpot.png: a 32 x 32 white spot whose alpha falls off softly
from the centre, so that particles drawn with it read as puffs rather than squares.
Standard library only. Run from anywhere: python3 books/sample/tools/make_particle_spot.py"""
import math, os

from make_sunspots import png

SIZE = 32
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images", "ParticleSpot.png")


def main():
    rows = []
    for y in range(SIZE):
        row = b""
        for x in range(SIZE):
            d = math.hypot((x + 0.5) / SIZE * 2 - 1, (y + 0.5) / SIZE * 2 - 1)
            a = max(0.0, 1 - d) ** 2
            row += bytes((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    with open(OUT, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
