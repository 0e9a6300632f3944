// The built-in primitives, sized as the usual engine's: a unit cube, a sphere of diameter 1, a
// cylinder and a capsule of height 2 and diameter 1 (along Y), a 10x10 plane in XZ facing up and
// a unit quad in XY facing -Z. Front faces wind clockwise seen from outside.
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace eng {
namespace {

struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;

    int Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    // Adds a triangle wound so that its face normal agrees with the vertex normals.
    void Tri(int a, int b, int c) {
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (face.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole)
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // A grid of (cols+1) x (rows+1) vertices from pos(u, v) with u, v in 0..1.
    template <class Pos, class Normal>
    void Grid(int cols, int rows, Pos pos, Normal normal) {
        int base = static_cast<int>(v.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                float s = static_cast<float>(c) / cols, t = static_cast<float>(r) / rows;
                Add(pos(s, t), normal(s, t), {s, t});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                int i = base + r * (cols + 1) + c;
                Tri(i, i + 1, i + cols + 2);
                Tri(i, i + cols + 2, i + cols + 1);
            }
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->path = std::string("builtin/") + name;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(tris));
        return m;
    }
};

void Cube(Builder& b) {
    const Vector3 axes[6] = {Vector3::right, Vector3::left, Vector3::up, Vector3::down, Vector3::forward, Vector3::back};
    for (Vector3 n : axes) {
        Vector3 u = Mathf::Abs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        Vector3 w = Vector3::Cross(n, u);
        b.Grid(1, 1, [&](float s, float t) { return n * 0.5f + u * (s - 0.5f) + w * (t - 0.5f); },
               [&](float, float) { return n; });
    }
}

Vector3 OnSphere(float s, float t) {
    float lon = s * 2 * Mathf::PI, lat = (t - 0.5f) * Mathf::PI;
    return {Mathf::Cos(lat) * Mathf::Cos(lon), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Sin(lon)};
}

void Sphere(Builder& b) {
    b.Grid(24, 16, [](float s, float t) { return OnSphere(s, t) * 0.5f; }, OnSphere);
}

void Cylinder(Builder& b) {
    auto radial = [](float s) { return Vector3{Mathf::Cos(s * 2 * Mathf::PI), 0, Mathf::Sin(s * 2 * Mathf::PI)}; };
    b.Grid(24, 1, [&](float s, float t) { return radial(s) * 0.5f + Vector3{0, t * 2 - 1, 0}; },
           [&](float s, float) { return radial(s); });
    for (float y : {1.0f, -1.0f}) {
        Vector3 n{0, y, 0};
        int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(b.v.size());
        for (int i = 0; i <= 24; ++i) {
            Vector3 r = radial(i / 24.0f);
            b.Add(r * 0.5f + n, n, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
        }
        for (int i = 0; i < 24; ++i) b.Tri(centre, first + i, first + i + 1);
    }
}

void Capsule(Builder& b) {
    // Two hemispheres 0.5 above and below the centre joined by a cylinder of height 1.
    const Vector3 up{0, 0.5f, 0};
    b.Grid(24, 8, [&](float s, float t) { return OnSphere(s, t * 0.5f) * 0.5f - up; },
           [](float s, float t) { return OnSphere(s, t * 0.5f); });
    b.Grid(24, 8, [&](float s, float t) { return OnSphere(s, 0.5f + t * 0.5f) * 0.5f + up; },
           [](float s, float t) { return OnSphere(s, 0.5f + t * 0.5f); });
    b.Grid(24, 1, [](float s, float t) { return OnSphere(s, 0.5f) * 0.5f + Vector3{0, t - 0.5f, 0}; },
           [](float s, float) { return OnSphere(s, 0.5f); });
}

void Plane(Builder& b) {
    b.Grid(10, 10, [](float s, float t) { return Vector3{5 - s * 10, 0, 5 - t * 10}; },
           [](float, float) { return Vector3::up; });
}

void Quad(Builder& b) {
    b.Grid(1, 1, [](float s, float t) { return Vector3{s - 0.5f, t - 0.5f, 0}; },
           [](float, float) { return Vector3::back; });
}

const char* PrimitiveName(PrimitiveType t) {
    static const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    return names[static_cast<int>(t)];
}

}  // namespace

std::shared_ptr<Mesh> Mesh::BuildPrimitive(PrimitiveType type) {
    using Fn = void (*)(Builder&);
    static const Fn builders[] = {Sphere, Capsule, Cylinder, Cube, Plane, Quad};
    Builder b;
    builders[static_cast<int>(type)](b);
    return b.Finish(PrimitiveName(type));
}

namespace {
// The engine's primitive meshes, built on first use.
struct PrimitiveMeshes {
    std::shared_ptr<Mesh> meshes[6];
};
}  // namespace

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    auto& slot = Subsystem<PrimitiveMeshes>().meshes[static_cast<int>(type)];
    if (!slot) slot = BuildPrimitive(type);
    return slot;
}

namespace {
// Built-in meshes by name for files: "builtin/Cube", ...
template <PrimitiveType T>
std::shared_ptr<Mesh> MakePrimitive() {
    return Mesh::Primitive(T);
}
const bool kRegistered = [] {
    using P = PrimitiveType;
    const std::pair<P, BuiltinMaker<Mesh>> makers[] = {
        {P::Sphere, &MakePrimitive<P::Sphere>}, {P::Capsule, &MakePrimitive<P::Capsule>},
        {P::Cylinder, &MakePrimitive<P::Cylinder>}, {P::Cube, &MakePrimitive<P::Cube>},
        {P::Plane, &MakePrimitive<P::Plane>}, {P::Quad, &MakePrimitive<P::Quad>}};
    for (const auto& [type, make] : makers) RegisterBuiltinAsset<Mesh>(std::string("builtin/") + PrimitiveName(type), make);
    return true;
}();
}  // namespace

}  // namespace eng
