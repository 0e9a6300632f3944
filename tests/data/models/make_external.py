#!/usr/bin/env python3
"""Writes models shaped as exporters write them, a .gltf beside its .bin and .png files, into
external/: quad/ (a textured quad with a 2x2 PNG), cube/ (a cube with normals, 24 vertices),
hierarchy/ (two nodes, the child's mesh in "data/two nodes.bin", named percent-encoded)."""
import json, os, struct, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "external")


def png(w, h, rgba):
    rows = b"".join(b"\0" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def floats(values):
    return b"".join(struct.pack("<f", v) for v in values)


def shorts(values):
    data = b"".join(struct.pack("<H", v) for v in values)
    return data + b"\0" * (-len(data) % 4)


def pack(parts):
    """Concatenates byte blocks into one buffer; returns it and the bufferViews."""
    data, views = b"", []
    for part in parts:
        views.append({"buffer": 0, "byteOffset": len(data), "byteLength": len(part)})
        data += part + b"\0" * (-len(part) % 4)
    return data, views


def write(folder, name, gltf, files):
    os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    for rel, data in files.items():
        path = os.path.join(OUT, folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    with open(os.path.join(OUT, folder, name), "w") as f:
        json.dump(gltf, f, indent=1)


def quad():
    pos = floats([0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0])
    uv = floats([0, 1, 1, 1, 1, 0, 0, 0])
    idx = shorts([0, 1, 2, 0, 2, 3])
    data, views = pack([pos, uv, idx])
    image = png(2, 2, [255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255])
    write("quad", "quad.gltf", {
        "asset": {"version": "2.0", "generator": "tomo tests"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Quad", "mesh": 0}],
        "meshes": [{"name": "QuadMesh", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]}],
        "materials": [{"name": "Checker", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0}], "images": [{"uri": "checker.png"}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC2"},
            {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}],
        "bufferViews": views, "buffers": [{"byteLength": len(data), "uri": "quad.bin"}],
    }, {"quad.bin": data, "checker.png": image})


def cube():
    pos, nrm, idx = [], [], []
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            u, v = [(a) for a in range(3) if a != axis]
            base = len(pos) // 3
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis], p[u], p[v] = 0.5 * sign, 0.5 * du, 0.5 * dv
                pos += p
                nrm += n
            quad = [0, 1, 2, 0, 2, 3] if sign > 0 else [0, 2, 1, 0, 3, 2]
            idx += [base + i for i in quad]
    data, views = pack([floats(pos), floats(nrm), shorts(idx)])
    write("cube", "cube.gltf", {
        "asset": {"version": "2.0", "generator": "tomo tests"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Cube", "mesh": 0}],
        "meshes": [{"name": "CubeMesh", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 24, "type": "VEC3", "min": [-0.5] * 3, "max": [0.5] * 3},
            {"bufferView": 1, "componentType": 5126, "count": 24, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5123, "count": 36, "type": "SCALAR"}],
        "bufferViews": views, "buffers": [{"byteLength": len(data), "uri": "cube.bin"}],
    }, {"cube.bin": data})


def hierarchy():
    pos = floats([0, 0, 0, 1, 0, 0, 0, 1, 0])
    data, views = pack([pos])
    write("hierarchy", "two_nodes.gltf", {
        "asset": {"version": "2.0", "generator": "tomo tests"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Parent", "translation": [0, 2, 0], "children": [1]},
                  {"name": "Child", "mesh": 0, "translation": [0, 0, 3]}],
        "meshes": [{"name": "Triangle", "primitives": [{"attributes": {"POSITION": 0}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}],
        "bufferViews": views, "buffers": [{"byteLength": len(data), "uri": "data/two%20nodes.bin"}],
    }, {"data/two nodes.bin": data})


quad()
cube()
hierarchy()
