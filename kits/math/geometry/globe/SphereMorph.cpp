/*
 * Folds listed objects and meshes about a centre according to prop. Initialize records the
 * targets' world positions and directions and picks how each mesh will be bent: from shapes
 * already baked on it, or by a bender added here. Update calls UpdatePositions when prop changes
 * or foceUpdate is set, and that places a target from its recording before bending its mesh.
 * BufferPositions is the baking route: it sets up benders, stores a shape per proportion on each
 * target that got one, then tears the benders down.
 */
#include "kits/math/geometry/globe/SphereMorph.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/globe/SphereProjections.h"

namespace tomo {

TOMO_REGISTER(SphereMorph, eng::Behaviour,
              fields(centre, foldingAxis, targetObjects, targetMeshs, prop, planeSphere, foceUpdate, bufferPoints),
              methods(SetProp))
TOMO_REGISTER(PlanoParaEsferaTeste, SphereMorph)

namespace {

// Keeps the first of each entry in its order, and all the empty ones; a mesh listed twice would
// otherwise get two benders.
template <class T>
void RemoveRepeated(std::vector<eng::Ref<T>>& list) {
    std::vector<eng::Ref<T>> kept;
    for (const auto& r : list)
        if (!r || std::find(kept.begin(), kept.end(), r) == kept.end()) kept.push_back(r);
    list = std::move(kept);
}

}  // namespace

uint64_t SphereMorph::Key(const eng::Transform& t) {
    // Index in the high half, generation in the low: 2 and 3 give 0x200000003. An index used again
    // with a new generation thus misses the old recordings.
    return (static_cast<uint64_t>(t.id().index) << 32) | t.id().generation;
}

void SphereMorph::SetUpTransStart(eng::Transform& t) {
    startPositions[Key(t)] = t.position();
    startDirections[Key(t)] = t.forward();
    startUps[Key(t)] = t.up();
}

void SphereMorph::Initialize() {
    cilindratorHolder.emplace();
    for (const auto& t : targetObjects)
        if (t) SetUpTransStart(*t);
    if (RemovesRepeatedEntries()) {
        RemoveRepeated(targetMeshs);
        RemoveRepeated(targetObjects);
    }
    for (const auto& ref : targetMeshs) {
        eng::Transform* t = ref.get();
        if (!t) continue;
        SetUpTransStart(*t);
        if (auto* interpoler = t->gameObject()->GetComponent<MeshInterpoler>()) {
            interpolers.push_back(interpoler);
            continue;
        }
        // The bender sits on this object, not on the mesh's own, which it reaches through
        // targetTransform.
        auto* bender = gameObject()->AddComponent<MeshToCilinder>();
        bender->targetTransform = t;
        bender->centre = centre;
        bender->planeSphere = planeSphere;
        bender->foldingAxis = foldingAxis;
        cilindrators.push_back(bender);
        cilindratorHolder->push_back(bender);
    }
}

void SphereMorph::Update() {
    if (prop == lastProp && !foceUpdate) return;
    UpdatePositions();
    lastProp = prop;
}

void SphereMorph::SetTransform(eng::Transform& transf, float p, bool sphere) {
    if (!centre || !foldingAxis) return;
    const uint64_t k = Key(transf);
    auto pos = startPositions.find(k), dir = startDirections.find(k), up = startUps.find(k);
    // An object without a full recording is left where it is.
    if (pos == startPositions.end() || dir == startDirections.end() || up == startUps.end()) return;
    SphereProjections::WorldToSphereTransform(
        transf, centre->position(), foldingAxis->position(), pos->second, dir->second, up->second,
        sphere ? &SphereProjections::WorldToSphere : &SphereProjections::WorldToCSphereYDist, p);
}

void SphereMorph::UpdatePositions() {
    for (const auto& t : targetObjects)
        if (t) SetTransform(*t, prop, planeSphere);
    for (const auto& ref : cilindrators) {
        MeshToCilinder* c = ref.get();
        if (!c || !c->targetTransform) continue;
        // The target moves first because Morph writes vertices in its current local space; moved
        // afterwards, it would carry the bent mesh away from its place.
        SetTransform(*c->targetTransform, prop, planeSphere);
        c->planeSphere = planeSphere;
        c->Morph(prop);
        if (RecalculatesNormals()) c->UpdateNormals();
    }
    for (const auto& ref : interpolers) {
        MeshInterpoler* i = ref.get();
        if (!i) continue;
        SetTransform(*i->transform(), prop, planeSphere);
        i->Interpolate(prop);
        if (RecalculatesNormals()) i->UpdateNormals();
    }
}

void SphereMorph::BufferPositions(const std::vector<float>& points) {
    Initialize();
    for (const auto& ref : cilindrators)
        if (MeshToCilinder* c = ref.get(); c && c->targetTransform) BakeInto(*c, points);
    Denitialize();
}

void SphereMorph::BakeInto(MeshToCilinder& c, const std::vector<float>& points) {
    eng::Transform& target = *c.targetTransform;
    auto* interpoler = target.gameObject()->GetComponent<MeshInterpoler>();
    if (interpoler)
        interpoler->interPoints.clear();
    else
        interpoler = target.gameObject()->AddComponent<MeshInterpoler>();
    interpoler->targetMesh = target.gameObject()->GetComponent<eng::MeshFilter>();
    c.planeSphere = planeSphere;
    // The loop moves the target for each proportion, as a shape only fits the pose it was baked
    // in; the pose saved here is put back at the end.
    const eng::Vector3 position = target.position(), scale = target.localScale();
    const eng::Quaternion rotation = target.rotation();
    // Shapes are stored in the order given, and MeshInterpoler searches them upwards, so points
    // must be ascending.
    for (float p : points) {
        SetTransform(target, p, planeSphere);
        MeshInterpoler::InterConf shape;
        shape.prop = p;
        shape.points = c.MorphPoints(p);  // a copy: the bender reuses its array
        interpoler->interPoints.push_back(std::move(shape));
    }
    target.SetPosition(position);
    target.SetLocalScale(scale);
    target.SetRotation(rotation);
}

// After this SetTransform finds no positions and moves nothing until Initialize or SetUpTransStart
// records again.
void SphereMorph::Denitialize() {
    if (cilindratorHolder)
        for (const auto& ref : *cilindratorHolder)
            if (MeshToCilinder* c = ref.get()) eng::DestroyImmediate(c);
    cilindratorHolder.reset();
    cilindrators.clear();
    startPositions.clear();
    startDirections.clear();
    // The start ups are kept; later recordings overwrite them.
}

}  // namespace tomo
