"""What the sample's model scripts share: vector helpers, a UV sphere grid, one embedded buffer
of views and accessors, and writing the .gltf file. Standard library only."""
import base64, json, math, os, struct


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


def sphere_directions(rings, segments):
    """Unit directions, one per vertex of a (rings + 1) x (segments + 1) grid, north pole first."""
    out = []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        for j in range(segments + 1):
            phi = 2 * math.pi * j / segments
            out.append([math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi)])
    return out


def sphere_triangles(dirs, rings, segments, keep=lambda ring, seg: True):
    """Two triangles per grid cell (one at the poles), facing out; cells `keep` refuses are left out."""
    tris = []
    for i in range(rings):
        for j in range(segments):
            if not keep(i, j):
                continue
            a, b = i * (segments + 1) + j, i * (segments + 1) + j + 1
            c, d = a + segments + 1, b + segments + 1
            cell = ([] if i == 0 else [(a, b, d)]) + ([] if i == rings - 1 else [(a, d, c)])
            for t in cell:
                centre = [sum(dirs[k][n] for k in t) for n in range(3)]
                tris.append(facing(t, dirs, centre))
    return [k for t in tris for k in t]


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
        """Float rows; `bounds` adds the three-component min and max (positions need them)."""
        raw = b"".join(struct.pack("<%df" % len(r), *r) for r in rows)
        extra = None
        if bounds:
            extra = {"min": [min(r[i] for r in rows) for i in range(3)], "max": [max(r[i] for r in rows) for i in range(3)]}
        return self.add(raw, len(rows), kind, 5126, extra)

    def indices(self, values):
        return self.add(struct.pack("<%dH" % len(values), *values), len(values), "SCALAR", 5123)


def write(out, gltf, buf):
    """The model with its accessors, views and the buffer embedded as base64, in one line."""
    gltf["accessors"], gltf["bufferViews"] = buf.accessors, buf.views
    gltf["buffers"] = [{"byteLength": len(buf.data),
                        "uri": "data:application/octet-stream;base64," + base64.b64encode(buf.data).decode()}]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(gltf, f, separators=(",", ":"))
        f.write("\n")
