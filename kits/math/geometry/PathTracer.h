#pragma once
// A tapered trail behind its moving object: thin at the oldest point, thick at the newest, cut
// to `traceSize`, thinned out by age when `vanishTime` is set, and restarted where the object
// lands after a jump longer than `maxContinuousDistance`.
#include <memory>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/AnnotationLineRenderer.h"
#include "kits/math/geometry/TrailSupport.h"

namespace tomo {

class AnimatorControl;

class PathTracer : public eng::Behaviour {
    TOMO_COMPONENT(PathTracer)

    // The longest trail, and the most points it holds (a trail of slow steps may reach the
    // count first).
    static constexpr float kMostTraceSize = 1000;
    static constexpr int kMostPoints = 20000;
    float traceSize = 6;  // NaN or above kMostTraceSize counts as kMostTraceSize
    float traceWidthAtBase = 0.04f;
    float traceWidthAtTail = 0.01f;
    std::shared_ptr<eng::Material> traceMaterial;
    float vanishTime = -1;
    float lastUpdateTime = 0;
    float vanishTimeCounter = 0;
    bool lookAtParentColor = false;
    bool useObjectRenderer = false;
    float maxContinuousDistance = 0;
    eng::Ref<AnimatorControl> animationControl;

    // Empties the trail and starts a new one at the current position.
    void Clear();
    // Gives the trace line this material; the line goes on drawing with it. Before start there
    // is no line yet and nothing changes.
    void SetTraceMaterial(std::shared_ptr<eng::Material> material);

    AnnotationLineRenderer* trail() const { return line.get(); }
    eng::LineRenderer* traceLine() const;
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void StartUp();
    // Steps 3 and 5 of a frame; false when the update ends without stamping the time.
    bool Extend();
    bool Keep();
    void Trim();

    float minDist = 0.01f;
    eng::Ref<AnnotationLineRenderer> line;
    TrailStart start_;
};

}  // namespace tomo
