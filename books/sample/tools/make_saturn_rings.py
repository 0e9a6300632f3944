#!/usr/bin/env python3
"""Writes ../resources/Models/SaturnRings.gltf: Saturn's ring system as one flat annulus in the XZ
plane, seen from above and from below (each face has its own vertices and normal, so that a
one-sided renderer shows both). Its inner and outer radii are in units of the planet's diameter
of 1, the size of the built-in sphere, so that a child of the planet at scale 1 fits it.

Standard library only. Run from anywhere: python3 books/sample/tools/make_saturn_rings.py"""
import math, os

from gltf import Buffer, facing, write

SEGMENTS = 96                 # around the ring: smooth at every distance the lesson reaches
INNER, OUTER = 0.62, 1.15     # radii, the planet's radius being 0.5
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Models", "SaturnRings.gltf")


def annulus(up):
    """Positions, normals, texture coordinates (u around, v from inside out) and triangles of
    one face, wound to face `up`."""
    pos, nrm, uv, tris = [], [], [], []
    for k in range(SEGMENTS + 1):
        a = 2 * math.pi * k / SEGMENTS
        for r, v in ((INNER, 0.0), (OUTER, 1.0)):
            pos.append([r * math.cos(a), 0.0, r * math.sin(a)])
            nrm.append([0.0, up, 0.0])
            uv.append([k / SEGMENTS, v])
    for k in range(SEGMENTS):
        i0, o0, i1, o1 = 2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 3
        tris += [facing((i0, o0, o1), pos, [0, up, 0]), facing((i0, o1, i1), pos, [0, up, 0])]
    return pos, nrm, uv, tris


def main():
    top, bottom = annulus(1.0), annulus(-1.0)
    n = len(top[0])
    pos, nrm, uv = top[0] + bottom[0], top[1] + bottom[1], top[2] + bottom[2]
    tris = [k for t in top[3] for k in t] + [k + n for t in bottom[3] for k in t]
    buf = Buffer()
    attributes = {"POSITION": buf.vec(pos, "VEC3", bounds=True), "NORMAL": buf.vec(nrm, "VEC3", bounds=True),
                  "TEXCOORD_0": buf.vec(uv, "VEC2")}
    gltf = {
        "asset": {"version": "2.0", "generator": "tomo books/sample/tools/make_saturn_rings.py"},
        "scene": 0,
        "scenes": [{"name": "SaturnRings", "nodes": [0]}],
        "nodes": [{"name": "SaturnRings", "mesh": 0}],
        "meshes": [{"name": "SaturnRings", "primitives": [{"attributes": attributes, "indices": buf.indices(tris), "material": 0}]}],
        "materials": [{"name": "Rings", "pbrMetallicRoughness": {"baseColorFactor": [0.85, 0.78, 0.6, 0.7],
                                                                 "metallicFactor": 0.0, "roughnessFactor": 1.0},
                       "alphaMode": "BLEND"}],
    }
    write(OUT, gltf, buf)


if __name__ == "__main__":
    main()
