#!/usr/bin/env python3
"""Writes the clips of the seasons model, ../resources/Animations/Seasons/*.anim.json:

  Spring, Summer, Autumn, Winter  the Earth ("SeasonsEarth") a quarter orbit each around the lamp
                                  at the model's centre, counter-clockwise seen from above,
                                  starting on +X; 1.5 s at 25 frames a second. Summer loops,
                                  Autumn goes back and forth, the others play once.
  SummerVarekAux1                 the Moon ("SeasonsEarth/SeasonsMoon") once around the Earth
                                  (in the Earth's own space), looping, as long as a season
  ClockTurn                       the clock's hand ("Hand") a full turn clockwise in 6 s

The orbits are polylines of straight keys (12 per quarter, 24 per Moon turn): the player joins
keys without tangents by straight lines. Standard library only."""
import json, math, os, re

SEASON_LENGTH, FRAME_RATE = 1.5, 25
ORBIT_RADIUS, MOON_RADIUS = 1.5, 1.0
QUARTER_KEYS, MOON_KEYS = 12, 24
SEASONS = [("Spring", "Once"), ("Summer", "Loop"), ("Autumn", "PingPong"), ("Winter", "Once")]
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Animations", "Seasons")


def circle_curves(path, radius, start_angle, sweep, keys, length):
    """localPosition.x and .z curves going `sweep` radians around the origin from `start_angle`."""
    xs, zs = [], []
    for i in range(keys + 1):
        t = length * i / keys
        a = start_angle + sweep * i / keys
        xs.append([round(t, 6), round(radius * math.cos(a), 6)])
        zs.append([round(t, 6), round(radius * math.sin(a), 6)])
    return [{"path": path, "type": "Transform", "property": "localPosition.x", "keys": xs},
            {"path": path, "type": "Transform", "property": "localPosition.z", "keys": zs}]


def clip(wrap, length, curves):
    return {"frameRate": FRAME_RATE, "wrapMode": wrap, "length": length, "curves": curves}


def write(name, data):
    """Indented JSON with each key on one line."""
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s+(-?[\d.e-]+),\s+(-?[\d.e-]+)\s+\]", r"[\1, \2]", text)
    with open(os.path.join(OUT, name + ".anim.json"), "w") as f:
        f.write(text + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    quarter = math.pi / 2
    for index, (name, wrap) in enumerate(SEASONS):
        curves = circle_curves("SeasonsEarth", ORBIT_RADIUS, index * quarter, quarter, QUARTER_KEYS, SEASON_LENGTH)
        write(name, clip(wrap, SEASON_LENGTH, curves))
    moon = circle_curves("SeasonsEarth/SeasonsMoon", MOON_RADIUS, 0, 2 * math.pi, MOON_KEYS, SEASON_LENGTH)
    write("SummerVarekAux1", clip("Loop", SEASON_LENGTH, moon))
    hand = [{"path": "Hand", "type": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [6, -360]]}]
    write("ClockTurn", clip("Once", 6, hand))


if __name__ == "__main__":
    main()
