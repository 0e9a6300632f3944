#!/usr/bin/env python3
"""Writes ../resources/Models/Jupiter.gltf: one node "Jupiter" holding a UV sphere of radius 0.5
(mesh "JupiterSphere", 33 x 65 vertices) with one morph target, "Flattened" (named in the mesh's
extras.targetNames): the sphere squashed to 60 % of its height at the poles and widened to 110 %
at the equator, with the normals of that spheroid. The player offers the target as the mesh
"Models/Jupiter#Flattened".

One file, the buffer embedded as base64. Standard library only."""
import math, os

from gltf import Buffer, sphere_directions, sphere_triangles, write

RINGS, SEGMENTS = 32, 64          # latitude bands, longitude segments
RADIUS = 0.5
POLAR, EQUATORIAL = 0.6, 1.1      # the target's height and width, as parts of the sphere's
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Models", "Jupiter.gltf")


def normalize(v):
    length = math.sqrt(sum(c * c for c in v))
    return [c / length for c in v]


def flattened(dirs):
    """Displacements of positions and normals from the sphere to the spheroid."""
    scale = [EQUATORIAL, POLAR, EQUATORIAL]
    positions, normals = [], []
    for d in dirs:
        positions.append([RADIUS * d[n] * (scale[n] - 1) for n in range(3)])
        # The spheroid's normal: its gradient, x / a^2, y / b^2, z / a^2 at the scaled point.
        normal = normalize([d[n] * scale[n] / (scale[n] * scale[n]) for n in range(3)])
        normals.append([normal[n] - d[n] for n in range(3)])
    return positions, normals


def main():
    dirs = sphere_directions(RINGS, SEGMENTS)
    uvs = [[j / SEGMENTS, i / RINGS] for i in range(RINGS + 1) for j in range(SEGMENTS + 1)]
    moved, turned = flattened(dirs)
    buf = Buffer()
    position = buf.vec([[c * RADIUS for c in d] for d in dirs], "VEC3", bounds=True)
    normal = buf.vec(dirs, "VEC3")
    uv = buf.vec(uvs, "VEC2")
    indices = buf.indices(sphere_triangles(dirs, RINGS, SEGMENTS))
    target = {"POSITION": buf.vec(moved, "VEC3", bounds=True), "NORMAL": buf.vec(turned, "VEC3")}
    gltf = {
        "asset": {"version": "2.0", "generator": "tomo books/sample/tools/make_jupiter.py"},
        "scene": 0,
        "scenes": [{"name": "Jupiter", "nodes": [0]}],
        "nodes": [{"name": "Jupiter", "mesh": 0}],
        "meshes": [{
            "name": "JupiterSphere",
            "primitives": [{"attributes": {"POSITION": position, "NORMAL": normal, "TEXCOORD_0": uv},
                            "indices": indices, "material": 0, "targets": [target]}],
            "weights": [0.0],
            "extras": {"targetNames": ["Flattened"]},
        }],
        "materials": [{"name": "Jupiter", "pbrMetallicRoughness": {
            "baseColorFactor": [0.83, 0.68, 0.5, 1.0], "metallicFactor": 0.0, "roughnessFactor": 0.8}}],
    }
    write(OUT, gltf, buf)


if __name__ == "__main__":
    main()
