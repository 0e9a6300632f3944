#pragma once
// What the drawing backend reads: mesh filters and renderers, lines and trails. Renderers hold
// shared materials; material() and materials() make per-renderer copies on first use, so a change
// through them affects this renderer only.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace eng {

class MeshFilter : public Component {
    TOMO_COMPONENT(MeshFilter)

    std::shared_ptr<Mesh> sharedMesh;
    // This object's own copy of the mesh (made from sharedMesh on first use).
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); ownsMesh_ = true; }
    std::string DebugState() const override;

private:
    bool ownsMesh_ = false;
};

class Renderer : public Behaviour {
    TOMO_COMPONENT(Renderer)

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The renderer's own copies (made on first use).
    std::shared_ptr<Material> material();
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); ownsMaterials_ = true; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const { return Bounds(transform()->position(), Vector3::zero); }
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    bool ownsMaterials_ = false;
};

class MeshRenderer : public Renderer {
    TOMO_COMPONENT(MeshRenderer)
    Bounds bounds() const override;
    std::string DebugState() const override;
};

// The world box of a local box under a transform matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

class LineRenderer : public Renderer {
    TOMO_COMPONENT(LineRenderer)

    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::white;
    Color endColor = Color::white;
    int numCornerVertices = 0;
    int numCapVertices = 0;

    // The most points SetPositionCount makes room for.
    static constexpr int kMostPositions = 1 << 20;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::clamp(n, 0, kMostPositions))); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
    void SetColors(Color start, Color end) { startColor = start, endColor = end; }
    Bounds bounds() const override;
};

// Leaves a line of the positions the object passed through in the last `time` seconds.
class TrailRenderer : public Renderer {
    TOMO_COMPONENT(TrailRenderer)

    // The longest trail a book may ask for, in seconds, and the most points a trail keeps
    // (the oldest go first), whatever `time` and the frame rate are.
    static constexpr float kLongestTime = 60;
    static constexpr int kMostPoints = 8192;

    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = Color::white;
    Color endColor = Color{1, 1, 1, 0};
    bool emitting = true;

    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void Clear() { points_.clear(); }
    Bounds bounds() const override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    std::vector<Point> points_;
};

}  // namespace eng
