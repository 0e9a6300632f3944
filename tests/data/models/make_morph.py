#!/usr/bin/env python3
"""Writes the morph target test models, each one .gltf with its buffer embedded as base64:

  morph.gltf               node "Blob" with mesh "Blob": a triangle (primitive 0) and a quad
                           (primitive 1), both with normals, and three morph targets; the first
                           two named "Up" and "Wide" in extras.targetNames, the third unnamed
  morph_out_of_bounds.gltf a triangle with targets "Good", "PastView" (its POSITION accessor
                           starts past its buffer view) and "PastBuffer" (its view runs past the
                           buffer)
  morph_wrong_count.gltf   a triangle with normals and targets "Short" (POSITION of 2 vertices),
                           "Long" (NORMAL of 4 vertices) and "Good"

The displacements are the tables below; tests/engine/scene3d/MorphTargetTest.cpp expects them."""
import base64, json, os, struct

HERE = os.path.dirname(os.path.abspath(__file__))

TRIANGLE = [(0, 0, 0), (1, 0, 0), (0, 1, 0)]
QUAD = [(2, 0, 0), (3, 0, 0), (3, 1, 0), (2, 1, 0)]
FRONT = (0, 0, 1)

# Per target: (triangle POSITION, triangle NORMAL or None, quad POSITION).
BLOB_TARGETS = [
    ([(0, 1, 0), (0, 2, 0), (0, 3, 0)], [(0, 1, 0)] * 3, [(0, 0.5, 0)] * 4),        # "Up"
    ([(-1, 0, 0), (1, 0, 0), (0, 0, 0)], None, [(-1, 0, 0), (1, 0, 0), (1, 0, 0), (-1, 0, 0)]),  # "Wide"
    ([(0, 0, 1)] * 3, None, [(0, 0, 1)] * 4),                                         # unnamed
]


class Buffer:
    """One buffer of 4-byte aligned views, with an accessor per block."""

    def __init__(self):
        self.data, self.views, self.accessors = b"", [], []

    def view(self, data):
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(data)})
        self.data += data + b"\0" * (-len(data) % 4)
        return len(self.views) - 1

    def vec3(self, values):
        view = self.view(b"".join(struct.pack("<3f", *v) for v in values))
        return self.accessor({"bufferView": view, "componentType": 5126, "count": len(values), "type": "VEC3"})

    def indices(self, values):
        view = self.view(b"".join(struct.pack("<H", i) for i in values))
        return self.accessor({"bufferView": view, "componentType": 5123, "count": len(values), "type": "SCALAR"})

    def accessor(self, a):
        self.accessors.append(a)
        return len(self.accessors) - 1

    def gltf(self, name, mesh):
        return {
            "asset": {"version": "2.0", "generator": "tomo tests"}, "scene": 0, "scenes": [{"nodes": [0]}],
            "nodes": [{"name": name, "mesh": 0}], "meshes": [mesh],
            "accessors": self.accessors, "bufferViews": self.views,
            "buffers": [{"byteLength": len(self.data),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()}],
        }


def write(file, gltf):
    with open(os.path.join(HERE, file), "w") as f:
        json.dump(gltf, f, indent=1)


def triangle_primitive(b, normals=True):
    attributes = {"POSITION": b.vec3(TRIANGLE)}
    if normals:
        attributes["NORMAL"] = b.vec3([FRONT] * 3)
    return {"attributes": attributes, "indices": b.indices([0, 1, 2])}


def blob():
    b = Buffer()
    tri, quad = triangle_primitive(b), {
        "attributes": {"POSITION": b.vec3(QUAD), "NORMAL": b.vec3([FRONT] * 4)}, "indices": b.indices([0, 1, 2, 0, 2, 3])}
    tri["targets"], quad["targets"] = [], []
    for tri_pos, tri_normal, quad_pos in BLOB_TARGETS:
        t = {"POSITION": b.vec3(tri_pos)}
        if tri_normal:
            t["NORMAL"] = b.vec3(tri_normal)
        tri["targets"].append(t)
        quad["targets"].append({"POSITION": b.vec3(quad_pos)})
    write("morph.gltf", b.gltf("Blob", {"name": "Blob", "primitives": [tri, quad], "weights": [0, 0, 0],
                                         "extras": {"targetNames": ["Up", "Wide"]}}))


def out_of_bounds():
    b = Buffer()
    tri = triangle_primitive(b, normals=False)
    good = b.vec3([(0, 1, 0)] * 3)
    past_view = b.accessor({"bufferView": len(b.views) - 1, "byteOffset": 36, "componentType": 5126,
                            "count": 3, "type": "VEC3"})
    b.views.append({"buffer": 0, "byteOffset": 0, "byteLength": 1 << 30})
    past_buffer = b.accessor({"bufferView": len(b.views) - 1, "componentType": 5126, "count": 3, "type": "VEC3"})
    tri["targets"] = [{"POSITION": good}, {"POSITION": past_view}, {"POSITION": past_buffer}]
    write("morph_out_of_bounds.gltf", b.gltf("Tri", {"name": "Tri", "primitives": [tri],
                                                     "extras": {"targetNames": ["Good", "PastView", "PastBuffer"]}}))


def wrong_count():
    b = Buffer()
    tri = triangle_primitive(b)
    short = b.vec3([(0, 1, 0)] * 2)
    long = b.vec3([(0, 1, 0)] * 4)
    good = b.vec3([(0, 1, 0)] * 3)
    tri["targets"] = [{"POSITION": short}, {"POSITION": good, "NORMAL": long}, {"POSITION": good}]
    write("morph_wrong_count.gltf", b.gltf("Tri", {"name": "Tri", "primitives": [tri],
                                                   "extras": {"targetNames": ["Short", "Long", "Good"]}}))


blob()
out_of_bounds()
wrong_count()
