/*
 * Keeps a line's points in positions and passes them on to a line renderer on the same object.
 * MakeRenderer, reached through the Init overloads, finds or adds that renderer and empties both
 * sides. After that SetPosition sends single points, while the operations that drop points change
 * positions first and then send the whole list through SyncRenderer. SplitAt leaves the points as
 * they are and has Piece build new line objects from them. The renderer is held by a reference
 * that may be empty, so it is tested before use.
 */
#include "kits/math/geometry/AnnotationLineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

TOMO_REGISTER(AnnotationLineRenderer, eng::Behaviour, fields(width, _width, material, minLenghtAtSplit, centre),
              methods(Show, Hide, Reset))

namespace {

// With an orthographic size of 2, a width of 0.01 becomes 0.01 * 5 * 2 = 0.1. With a perspective
// camera, or no main camera, the width is returned unchanged.
float ScreenWidth(float width) {
    const eng::Camera* cam = eng::Camera::main();
    return cam && cam->orthographic ? width * 5 * cam->orthographicSize : width;
}

}  // namespace

// Uses the renderer already held in line when there is one, so a second Init does not add another.
// The points and the renderer's count are emptied together to keep them in step.
void AnnotationLineRenderer::MakeRenderer(float startWidth, float endWidth, std::shared_ptr<eng::Material> mat) {
    positions.clear();
    eng::LineRenderer* lr = line.get();
    if (!lr) lr = gameObject()->AddComponent<eng::LineRenderer>();
    line = lr;
    lr->useWorldSpace = true;
    lr->SetWidth(startWidth, endWidth);
    lr->SetPositionCount(0);
    lr->SetSharedMaterial(std::move(mat));
}

// Stores w as given in _width, and the scaled value in width and minLenghtAtSplit. MakeRenderer
// gets a copy of mat, because mat is moved into material afterwards.
void AnnotationLineRenderer::Init(float w, std::shared_ptr<eng::Material> mat) {
    _width = w;
    w = ScreenWidth(w);
    MakeRenderer(w, w, mat);
    width = w;
    minLenghtAtSplit = w;
    material = std::move(mat);
}

// Takes both widths as they are, without the orthographic scaling. endWidth goes to the renderer
// alone; the stored widths and the split minimum come from startWidth.
void AnnotationLineRenderer::Init(float startWidth, float endWidth, std::shared_ptr<eng::Material> mat) {
    MakeRenderer(startWidth, endWidth, mat);
    width = _width = minLenghtAtSplit = startWidth;
    material = std::move(mat);
}

void AnnotationLineRenderer::Init(float w, std::shared_ptr<eng::Material> mat, const std::vector<eng::Vector3>& pos) {
    Init(w, std::move(mat));
    _width = width;
    // Init has just emptied the list, so each index equals the count and each call appends.
    for (size_t i = 0; i < pos.size(); ++i) SetPosition(static_cast<int>(i), pos[i]);
}

void AnnotationLineRenderer::SetPosition(int index, eng::Vector3 pos) {
    if (index < 0 || index > count()) {
        eng::Log::Info("Problem here, count is " + std::to_string(count()) + " and index is " + std::to_string(index));
        return;
    }
    if (index == count())
        positions.push_back(pos);
    else
        positions[static_cast<size_t>(index)] = pos;
    if (eng::LineRenderer* lr = line.get()) {
        // The count is set first so that the renderer has a slot for index; after an append,
        // count() already includes the new point.
        lr->SetPositionCount(count());
        lr->SetPosition(index, pos);
    }
}

// The index is clamped, not refused: of 5 points, index 2 keeps the last three, -1 keeps all five
// and 9 empties the line.
void AnnotationLineRenderer::RemoveAllPointsBefore(int index) {
    if (positions.empty()) return;
    if (index < 0) index = 0;
    if (index > count()) index = count();
    positions = std::vector<eng::Vector3>(positions.begin() + index, positions.end());
    SyncRenderer();
}

void AnnotationLineRenderer::Reset() {
    positions.clear();
    SyncRenderer();
}

void AnnotationLineRenderer::SyncRenderer() {
    if (eng::LineRenderer* lr = line.get()) lr->SetPositions(positions);
}

void AnnotationLineRenderer::SetWidth(float w) {
    if (eng::LineRenderer* lr = line.get()) lr->SetWidth(w, w);
}

void AnnotationLineRenderer::SetMaterial(std::shared_ptr<eng::Material> mat) {
    material = mat;
    if (eng::LineRenderer* lr = line.get()) lr->SetSharedMaterial(std::move(mat));
}

void AnnotationLineRenderer::SetShow(bool show) {
    if (eng::LineRenderer* lr = line.get()) lr->SetEnabled(show);
}

// A new line "line" beside this one holding the points from..to (inclusive, in steps of
// `step`); dropped again when its length is below minLenghtAtSplit.
AnnotationLineRenderer* AnnotationLineRenderer::Piece(int from, int to, int step) {
    eng::SceneObject* o = eng::SceneObject::Create("line", gameObject()->parent());
    if (!o) return nullptr;
    auto* piece = o->AddComponent<AnnotationLineRenderer>();
    piece->Init(_width, material);
    float length = 0;
    int n = 0;
    // The loop ends just when i equals to, so that one test serves both directions. The caller
    // must pass a step of 1 or -1 that leads from from to to, or the index runs out of the list.
    for (int i = from;; i += step) {
        if (n > 0) length += eng::Vector3::Distance(positions[static_cast<size_t>(i - step)], positions[static_cast<size_t>(i)]);
        piece->SetPosition(n++, positions[static_cast<size_t>(i)]);
        if (i == to) break;
    }
    // The minimum is the piece's own, set by its Init. A piece that is too short goes with its
    // whole object, not just the component.
    if (length < piece->minLenghtAtSplit) {
        eng::Destroy(o);
        return nullptr;
    }
    return piece;
}

// With points at x = 0 to 10, index 5 and size 2, the searches stop at 3 and 7, so the pieces
// cover 0 to 3 and 10 to 7. If no point on a side is at least size away, before stays -1 or after
// stays count(), and that side gives no piece.
void AnnotationLineRenderer::SplitAt(int index, float size) {
    if (index < 0 || index >= count()) return;
    const eng::Vector3 at = positions[static_cast<size_t>(index)];
    int before = -1;
    for (int i = index; i >= 0; --i)
        if (eng::Vector3::Distance(positions[static_cast<size_t>(i)], at) >= size) {
            before = i;
            break;
        }
    int after = count();
    for (int i = index + 1; i < count(); ++i)
        if (eng::Vector3::Distance(positions[static_cast<size_t>(i)], at) >= size) {
            after = i;
            break;
        }
    // A before of 0 would leave a single point, which makes no line; the next test does the same
    // for the far end.
    if (before > 0) Piece(0, before, 1);
    // This piece is built backwards, so its point 0 is the old line's last point.
    if (after < count() - 1) Piece(count() - 1, after, -1);
    gameObject()->SetActive(false);
}

std::string AnnotationLineRenderer::DebugState() const { return std::to_string(count()) + " points"; }

}  // namespace tomo
