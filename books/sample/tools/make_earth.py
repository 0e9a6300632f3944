#!/usr/bin/env python3
"""Writes ../resources/Models/Earth.gltf: the parts of the cut-away Earth as the scene's roots,
so that placed under an object named "Earth" they become its direct children.

  EarthMesh       a UV sphere of radius 0.5 in the ocean material
  EarthCutted     the same sphere with the octant x > 0, y > 0, z > 0 removed; the three walls of
                  the cut show the mantle (orange-red ring) and the core (yellow quarter disc)
  EarthWhole      the whole sphere again (the mesh of EarthMesh), for the whole view
  EarthHighlight  a sphere of radius 0.53 in a pale, unlit, see-through material

One file, the buffer embedded as base64. The spheres share their normals, texture coordinates
and triangle list; the cut sphere shares the vertices too. Standard library only."""
import base64, json, math, os, struct

RINGS, SEGMENTS = 24, 48        # latitude bands, longitude segments (both split evenly in quarters)
RADIUS, HIGHLIGHT_RADIUS, CORE_RADIUS = 0.5, 0.53, 0.22
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Models", "Earth.gltf")


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def facing(tri, pos, outward):
    """The triangle wound counter-clockwise seen from the side `outward` points to (glTF's front)."""
    a, b, c = (pos[i] for i in tri)
    return tri if dot(cross(sub(b, a), sub(c, a)), outward) >= 0 else (tri[0], tri[2], tri[1])


def sphere_directions():
    """Unit directions, one per vertex of a (RINGS + 1) x (SEGMENTS + 1) grid, north pole first."""
    out = []
    for i in range(RINGS + 1):
        theta = math.pi * i / RINGS
        for j in range(SEGMENTS + 1):
            phi = 2 * math.pi * j / SEGMENTS
            out.append([math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi)])
    return out


def sphere_triangles(dirs, keep=lambda ring, seg: True):
    """Two triangles per grid cell (one at the poles), facing out."""
    tris = []
    for i in range(RINGS):
        for j in range(SEGMENTS):
            if not keep(i, j):
                continue
            a, b = i * (SEGMENTS + 1) + j, i * (SEGMENTS + 1) + j + 1
            c, d = a + SEGMENTS + 1, b + SEGMENTS + 1
            cell = ([] if i == 0 else [(a, b, d)]) + ([] if i == RINGS - 1 else [(a, d, c)])
            for t in cell:
                centre = [sum(dirs[k][n] for k in t) for n in range(3)]
                tris.append(facing(t, dirs, centre))
    return [k for t in tris for k in t]


def in_cut_octant(ring, seg):
    return ring < RINGS // 2 and seg < SEGMENTS // 4


def cut_walls():
    """The three quarter discs closing the removed octant: a core fan and a mantle ring on each.
    Returns positions, normals and the triangle lists of the mantle and the core."""
    steps = SEGMENTS // 4  # the sphere's own edge points along each wall's arc
    pos, nrm, mantle, core = [], [], [], []
    axes = [(0, 1, 2), (1, 2, 0), (2, 0, 1)]  # (normal, u, v) as coordinate indices
    for n, u, v in axes:
        normal = [0.0] * 3
        normal[n] = 1.0

        def point(radius, k):
            p = [0.0] * 3
            angle = (math.pi / 2) * k / steps
            p[u], p[v] = radius * math.cos(angle), radius * math.sin(angle)
            return p

        base = len(pos)
        centre = base
        pos.append([0.0, 0.0, 0.0])
        inner = [point(CORE_RADIUS, k) for k in range(steps + 1)]
        outer = [point(RADIUS, k) for k in range(steps + 1)]
        pos += inner + outer
        nrm += [normal] * (1 + 2 * (steps + 1))
        ring_in = lambda k: base + 1 + k
        ring_out = lambda k: base + 1 + steps + 1 + k
        for k in range(steps):
            core.append(facing((centre, ring_in(k), ring_in(k + 1)), pos, normal))
            mantle.append(facing((ring_in(k), ring_out(k), ring_out(k + 1)), pos, normal))
            mantle.append(facing((ring_in(k), ring_out(k + 1), ring_in(k + 1)), pos, normal))
    flat = lambda tris: [k for t in tris for k in t]
    return pos, nrm, flat(mantle), flat(core)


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

    def vec(self, rows, kind):
        raw = b"".join(struct.pack("<%df" % len(r), *r) for r in rows)
        extra = None
        if kind == "VEC3":
            extra = {"min": [min(r[i] for r in rows) for i in range(3)], "max": [max(r[i] for r in rows) for i in range(3)]}
        return self.add(raw, len(rows), kind, 5126, extra)

    def indices(self, values):
        return self.add(struct.pack("<%dH" % len(values), *values), len(values), "SCALAR", 5123)


def material(name, color, unlit=False):
    m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": color, "metallicFactor": 0.0,
                                                "roughnessFactor": 1.0 if unlit else 0.8}}
    if unlit:
        m["extensions"] = {"KHR_materials_unlit": {}}
        m["alphaMode"] = "BLEND"
    return m


def main():
    dirs = sphere_directions()
    uvs = [[j / SEGMENTS, i / RINGS] for i in range(RINGS + 1) for j in range(SEGMENTS + 1)]
    buf = Buffer()
    sphere_pos = buf.vec([[c * RADIUS for c in d] for d in dirs], "VEC3")
    highlight_pos = buf.vec([[c * HIGHLIGHT_RADIUS for c in d] for d in dirs], "VEC3")
    sphere_nrm = buf.vec(dirs, "VEC3")
    sphere_uv = buf.vec(uvs, "VEC2")
    whole_idx = buf.indices(sphere_triangles(dirs))
    cut_idx = buf.indices(sphere_triangles(dirs, lambda i, j: not in_cut_octant(i, j)))
    wall_pos, wall_nrm, mantle, core = cut_walls()
    walls_pos = buf.vec(wall_pos, "VEC3")
    walls_nrm = buf.vec(wall_nrm, "VEC3")
    mantle_idx = buf.indices(mantle)
    core_idx = buf.indices(core)

    surface = {"POSITION": sphere_pos, "NORMAL": sphere_nrm, "TEXCOORD_0": sphere_uv}
    walls = {"POSITION": walls_pos, "NORMAL": walls_nrm}
    gltf = {
        "asset": {"version": "2.0", "generator": "tomo books/sample/tools/make_earth.py"},
        "extensionsUsed": ["KHR_materials_unlit"],
        "scene": 0,
        "scenes": [{"name": "Earth", "nodes": [0, 1, 2, 3]}],
        "nodes": [
            {"name": "EarthMesh", "mesh": 0},
            {"name": "EarthCutted", "mesh": 1},
            {"name": "EarthWhole", "mesh": 0},
            {"name": "EarthHighlight", "mesh": 2},
        ],
        "meshes": [
            {"name": "EarthSphere", "primitives": [{"attributes": surface, "indices": whole_idx, "material": 0}]},
            {"name": "EarthCutSphere", "primitives": [
                {"attributes": surface, "indices": cut_idx, "material": 0},
                {"attributes": walls, "indices": mantle_idx, "material": 1},
                {"attributes": walls, "indices": core_idx, "material": 2}]},
            {"name": "EarthHighlightSphere", "primitives": [
                {"attributes": dict(surface, POSITION=highlight_pos), "indices": whole_idx, "material": 3}]},
        ],
        "materials": [
            material("Ocean", [0.08, 0.42, 0.52, 1.0]),
            material("Mantle", [0.9, 0.32, 0.08, 1.0]),
            material("Core", [1.0, 0.85, 0.15, 1.0]),
            material("Highlight", [1.0, 0.95, 0.6, 0.35], unlit=True),
        ],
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
