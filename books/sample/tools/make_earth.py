#!/usr/bin/env python3
"""Writes ../resources/Models/Earth.gltf: the parts of the cut-away Earth as the scene's roots,
so that placed under an object named "Earth" they become its direct children.

  EarthMesh       a UV sphere of radius 0.5 in the ocean material, which carries the map
                  EarthMap.png beside the model (make_earth_map.py) so that continents show
  EarthCutted     the same sphere with the octant x > 0, y > 0, z > 0 removed; the three walls of
                  the cut show the mantle (orange-red ring) and the core (yellow quarter disc)
  EarthWhole      the whole sphere again (the mesh of EarthMesh), for the whole view
  EarthHighlight  a sphere of radius 0.53 in a pale, unlit, see-through material

One file, the buffer embedded as base64. The spheres share their normals, texture coordinates
and triangle list; the cut sphere shares the vertices too. Standard library only."""
import math, os

from gltf import Buffer, facing, sphere_directions, sphere_triangles, write

RINGS, SEGMENTS = 24, 48        # latitude bands, longitude segments (both split evenly in quarters)
RADIUS, HIGHLIGHT_RADIUS, CORE_RADIUS = 0.5, 0.53, 0.22
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Models", "Earth.gltf")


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


def material(name, color, unlit=False, texture=None):
    m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": color, "metallicFactor": 0.0,
                                                "roughnessFactor": 1.0 if unlit else 0.8}}
    if texture is not None:
        m["pbrMetallicRoughness"]["baseColorTexture"] = {"index": texture}
    if unlit:
        m["extensions"] = {"KHR_materials_unlit": {}}
        m["alphaMode"] = "BLEND"
    return m


def main():
    dirs = sphere_directions(RINGS, SEGMENTS)
    uvs = [[j / SEGMENTS, i / RINGS] for i in range(RINGS + 1) for j in range(SEGMENTS + 1)]
    buf = Buffer()
    sphere_pos = buf.vec([[c * RADIUS for c in d] for d in dirs], "VEC3", bounds=True)
    highlight_pos = buf.vec([[c * HIGHLIGHT_RADIUS for c in d] for d in dirs], "VEC3", bounds=True)
    sphere_nrm = buf.vec(dirs, "VEC3", bounds=True)
    sphere_uv = buf.vec(uvs, "VEC2")
    whole_idx = buf.indices(sphere_triangles(dirs, RINGS, SEGMENTS))
    cut_idx = buf.indices(sphere_triangles(dirs, RINGS, SEGMENTS, lambda i, j: not in_cut_octant(i, j)))
    wall_pos, wall_nrm, mantle, core = cut_walls()
    walls_pos = buf.vec(wall_pos, "VEC3", bounds=True)
    walls_nrm = buf.vec(wall_nrm, "VEC3", bounds=True)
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
            material("Ocean", [0.08, 0.42, 0.52, 1.0], texture=0),
            material("Mantle", [0.9, 0.32, 0.08, 1.0]),
            material("Core", [1.0, 0.85, 0.15, 1.0]),
            material("Highlight", [1.0, 0.95, 0.6, 0.35], unlit=True),
        ],
        "images": [{"uri": "EarthMap.png"}],
        "textures": [{"source": 0}],
    }
    write(OUT, gltf, buf)


if __name__ == "__main__":
    main()
