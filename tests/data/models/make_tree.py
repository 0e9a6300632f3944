#!/usr/bin/env python3
"""Writes tree.gltf: a node tree for placing models from scene entries. Scene roots "Base" and
"Second"; Base (translated (1, 2, 3), mesh "Pair": two triangles in materials "Red" and "Blue")
has an unnamed child (node 1: rotated 90 degrees about Y, scaled 2) holding "Tip" (translated
(0, 0, 1), mesh Pair again), then "Lid" (translated (0, 1, 0), mesh "Plain": one triangle with no
material). "Second" has no mesh. The buffer is embedded as base64."""
import base64, json, math, struct

pos = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
idx = struct.pack("<3H", 0, 1, 2) + b"\0\0"
data = pos + idx
half = math.sqrt(0.5)
triangle = {"attributes": {"POSITION": 0}, "indices": 1}
gltf = {
    "asset": {"version": "2.0", "generator": "tomo tests"},
    "scene": 0,
    "scenes": [{"nodes": [0, 4]}],
    "nodes": [
        {"name": "Base", "mesh": 0, "translation": [1, 2, 3], "children": [1, 2]},
        {"rotation": [0, half, 0, half], "scale": [2, 2, 2], "children": [3]},
        {"name": "Lid", "mesh": 1, "translation": [0, 1, 0]},
        {"name": "Tip", "mesh": 0, "translation": [0, 0, 1]},
        {"name": "Second"},
    ],
    "meshes": [
        {"name": "Pair", "primitives": [dict(triangle, material=0), dict(triangle, material=1)]},
        {"name": "Plain", "primitives": [triangle]},
    ],
    "materials": [
        {"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}},
        {"name": "Blue", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}},
    ],
    "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
    ],
    "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": len(pos)},
        {"buffer": 0, "byteOffset": len(pos), "byteLength": 6},
    ],
    "buffers": [{"byteLength": len(data), "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
}
with open("tree.gltf", "w") as f:
    json.dump(gltf, f, indent=1)
