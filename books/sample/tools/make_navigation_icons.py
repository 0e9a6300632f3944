#!/usr/bin/env python3
"""Writes the images of the sample book's on-screen navigation controls (the joystick and the
laser pointer dock) into its default style, in the manner of make_icons.py: 64 x 64 PNGs with a
white glyph on a transparent background, tinted by the images that show them.

Run from anywhere: python3 books/sample/tools/make_navigation_icons.py
"""
import math
import os

from make_icons import OUT, circle, minus, png, rect, ring, union, wedge


def triangle(a, b, c):
    """The inside of the triangle a b c (points (x, y), either winding)."""
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s = (side(a, b, x, y), side(b, c, x, y), side(c, a, x, y))
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)
    return inside


def capsule(x0, y0, x1, y1, r):
    """A bar of radius r with round ends from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return inside


def chevrons(cx, cy, distance, size):
    """Four small arrowheads pointing outwards, up, right, down and left of the centre."""
    shapes = []
    for k in range(4):
        a = math.pi / 2 * k
        ux, uy = math.cos(a), -math.sin(a)   # outwards (y down)
        vx, vy = -uy, ux                     # sideways
        tip = (cx + ux * (distance + size), cy + uy * (distance + size))
        left = (cx + ux * distance + vx * size, cy + uy * distance + vy * size)
        right = (cx + ux * distance - vx * size, cy + uy * distance - vy * size)
        shapes.append(triangle(tip, left, right))
    return union(*shapes)


def arrow_cross(cx, cy, reach, width, head):
    """A four-way arrow: two crossing bars with an arrowhead at each end."""
    bars = union(rect(cx - reach + head, cy - width / 2, cx + reach - head, cy + width / 2),
                 rect(cx - width / 2, cy - reach + head, cx + width / 2, cy + reach - head))
    heads = []
    for ux, uy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        base = (cx + ux * (reach - head), cy + uy * (reach - head))
        tip = (cx + ux * reach, cy + uy * reach)
        side = (-uy * head, ux * head)
        heads.append(triangle(tip, (base[0] + side[0], base[1] + side[1]), (base[0] - side[0], base[1] - side[1])))
    return union(bars, *heads)


ICONS = {
    # The joystick's base: a disc (tinted dark and see-through) ...
    "JoystickPad": circle(32, 32, 31.5),
    # ... its rim with an arrowhead on each side ...
    "JoystickRim": union(ring(32, 32, 31.5, 2.5), chevrons(32, 32, 19, 6)),
    # ... and the knob: a disc with a groove.
    "JoystickKnob": minus(circle(32, 32, 30), ring(32, 32, 20, 3)),
    # Rotate mode: a circular arrow, three quarters round, its head at the top.
    "Rotate": union(minus(ring(32, 32, 22, 7), wedge(32, 32, 45, 100)),
                    triangle((26, 3), (26, 26), (44, 14))),
    # Pan mode: a four-way arrow.
    "Pan": arrow_cross(32, 32, 27, 7, 11),
    # The laser pointer dock: a pen with a beam ending in a dot.
    "Laser": union(capsule(10, 54, 30, 34, 6), capsule(34, 30, 44, 20, 1.8), circle(49, 15, 7)),
    # The pointer itself: a dot in a ring.
    "LaserDot": union(circle(32, 32, 13), ring(32, 32, 30, 4)),
}


def main():
    for name, shape in ICONS.items():
        path = os.path.join(OUT, name + ".png")
        with open(path, "wb") as f:
            f.write(png(shape))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
