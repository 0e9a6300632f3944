#!/usr/bin/env python3
"""Writes ../resources/Models/MapPiece.gltf: the flat piece of which the globe lesson's map is made,
laid out as the built-in plane (10 x 10 in XZ, facing up, texture coordinates running the same
way) but cut into a finer grid, so that bent round the globe its edges and its outline stay
smooth: 36 cells a side put a vertex every 5 degrees of longitude on a piece a half-world wide.

Standard library only. Run from anywhere: python3 books/sample/tools/make_map_piece.py"""
import os

from gltf import Buffer, facing, write

CELLS = 36
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Models", "MapPiece.gltf")


def main():
    pos, nrm, uv = [], [], []
    for r in range(CELLS + 1):
        for c in range(CELLS + 1):
            s, t = c / CELLS, r / CELLS
            # glTF's X is mirrored on reading: this is the built-in plane's (5 - 10 s, 0, 5 - 10 t).
            pos.append([s * 10 - 5, 0.0, 5 - t * 10])
            nrm.append([0.0, 1.0, 0.0])
            uv.append([s, 1 - t])
    tris = []
    for r in range(CELLS):
        for c in range(CELLS):
            i = r * (CELLS + 1) + c
            for tri in ((i, i + 1, i + CELLS + 2), (i, i + CELLS + 2, i + CELLS + 1)):
                tris += facing(tri, pos, [0, 1, 0])
    buf = Buffer()
    attributes = {"POSITION": buf.vec(pos, "VEC3", bounds=True), "NORMAL": buf.vec(nrm, "VEC3", bounds=True),
                  "TEXCOORD_0": buf.vec(uv, "VEC2")}
    gltf = {
        "asset": {"version": "2.0", "generator": "tomo books/sample/tools/make_map_piece.py"},
        "scene": 0,
        "scenes": [{"name": "MapPiece", "nodes": [0]}],
        "nodes": [{"name": "MapPiece", "mesh": 0}],
        "meshes": [{"name": "MapPiece", "primitives": [{"attributes": attributes, "indices": buf.indices(tris)}]}],
    }
    write(OUT, gltf, buf)


if __name__ == "__main__":
    main()
