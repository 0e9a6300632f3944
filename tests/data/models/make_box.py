#!/usr/bin/env python3
"""Writes box.gltf: one box mesh from (0,0,0) to (2,1,3) (8 vertices, 12 triangles, indexed)
with a red material, under a node translated by (1,2,3). The buffer is embedded as base64."""
import base64, json, struct

verts = [(x, y, z) for x in (0, 2) for y in (0, 1) for z in (0, 3)]
faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
tris = [i for a, b, c, d in faces for i in (a, b, c, a, c, d)]
pos = b"".join(struct.pack("<3f", *v) for v in verts)
idx = b"".join(struct.pack("<H", i) for i in tris)
data = pos + idx
gltf = {
    "asset": {"version": "2.0", "generator": "tomo tests"},
    "scene": 0,
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Box", "mesh": 0, "translation": [1, 2, 3]}],
    "meshes": [{"name": "BoxMesh", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
    "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "metallicFactor": 0, "roughnessFactor": 0.75}}],
    "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 8, "type": "VEC3", "min": [0, 0, 0], "max": [2, 1, 3]},
        {"bufferView": 1, "componentType": 5123, "count": len(tris), "type": "SCALAR"},
    ],
    "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": len(pos)},
        {"buffer": 0, "byteOffset": len(pos), "byteLength": len(idx)},
    ],
    "buffers": [{"byteLength": len(data), "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
}
with open("box.gltf", "w") as f:
    json.dump(gltf, f, indent=1)
