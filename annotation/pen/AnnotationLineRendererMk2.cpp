/*
 * Keeps the freehand strokes of a pen and redraws, erases, zooms and saves them. A drawn point
 * reaches its stroke through AddPoint, loses the zoom in PutPoint, and gets it back in Update,
 * which fills the line renderer. An eraser step moves its path into each stroke's zoom-free space,
 * preselects segments by a band, samples the path for hits, sorts them and builds the remaining
 * pieces as new strokes. A cut stroke is only emptied at that point; UpdateLines then removes it
 * with its render object and draws the pieces. Strokes reach the anchor's centre and host through
 * their parent store.
 */
#include "annotation/pen/AnnotationLineRendererMk2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/anchors/AnnotationAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "shell/Math3d.h"

namespace tomo {

using eng::Vector3;
using Store = AnnotationLineRendererMk2;
using Sequence = AnnotationLineRendererMk2::PointSequence;

TOMO_REGISTER(AnnotationLineRendererMk2::PointSequenceSS, void, fields(width, points, color))

namespace {

struct LineCounter {
    int count = 0;
};

// Inside test of one band plane: the point lies strictly on the side opposite to the normal
// (an angle above 90 degrees between point - planePoint and the normal, as a sign test).
bool Inner(Vector3 point, Vector3 planePoint, Vector3 planeNormal) {
    return Vector3::Dot(point - planePoint, planeNormal) < 0;
}

// The unit vector along v, however short v is (zero only for the zero vector): the eraser's
// path while the pointer rests is a ten-thousandth of a pixel long.
Vector3 Direction(Vector3 v) {
    float length = v.magnitude();
    return length > 0 ? v / length : Vector3::zero;
}

}  // namespace

// --- InterPoint -------------------------------------------------------------------------------

Vector3 Store::InterPoint::Origin() const { return parent ? parent->Point(idPoint) : Vector3::zero; }

float Store::InterPoint::Distance() const { return (point - Origin()).magnitude(); }

// RemoveNearLine walks its hits in this order, so they must run along the stroke: first by
// segment, then outward from the segment's first point.
int Store::InterPoint::CompareTo(const InterPoint& other) const {
    if (idPoint != other.idPoint) return idPoint < other.idPoint ? -1 : 1;
    float a = Distance(), b = other.Distance();
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string Store::InterPoint::ToString() const {
    return "[InterPoint] " + std::to_string(idPoint) + " " + point.ToString();
}

// --- PointSequence ----------------------------------------------------------------------------

Sequence::PointSequence(float w, std::shared_ptr<eng::Material> targetMaterial, AnnotationLineRendererMk2* p)
    : parent(p), thisMaterial(std::move(targetMaterial)), width(w), viewZoom(AnnotationManagerMk2::CurrentZoom()) {}

Sequence::~PointSequence() = default;

int& Sequence::count() { return eng::Subsystem<LineCounter>().count; }

eng::SceneObject* Sequence::Host() const { return parent ? parent->Host() : nullptr; }

Vector3 Sequence::AnchorCentre() const { return parent ? parent->Centre() : Vector3::zero; }

// Inverse of CalculateZoom for the same non-zero zoom and an unmoved centre. On one axis with
// centre 1 and zoom 2, a drawn 5 is stored as (5 - 1) / 2 + 1 = 3, and 3 is drawn at (3 - 1) * 2 +
// 1 = 5.
Vector3 Sequence::RemoveZoom(Vector3 q, float zoom) const {
    Vector3 c = AnchorCentre();
    return (q - c) / zoom + c;
}

Vector3 Sequence::CalculateZoom(Vector3 q, float zoom) const {
    Vector3 c = AnchorCentre();
    return (q - c) * zoom + c;
}

// The nearness test compares drawn positions, while the length adds up stored ones: at zoom 2 a
// drawn step of 4 adds 2. The eraser relies on this when it compares a piece's length with its
// zoom-free width. The first point adds no length.
void Sequence::AddPoint(Vector3 p) {
    if (points.empty()) {
        PutPoint(p);
        return;
    }
    if ((CalculateZoom(points.back(), viewZoom) - p).magnitude() < sensibility) return;
    PutPoint(p);
    length += (points[points.size() - 1] - points[points.size() - 2]).magnitude();
    toUpdate = true;
}

void Sequence::PutPoint(Vector3 p) {
    points.push_back(RemoveZoom(p, viewZoom));
    toUpdate = true;
}

// An index out of range gives the nearest end point, so -1 yields the first point.
Vector3 Sequence::Point(int index) const {
    if (points.empty()) return Vector3::zero;
    return points[static_cast<size_t>(std::clamp(index, 0, PointCount() - 1))];
}

// Called by Update when there is no line renderer yet. Without a host the object stays unparented
// and keeps its own layer.
void Sequence::InitRender() {
    char name[32];
    std::snprintf(name, sizeof name, "Line%03d", count()++);
    eng::SceneObject* host = Host();
    auto* o = eng::SceneObject::Create(name);
    if (!o) return;
    if (host) {
        o->layer = host->layer;
        o->SetParent(host, true);
    }
    auto* line = o->AddComponent<eng::LineRenderer>();
    line->SetWidth(width, width);
    if (thisMaterial) line->SetSharedMaterial(thisMaterial);
    line->castShadows = false;
    line->receiveShadows = false;
    // Update supplies final positions, with centre and zoom already applied, so the host's
    // transform must not be applied to them again.
    line->useWorldSpace = true;
    anchor = o->transform();
    lineRenderer = line;
}

// The render object is made here and not in the constructor, so pieces the eraser throws away
// never get one. A stroke with a single point hands over an empty vertex list and shows nothing
// until a second point arrives.
void Sequence::Update() {
    if (!toUpdate) return;
    if (!lineRenderer.get()) InitRender();
    eng::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    std::vector<Vector3> vertices;
    if (points.size() >= 2) {
        vertices.reserve(points.size());
        for (Vector3 q : points) vertices.push_back(CalculateZoom(q, viewZoom));
    }
    line->SetPositions(std::move(vertices));
}

void Sequence::Show() {
    if (auto* t = anchor.get()) t->gameObject()->SetActive(true);
}

void Sequence::Hide() {
    if (auto* t = anchor.get()) t->gameObject()->SetActive(false);
}

// The destructor leaves the render object alone, so this has to run before a stroke is dropped.
// With both references cleared, a later Update would build a new object.
void Sequence::DestroyAnchor() {
    if (auto* t = anchor.get()) eng::Destroy(t->gameObject());
    anchor = nullptr;
    lineRenderer = nullptr;
}

void Sequence::EraseAll() {
    points.clear();
    length = 0;
}

Store::PointSequenceSS Sequence::SaveState() const {
    PointSequenceSS s;
    s.width = width;
    if (thisMaterial) s.color = thisMaterial->color();
    s.points = points;
    return s;
}

// Bypasses AddPoint, since that would take the zoom off a second time and drop points lying close
// together. The points are appended to those already present.
void Sequence::Restore(const std::vector<Vector3>& saved) {
    points.insert(points.end(), saved.begin(), saved.end());
    toUpdate = true;
}

void Sequence::SetViewZoom(float value) {
    viewZoom = value;
    Update();
}

std::vector<int> Sequence::LinesAbove(Vector3 planePoint, Vector3 planeNormal, const std::vector<int>& subSet) const {
    std::vector<int> kept;
    for (int j : subSet) {
        // Each entry of subSet must be a segment index, at most PointCount() - 2, because the
        // point after it is read too.
        size_t a = static_cast<size_t>(j);
        if (Inner(points[a], planePoint, planeNormal) || Inner(points[a + 1], planePoint, planeNormal))
            kept.push_back(j);
    }
    return kept;
}

// The corners must run round the rectangle, since each plane passes through one corner and faces
// away from the next. With (0,0), (4,0), (4,2), (0,2) the planes ask for x > 0, y > 0, x < 4 and y
// < 2. A segment from (-1,1) to (5,1) has flags 14 and 11, together 15, so it is kept although
// both ends lie outside.
std::vector<int> Sequence::SelectSegmentsBounds(Vector3 c1, Vector3 c2, Vector3 c3, Vector3 c4) const {
    std::vector<int> kept;
    if (points.size() < 2) return kept;
    // One pass: each point's four inner flags; a segment stays when, plane by plane, one of its
    // end points is inner (the same as filtering the segments plane after plane).
    const Vector3 planes[4][2] = {{c1, c1 - c2}, {c2, c2 - c3}, {c3, c3 - c4}, {c4, c4 - c1}};
    auto mask = [&](Vector3 p) {
        unsigned m = 0;
        for (unsigned i = 0; i < 4; ++i)
            if (Inner(p, planes[i][0], planes[i][1])) m |= 1u << i;
        return m;
    };
    unsigned previous = mask(points[0]);
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        unsigned next = mask(points[j + 1]);
        if ((previous | next) == 0xFu) kept.push_back(static_cast<int>(j));
        previous = next;
    }
    return kept;
}

std::vector<Store::InterPoint> Sequence::NearPoint(Vector3 q, Vector3 d, float dist, const std::vector<int>& subSet) const {
    std::vector<InterPoint> hits;
    Vector3 dn = Direction(d);
    for (int j : subSet) {
        Vector3 a = points[static_cast<size_t>(j)], b = points[static_cast<size_t>(j) + 1];
        Vector3 onStroke, onEraser;
        // If no closest pair is found, both points become the segment's middle; their distance is
        // then 0 and the segment counts as hit there.
        if (!Math3d::ClosestPointsOnTwoLines(onStroke, onEraser, a, Direction(a - b), q, dn))
            onStroke = onEraser = (a + b) / 2.0f;
        if ((onStroke - onEraser).magnitude() < dist) hits.emplace_back(this, j, onStroke);
    }
    return hits;
}

namespace {
// The steps between the eraser's samples along a path of this length: one a width, at least
// one, and no more than the samples allowed (both ends are sampled); a length over a width
// past the int range is counted in double.
int EraserSteps(float length, float w) {
    // Length 10 with width 3 gives 4 steps, hence 5 samples. The negated test below also catches a
    // NaN, and a result of at least 1 keeps the caller's division by the step count valid.
    const double steps = std::ceil(static_cast<double>(length) / static_cast<double>(w));
    constexpr int most = Store::kMostEraserSamples - 1;
    if (!(steps >= 1)) return 1;
    return steps < most ? static_cast<int>(steps) : most;
}
}  // namespace

std::vector<std::unique_ptr<Sequence>> Sequence::RemoveNearLine(Vector3 p1, Vector3 p2, Vector3 d, float w,
                                                                 bool preselect) {
    std::vector<std::unique_ptr<Sequence>> pieces;
    // The negated comparison turns away a NaN width as well as zero and negative ones; the width
    // is a divisor further down.
    if (points.size() < 2 || !(w > 0)) return pieces;
    std::vector<int> candidates;
    if (preselect) {
        // The side vector spans the band across the path as seen along d. Its sign does not
        // matter, because the corners run round the rectangle either way.
        Vector3 side = Vector3::Cross(Direction(p2 - p1), Direction(d));
        candidates = SelectSegmentsBounds(p1 - side * w, p2 - side * w, p2 + side * w, p1 + side * w);
    } else {
        for (int j = 0; j + 1 < PointCount(); ++j) candidates.push_back(j);
    }
    if (candidates.empty()) return pieces;
    const int k = EraserSteps((p2 - p1).magnitude(), w);
    std::vector<InterPoint> hits;
    for (int i = 0; i <= k; ++i) {
        auto found = NearPoint(p1 + (p2 - p1) * (static_cast<float>(i) / static_cast<float>(k)), d, w, candidates);
        hits.insert(hits.end(), found.begin(), found.end());
        if (parent) ++parent->eraserSamples;
    }
    if (hits.empty()) return pieces;
    std::sort(hits.begin(), hits.end());

    // A new stroke like this one, made of the given zoom-free points.
    auto piece = [&](Vector3 first, int from, int to, const Vector3* last) {
        auto s = std::make_unique<Sequence>(width, thisMaterial, parent);
        // Must come before the first add: AddPoint takes drawn points and removes the piece's own
        // zoom, so both zooms have to be equal for the stored points to come back unchanged.
        s->viewZoom = viewZoom;
        auto add = [&](Vector3 q) { s->AddPoint(s->CalculateZoom(q, viewZoom)); };
        add(first);
        for (int i = from; i <= to; ++i) add(points[static_cast<size_t>(i)]);
        if (last) add(*last);
        pieces.push_back(std::move(s));
    };
    bool resuming = false;
    Vector3 resume;
    int resumeSegment = 0;
    // Each hit ends the piece before it at cutIn and sets resume, where the next may begin. For
    // points at 0, 10, 20, width 2 and a hit at 5, cutIn is 3 and resume 7, leaving 0 to 3 and 7
    // to 20. A second hit at 6 in the same segment only moves resume to 8.
    for (const InterPoint& hit : hits) {
        int j = hit.idPoint;
        Vector3 pj = points[static_cast<size_t>(j)], pk = points[static_cast<size_t>(j) + 1], x = hit.point;
        Vector3 cutIn = x - Direction(x - pj) * w;
        // A cut that steps past the segment's start is pulled back to it: with the start at 0, a
        // hit at 1 and width 2, -1 becomes 0.
        if (!Math3d::PointWithin(cutIn, pj, pk)) cutIn = pj;
        if (!resuming) {
            piece(points[0], 1, j, &cutIn);
        } else if (j != resumeSegment && (cutIn - resume).magnitude() > w / 10) {
            // Reached only for a gap wider than a tenth of the eraser. When two neighbouring
            // segments are erased up to their shared point, the gap is 0 and no piece appears.
            piece(resume, resumeSegment + 1, j, &cutIn);
        }
        resume = x - Direction(x - pk) * w;
        if (!Math3d::PointWithin(resume, pj, pk)) resume = pk;
        resumeSegment = j;
        resuming = true;
    }
    piece(resume, resumeSegment + 1, PointCount() - 1, nullptr);
    // Has to follow the last piece, which still reads these points. Being empty marks the stroke
    // for removal by UpdateLines.
    EraseAll();
    return pieces;
}

std::string Sequence::DebugLine(eng::Color color) const {
    std::string out = "stroke " + color.ToString() + ":";
    for (size_t j = 0; j + 1 < points.size(); ++j) out += " " + points[j].ToString() + "-" + points[j + 1].ToString();
    return out;
}

// --- the store --------------------------------------------------------------------------------

Store::AnnotationLineRendererMk2(AnnotationAnchor* a) : anchor(a), hasAnchor(a != nullptr) {}

Vector3 Store::Centre() const {
    if (AnnotationAnchor* a = anchor.get()) return a->position;
    return Vector3::zero;
}

eng::SceneObject* Store::Host() const {
    if (AnnotationAnchor* a = anchor.get()) return a->gameObject();
    return nullptr;
}

void Store::StartLine(float width, std::shared_ptr<eng::Material> targetMaterial) {
    lines.push_back(std::make_unique<Sequence>(width, std::move(targetMaterial), this));
    // A non-owning pointer. It survives growth of the vector because the strokes are held by
    // unique_ptr; Remove clears it when its stroke goes.
    currentLine = lines.back().get();
}

void Store::AddPoint(Vector3 position) {
    // Erasing the stroke being drawn clears currentLine, so further points are ignored until the
    // next StartLine.
    if (!currentLine) return;
    currentLine->AddPoint(position);
    currentLine->Update();
}

void Store::EraseLinePlaneByPoints(Vector3 p1, Vector3 p2, Vector3 d, float w, bool preselect) {
    eraserSamples = 0;
    // Pieces wait here until every stroke has been processed, so the same step never cuts them
    // again. They then go to the end of the list.
    std::vector<std::unique_ptr<Sequence>> kept;
    size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        Sequence& s = *lines[i];
        // The eraser path and width in the stroke's zoom-free space, where its points live.
        float z = s.viewZoom;
        auto pieces = s.RemoveNearLine(s.RemoveZoom(p1, z), s.RemoveZoom(p2, z), d, w / z, preselect);
        for (auto& piece : pieces) {
            if (piece->length < w / z) continue;  // dropped; it was never drawn
            kept.push_back(std::move(piece));
        }
    }
    for (auto& piece : kept) lines.push_back(std::move(piece));
    UpdateLines();
}

void Store::Show() {
    for (auto& s : lines) s->Show();
}

void Store::Hide() {
    for (auto& s : lines) s->Hide();
}

void Store::EraseAll() {
    for (auto& s : lines) s->EraseAll();
    UpdateLines();
}

void Store::Remove(size_t index) {
    if (lines[index].get() == currentLine) currentLine = nullptr;
    lines[index]->DestroyAnchor();
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Store::Empty() {
    // Runs backwards because Remove shifts later strokes down by one; the indices still to be
    // visited stay valid.
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i]->points.empty()) Remove(i);
    return lines.empty();
}

void Store::UpdateLines() {
    for (size_t i = lines.size(); i-- > 0;) {
        if (lines[i]->points.empty()) {
            Remove(i);
            continue;
        }
        lines[i]->Update();
    }
}

void Store::SetZoom(float value) {
    for (auto& s : lines)
        if (s->viewZoom != value) s->SetViewZoom(value);
}

std::vector<Store::PointSequenceSS> Store::SaveState() const {
    std::vector<PointSequenceSS> out;
    out.reserve(lines.size());
    for (auto& s : lines) out.push_back(s->SaveState());
    return out;
}

void Store::Restore(const std::vector<PointSequenceSS>& saveState, const std::shared_ptr<eng::Material>& m) {
    for (const PointSequenceSS& saved : saveState) {
        std::shared_ptr<eng::Material> material = m;
        if (m && m->color() != saved.color) {
            // A stroke of another colour gets its own copy, as recolouring the shared material
            // would change every stroke using it. Without a material the saved colour is not
            // applied.
            material = std::make_shared<eng::Material>(*m);
            material->SetColor(saved.color);
        }
        StartLine(saved.width, material);
        currentLine->Restore(saved.points);
        currentLine->Update();
    }
}

}  // namespace tomo
