#!/usr/bin/env python3
"""Writes the Earth's pictures:

  ../resources/Models/EarthMap.png       a 256 x 128 equirectangular map (north at the top) that
                                         the Earth model's ocean material carries: white seas,
                                         so that the material's colour shows through, and the
                                         continents in tints that the same colour turns green
                                         and ochre
  ../resources/Style-Default/EarthIcon.png  a 128 x 128 picture of the Earth seen from space, for
                                         the Earth's information window

The continents are rough ellipses in longitude and latitude: enough for a pupil to recognise the
planet and to see it turn. Standard library only. Run from anywhere:
python3 books/sample/tools/make_earth_map.py"""
import math, os

from make_sunspots import png

HERE = os.path.dirname(os.path.abspath(__file__))
MAP = os.path.join(HERE, "..", "resources", "Models", "EarthMap.png")
ICON = os.path.join(HERE, "..", "resources", "Style-Default", "EarthIcon.png")
W, H, ICON_SIZE = 256, 128, 128
OCEAN = (0.08, 0.42, 0.52)  # the model's ocean colour, which multiplies the map
GREEN, OCHRE, ICE = (1.0, 1.0, 0.3), (1.0, 0.75, 0.2), (1.0, 1.0, 1.0)

# centre longitude, centre latitude, half width, half height (degrees), tint
LAND = [
    (-100, 48, 30, 16, GREEN), (-85, 28, 14, 10, GREEN), (-42, 72, 11, 8, ICE),
    (-60, -12, 14, 22, GREEN), (-68, -38, 7, 14, GREEN),
    (15, 50, 18, 9, GREEN), (18, 12, 20, 16, OCHRE), (26, -12, 13, 20, GREEN),
    (90, 50, 48, 16, GREEN), (60, 28, 16, 9, OCHRE), (78, 18, 8, 10, GREEN), (105, 25, 14, 10, GREEN),
    (135, -25, 17, 10, OCHRE),
]


def tint(lon, lat):
    """The map's colour at a point, 0..1 per channel."""
    if lat < -70:
        return ICE
    for clon, clat, rlon, rlat, colour in LAND:
        if ((lon - clon) / rlon) ** 2 + ((lat - clat) / rlat) ** 2 <= 1:
            return colour
    return (1.0, 1.0, 1.0)


def rgba(c, a=1.0):
    return bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (*c, a))


def map_rows():
    return [b"".join(rgba(tint((x + 0.5) / W * 360 - 180, 90 - (y + 0.5) / H * 180)) for x in range(W))
            for y in range(H)]


def icon_rows():
    """The sphere from the front, lit from the upper left, on a clear background."""
    rows, light = [], (-0.5, 0.5, 0.7)
    norm = math.sqrt(sum(v * v for v in light))
    light = [v / norm for v in light]
    for y in range(ICON_SIZE):
        row = b""
        for x in range(ICON_SIZE):
            u, v = (x + 0.5) / ICON_SIZE * 2 - 1, 1 - (y + 0.5) / ICON_SIZE * 2
            r2 = u * u + v * v
            if r2 > 1:
                row += bytes(4)
                continue
            z = math.sqrt(1 - r2)
            lat, lon = math.degrees(math.asin(v)), math.degrees(math.atan2(u, z)) - 20
            shade = 0.35 + 0.65 * max(0.0, u * light[0] + v * light[1] + z * light[2])
            colour = [t * o * shade for t, o in zip(tint(lon, lat), OCEAN)]
            edge = min(1.0, (1 - math.sqrt(r2)) * ICON_SIZE / 2)  # a smooth rim
            row += rgba([min(1.0, c * 1.6) for c in colour], edge)
        rows.append(row)
    return rows


def main():
    with open(MAP, "wb") as f:
        f.write(png(W, H, map_rows()))
    with open(ICON, "wb") as f:
        f.write(png(ICON_SIZE, ICON_SIZE, icon_rows()))


if __name__ == "__main__":
    main()
