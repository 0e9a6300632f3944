#!/usr/bin/env python3
"""Writes ../resources/Models/Jupiter.gltf: one node "Jupiter" holding a UV sphere of radius 0.5
(mesh "JupiterSphere", 33 x 65 vertices) with one morph target, "Flattened" (named in the mesh's
extras.targetNames): the sphere squashed to 60 % of its height at the poles and widened to 110 %
at the equator, with the normals of that spheroid. The player offers the target as the mesh
"Models/Jupiter#Flattened".

One file, the buffer embedded as base64. Standard library only."""
import base64, json, math, os, struct

RINGS, SEGMENTS = 32, 64          # latitude bands, longitude segments
RADIUS = 0.5
POLAR, EQUATORIAL = 0.6, 1.1      # the target's height and width, as parts of the sphere's
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Models", "Jupiter.gltf")


def normalize(v):
    length = math.sqrt(sum(c * c for c in v))
    return [c / length for c in v]


def sphere_directions():
    """Unit directions, one per vertex of a (RINGS + 1) x (SEGMENTS + 1) grid, north pole first."""
    out = []
    for i in range(RINGS + 1):
        theta = math.pi * i / RINGS
        for j in range(SEGMENTS + 1):
            phi = 2 * math.pi * j / SEGMENTS
            out.append([math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi)])
    return out


def facing(tri, dirs):
    """The triangle wound counter-clockwise seen from outside (glTF's front)."""
    a, b, c = (dirs[k] for k in tri)
    ab = [b[n] - a[n] for n in range(3)]
    ac = [c[n] - a[n] for n in range(3)]
    normal = [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]
    centre = [a[n] + b[n] + c[n] for n in range(3)]
    return tri if sum(normal[n] * centre[n] for n in range(3)) >= 0 else (tri[0], tri[2], tri[1])


def sphere_triangles(dirs):
    """Two triangles per grid cell (one at the poles), facing out."""
    out = []
    for i in range(RINGS):
        for j in range(SEGMENTS):
            a, b = i * (SEGMENTS + 1) + j, i * (SEGMENTS + 1) + j + 1
            c, d = a + SEGMENTS + 1, b + SEGMENTS + 1
            cell = ([] if i == 0 else [(a, b, d)]) + ([] if i == RINGS - 1 else [(a, d, c)])
            out += [k for t in cell for k in facing(t, dirs)]
    return out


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


class Buffer:
    """One embedded buffer: views and accessors appended in order, each view 4-byte aligned."""

    def __init__(self):
        self.data, self.views, self.accessors = b"", [], []

    def add(self, raw, count, kind, component, extra=None):
        self.data += b"\0" * (-len(self.data) % 4)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(raw)})
        self.data += raw
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        accessor.update(extra or {})
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def vec(self, rows, kind, bounds=False):
        raw = b"".join(struct.pack("<%df" % len(r), *r) for r in rows)
        extra = None
        if bounds:
            extra = {"min": [min(r[i] for r in rows) for i in range(3)], "max": [max(r[i] for r in rows) for i in range(3)]}
        return self.add(raw, len(rows), kind, 5126, extra)

    def indices(self, values):
        return self.add(struct.pack("<%dH" % len(values), *values), len(values), "SCALAR", 5123)


def main():
    dirs = sphere_directions()
    uvs = [[j / SEGMENTS, i / RINGS] for i in range(RINGS + 1) for j in range(SEGMENTS + 1)]
    moved, turned = flattened(dirs)
    buf = Buffer()
    position = buf.vec([[c * RADIUS for c in d] for d in dirs], "VEC3", bounds=True)
    normal = buf.vec(dirs, "VEC3")
    uv = buf.vec(uvs, "VEC2")
    indices = buf.indices(sphere_triangles(dirs))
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
        "accessors": buf.accessors,
        "bufferViews": buf.views,
        "buffers": [{"byteLength": len(buf.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(buf.data).decode()}],
    }
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump(gltf, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
