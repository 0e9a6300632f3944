#pragma once
// Morphs the object's mesh through a row of source meshes: a fractional index t blends mesh
// floor(t) into the next one. The object's mesh filter shows the first source mesh's own copy,
// whose vertices the morph replaces.
#include <memory>
#include <vector>

#include "engine/scene3d/meshes/Mesh.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo {

struct MeshMorpherMark : TweenMark {
    TOMO_RECORD(MeshMorpherMark)
    int startMesh = 0;  // indices into m_Meshes
    int endMesh = 0;
};

class MeshMorpher : public TweenOf<MeshMorpherMark> {
    TOMO_COMPONENT(MeshMorpher)

    // At least two, all set.
    std::vector<std::shared_ptr<eng::Mesh>> m_Meshes;

    // Blends meshes i and i + 1 at t - i, with i the whole part of t kept to the row.
    void SetMorph(float t);
    // Blends two source meshes at t (held to [0, 1]); nothing when that blend is already shown.
    void SetComplexMorph(int srcIndex, int dstIndex, float t);
    // The mesh being morphed (null until set up).
    const std::shared_ptr<eng::Mesh>& morphedMesh() const { return m_Mesh; }
    // The last blend shown: source and destination indices (-1 before the first) and its weight.
    int lastSource() const { return m_SrcMesh; }
    int lastDestination() const { return m_DstMesh; }
    float lastWeight() const { return m_Weight; }

protected:
    void Awake() override;
    void Calculate() override;
    void Idle() override {}

private:
    bool SetUp();

    int m_SrcMesh = -1;
    int m_DstMesh = -1;
    float m_Weight = -1;
    std::shared_ptr<eng::Mesh> m_Mesh;
    bool reportedShortSource_ = false;
    std::vector<eng::Vector3> spare_;  // the mesh's previous vertices, refilled by the next morph
};

}  // namespace tomo
