/*
 * Turns the positions of child objects into a tube object that is thrown away and rebuilt on each
 * refresh. Update starts a rebuild from the key or starts the timed routine, and both end in
 * CreatePreview. From there CreateMesh collects frame points, curve piece by curve piece, and
 * passes them to BuildTube. oldTube links one rebuild to the next, and refreshing keeps the
 * routine single.
 */
#include "kits/math/geometry/tube/PreviewTubeMeshFromPoints.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/controls/InputField.h"
#include "kits/math/geometry/tube/PathHandler.h"
#include "kits/math/geometry/tube/TubeMesh.h"

namespace tomo {

TOMO_REGISTER(PreviewTubeMeshFromPoints, eng::Behaviour,
              fields(liveRefresh, numberOfSides, radius, segmentsPerPart, segmentsWithDoubleSide, capEnds, tubeMaterial,
                     oldTube),
              caps((numberOfSides, kMostSides), (segmentsPerPart, kMostSegmentsPerPart)),
              methods(CreatePreview, TimedPreviews))

namespace {
constexpr const char* kTubeName = "Tube";
constexpr const char* kDefaultShader = "Diffuse";
}  // namespace

// C alone: not while typing into a text field, nor with Control or Alt (copy and the like).
bool PreviewTubeMeshFromPoints::CPressedAlone() const {
    using eng::Input;
    using eng::KeyCode;
    if (!Input::GetKeyDown(KeyCode::C) || eng::InputField::focused()) return false;
    for (KeyCode k : {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftAlt, KeyCode::RightAlt})
        if (Input::GetKey(k)) return false;
    return true;
}

void PreviewTubeMeshFromPoints::Update() {
    if (CPressedAlone()) CreatePreview();
    // Without the refreshing check a new routine would start on every frame. Switching liveRefresh
    // off ends the loop when its wait is over; switching it back on before then simply lets the
    // same routine go on.
    if (!refreshing && liveRefresh) StartRoutine(TimedPreviews(0.5f));
}

eng::Routine PreviewTubeMeshFromPoints::TimedPreviews(float seconds) {
    refreshing = true;
    while (liveRefresh) {
        CreatePreview();
        co_await eng::Seconds(seconds);
    }
    refreshing = false;
}

void PreviewTubeMeshFromPoints::CreatePreview() {
    // The old tube goes before the new one is made, so if Create gives nothing there is no tube
    // until the next rebuild.
    if (eng::SceneObject* old = oldTube.get()) eng::DestroyImmediate(old);
    eng::SceneObject* tube = eng::SceneObject::Create(kTubeName);
    if (!tube) return;
    tube->AddComponent<eng::MeshFilter>()->SetMesh(CreateMesh());
    tube->AddComponent<eng::MeshRenderer>()->SetMaterial(tubeMaterial ? tubeMaterial
                                                                       : std::make_shared<eng::Material>(kDefaultShader));
    tube->transform()->SetPosition(eng::Vector3::zero);
    tube->SetParent(gameObject(), true);  // the mesh is in world coordinates
    oldTube = tube;
}

std::vector<eng::Vector3> PreviewTubeMeshFromPoints::ControlPoints() const {
    // The order of the children is the order of the path, so moving, hiding or showing one
    // regroups the points after it.
    std::vector<eng::Vector3> out;
    for (eng::SceneObject* child : gameObject()->children())
        if (child->activeSelf() && child->name != kTubeName) out.push_back(child->transform()->position());
    return out;
}

int PreviewTubeMeshFromPoints::Sides() const { return std::clamp(numberOfSides, 3, kMostSides); }

// Within its cap, and few enough that all the rings (pieces x segments + 1) stay within the
// tube's vertex bound.
int PreviewTubeMeshFromPoints::SegmentsPerPiece(size_t pieces) const {
    const size_t wanted = static_cast<size_t>(std::clamp(segmentsPerPart, 1, kMostSegmentsPerPart));
    // One ring is held back because a path has one more ring than segments. With 6 sides 1048576 /
    // 7 - 1 = 149795 segments remain, so 1000 pieces get at most 149 each. The lower bound of 1
    // can still exceed the limit with very many pieces; BuildTube then leaves the mesh empty.
    const size_t rings = kMostTubeVertices / (static_cast<size_t>(Sides()) + 1) - 1;
    return static_cast<int>(std::clamp<size_t>(rings / std::max<size_t>(pieces, 1), 1, wanted));
}

std::vector<eng::Vector3> PreviewTubeMeshFromPoints::FramePoints() const {
    const std::vector<eng::Vector3> control = ControlPoints();
    const size_t count = control.size();
    const int segments = SegmentsPerPiece(count >= 3 ? (count - 1) / 2 : 0);
    std::vector<eng::Vector3> frames;
    // Pieces share their end points: children 0 to 4 give the curves 0-1-2 and 2-3-4. Each piece
    // drops its last point because the next one starts there, so at 7 segments the five children
    // give 7 + 7 + 1 = 15 frames. Fewer than three children give none.
    for (size_t k = 0; k + 2 < count; k += 2) {
        const std::vector<eng::Vector3> piece =
            PathHandler::GetBezier({control[k], control[k + 1], control[k + 2]}, segments);
        frames.insert(frames.end(), piece.begin(), piece.end() - 1);
        if (k + 3 == count) frames.push_back(piece.back());
    }
    return frames;
}

std::shared_ptr<eng::Mesh> PreviewTubeMeshFromPoints::CreateMesh() const {
    TubeShape shape;
    shape.sides = Sides();
    shape.radius = radius;
    shape.doubleSided = segmentsWithDoubleSide;
    shape.capEnds = capEnds;
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = kTubeName;
    BuildTube(FramePoints(), shape, *mesh);
    return mesh;
}

}  // namespace tomo
