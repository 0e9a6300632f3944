#pragma once
// What both map-to-globe components share: the objects that follow the fold (placed and
// turned) and the objects whose meshes are bent (live by a MeshToCilinder, or from baked
// shapes by their MeshInterpoler), the per-frame re-application when the proportion changes,
// and the baking of bent shapes.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Vector3.h"
#include "kits/math/geometry/globe/MeshInterpoler.h"
#include "kits/math/geometry/globe/MeshToCilinder.h"

namespace tomo {

class SphereMorph : public eng::Behaviour {
    TOMO_COMPONENT(SphereMorph)

    eng::Ref<eng::Transform> centre;
    eng::Ref<eng::Transform> foldingAxis;
    std::vector<eng::Ref<eng::Transform>> targetObjects;
    std::vector<eng::Ref<eng::Transform>> targetMeshs;
    float prop = 0;
    bool planeSphere = false;
    bool foceUpdate = false;
    std::vector<float> bufferPoints;

    void SetProp(float p) { prop = p; }
    // Bakes bent shapes at `bufferPoints` (or the given proportions) into a MeshInterpoler on
    // every object bent live; the benders added for it are removed again.
    void BufferPositions() { BufferPositions(bufferPoints); }
    void BufferPositions(const std::vector<float>& points);

    int benderCount() const { return static_cast<int>(cilindrators.size()); }
    int interpolerCount() const { return static_cast<int>(interpolers.size()); }
    float lastAppliedProp() const { return lastProp; }

protected:
    void Update() override;

    // Records start poses and sorts the bent objects into benders and interpolers.
    void Initialize();
    void SetUpTransStart(eng::Transform& t);
    void SetTransform(eng::Transform& transf, float p, bool sphere);
    void UpdatePositions();
    void Denitialize();

    // What the two components do differently.
    virtual bool RemovesRepeatedEntries() const { return false; }
    virtual bool RecalculatesNormals() const { return false; }

    std::vector<eng::Ref<MeshInterpoler>> interpolers;
    std::vector<eng::Ref<MeshToCilinder>> cilindrators;
    std::optional<std::vector<eng::Ref<MeshToCilinder>>> cilindratorHolder;
    float lastProp = 0;

private:
    static uint64_t Key(const eng::Transform& t);
    void BakeInto(MeshToCilinder& c, const std::vector<float>& points);

    std::map<uint64_t, eng::Vector3> startPositions, startDirections, startUps;
};

// The reduced morph: folds by `prop` without button or camera handling.
class PlanoParaEsferaTeste : public SphereMorph {
    TOMO_COMPONENT(PlanoParaEsferaTeste)

protected:
    void Awake() override { Initialize(); }
};

}  // namespace tomo
