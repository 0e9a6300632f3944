#pragma once
// The stroke store of one annotation pen: freehand strokes as polylines drawn by line renderers
// under the anchor's host object, the eraser that cuts strokes into pieces, zoom and saved state.
//
// Points are stored free of the zoom: a point p drawn at zoom z is kept as (p - c) / z + c, c
// being the anchor's centre point, and drawn at (q - c) * z + c, so a zoom change rewrites
// vertices without losing precision.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"

namespace eng {
class LineRenderer;
class SceneObject;
class Transform;
}  // namespace eng

namespace tomo {

class AnnotationAnchor;

class AnnotationLineRendererMk2 {
public:
    class PointSequence;

    // A place where the eraser meets a stroke: on the line of segment idPoint (from point
    // idPoint to idPoint + 1), possibly beyond the segment's ends.
    struct InterPoint {
        const PointSequence* parent = nullptr;
        int idPoint = 0;
        eng::Vector3 point;

        InterPoint(const PointSequence* p, int id, eng::Vector3 at) : parent(p), idPoint(id), point(at) {}
        // Distance from the segment's first point.
        float Distance() const;
        eng::Vector3 Origin() const;
        // By segment, then by distance from the segment's first point.
        int CompareTo(const InterPoint& other) const;
        bool operator<(const InterPoint& other) const { return CompareTo(other) < 0; }
        std::string ToString() const;
    };

    // One saved stroke.
    struct PointSequenceSS {
        TOMO_RECORD(PointSequenceSS)
        float width = 0;
        std::vector<eng::Vector3> points;
        eng::Color color;
    };

    // One stroke.
    class PointSequence {
    public:
        PointSequence(float width, std::shared_ptr<eng::Material> targetMaterial, AnnotationLineRendererMk2* parent);
        ~PointSequence();
        PointSequence(const PointSequence&) = delete;
        PointSequence& operator=(const PointSequence&) = delete;

        eng::Ref<eng::Transform> anchor;  // the render object, made on first rendering
        std::vector<eng::Vector3> points;  // zoom-free
        eng::Ref<eng::LineRenderer> lineRenderer;
        float sensibility = 0.001f;
        AnnotationLineRendererMk2* parent = nullptr;
        std::shared_ptr<eng::Material> thisMaterial;
        float width = 0;
        float length = 0;
        bool toUpdate = false;
        bool autoUpdate = false;
        float viewZoom = 1;

        // Numbers the render objects of every stroke of the engine's run; never reset.
        static int& count();

        // A drawn (zoomed) point: ignored when nearer than `sensibility` to the last one.
        void AddPoint(eng::Vector3 point);
        // Stores a drawn point without the zoom.
        void PutPoint(eng::Vector3 point);
        void Update();
        void InitRender();
        void Show();
        void Hide();
        void DestroyAnchor();
        void EraseAll();
        int PointCount() const { return static_cast<int>(points.size()); }
        eng::Vector3 Point(int index) const;
        std::vector<eng::Vector3> Points() const { return points; }
        float Length() const { return length; }
        PointSequenceSS SaveState() const;
        // Takes zoom-free points as they are (the length stays 0).
        void Restore(const std::vector<eng::Vector3>& saved);
        void SetViewZoom(float value);
        eng::Vector3 RemoveZoom(eng::Vector3 point, float zoom) const;
        eng::Vector3 CalculateZoom(eng::Vector3 point, float zoom) const;
        eng::Vector3 AnchorCentre() const;

        // The eraser: cuts out what lies within `width` of the path p1 -> p2 seen along
        // `depth`, sampled once a width (at most kMostEraserSamples samples, so a tiny width
        // leaves gaps between them). Returns the pieces left (this stroke's points are emptied
        // then); none when nothing is hit. All points are zoom-free. `preselect` false tests
        // every segment instead of those inside the eraser's band (for measurements).
        std::vector<std::unique_ptr<PointSequence>> RemoveNearLine(eng::Vector3 p1, eng::Vector3 p2,
                                                                   eng::Vector3 depth, float width,
                                                                   bool preselect = true);
        // Segments with an end point inside each of the four planes of the band c1 c2 c3 c4.
        std::vector<int> SelectSegmentsBounds(eng::Vector3 c1, eng::Vector3 c2, eng::Vector3 c3,
                                              eng::Vector3 c4) const;
        // Hits of the line through q along d with the candidate segments' lines, nearer than dist.
        std::vector<InterPoint> NearPoint(eng::Vector3 targetPoint, eng::Vector3 depth, float dist,
                                          const std::vector<int>& subSet) const;
        // The candidates with an end point strictly on the inner side of the plane.
        std::vector<int> LinesAbove(eng::Vector3 planePoint, eng::Vector3 planeNormal,
                                    const std::vector<int>& subSet) const;
        // Draws the segments in the engine's debug log (no debug view headless).
        std::string DebugLine(eng::Color color) const;

    private:
        eng::SceneObject* Host() const;
    };

    explicit AnnotationLineRendererMk2(AnnotationAnchor* anchor);

    // The most samples the eraser takes along its path on one stroke in one step.
    static constexpr int kMostEraserSamples = 1024;

    std::vector<std::unique_ptr<PointSequence>> lines;  // in creation order
    PointSequence* currentLine = nullptr;
    eng::Ref<AnnotationAnchor> anchor;
    // Set when the store belongs to an anchor (so a destroyed anchor is told from none).
    bool hasAnchor = false;

    void StartLine(float width, std::shared_ptr<eng::Material> targetMaterial);
    void AddPoint(eng::Vector3 position);
    // The samples the last eraser step took, over every stroke.
    int64_t eraserSamples = 0;

    // The eraser step over every stroke: p1, p2 are the drawn (zoomed) eraser path.
    void EraseLinePlaneByPoints(eng::Vector3 start, eng::Vector3 end, eng::Vector3 depth, float range,
                                bool preselect = true);
    void Show();
    void Hide();
    void EraseAll();
    // Drops strokes without points; true when none remains.
    bool Empty();
    void UpdateLines();
    void SetZoom(float value);
    std::vector<PointSequenceSS> SaveState() const;
    void Restore(const std::vector<PointSequenceSS>& saveState, const std::shared_ptr<eng::Material>& targetMaterial);

    // The anchor's centre point (the origin without an anchor) and its host object.
    eng::Vector3 Centre() const;
    eng::SceneObject* Host() const;

private:
    void Remove(size_t index);
};

}  // namespace tomo
