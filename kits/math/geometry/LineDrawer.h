#pragma once
// Draws one line through the world positions of its active references, with an optional arrow
// head over the last stretch, a scrolling or tiled texture, a width that grows towards the end,
// start and end colours and an optional label kept at the start, the end or the middle.
// Redraws every frame and on the messages "DoUpdate" and "WasDragged".
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

class LineDrawer : public eng::Behaviour {
    TOMO_COMPONENT(LineDrawer)

    enum class TextAnchor { Middle, Start, End, Free };

    std::vector<eng::Ref<eng::SceneObject>> references;
    std::shared_ptr<eng::Material> lineMaterial;
    float lineSize = 0.05f;
    float growthFactor = 0;
    eng::Color initialColor = eng::Color::white;
    eng::Color endColor = eng::Color::white;
    bool animate = true;
    float pannerSpeed = 0.02f;
    bool stretch = false;
    float tilingFactor = 40;
    TextAnchor textPosition = TextAnchor::Free;
    eng::Ref<eng::SceneObject> textAnchor;
    bool makeArrowHead = false;
    std::shared_ptr<eng::Material> arrowHeadMaterial;
    float arrowHeadLength = 0.05f;
    float arrowHeadWidthMultiplier = 2;

    void Reload();
    int ReferenceCount() const;
    // The index-th active reference; the first entry of the list (active or not) when there is
    // none, and null for an empty list.
    eng::SceneObject* Reference(int index) const;
    void SetColor(eng::Color ic, eng::Color ec);
    void SetSize(float s);
    // Answers "WasDragged" (its screen movement is not needed).
    void WasDragged() { UpdatePoints(); }
    void DoUpdate() { UpdatePoints(); }

    eng::LineRenderer* line() const { return lineDraw.get(); }
    eng::LineRenderer* arrow() const { return arrowLR.get(); }
    const std::shared_ptr<eng::Material>& material() const { return appliedMaterial; }
    float textureCounter() const { return counter; }
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

    eng::Ref<eng::LineRenderer> lineDraw;
    bool isLocal = false;
    float counter = 0;
    std::shared_ptr<eng::Material> appliedMaterial;

private:
    void GetLR();
    void PrepareMaterial();
    void UpdatePoints();
    void UpdateSize();
    bool UpdatePositions();
    void TreatMaterial();
    void TreatText();
    std::vector<eng::Vector3> ActivePositions() const;

    eng::Ref<eng::SceneObject> arrowHead;
    eng::Ref<eng::LineRenderer> arrowLR;
};

TOMO_ENUM(LineDrawer::TextAnchor, Middle, Start, End, Free)

}  // namespace tomo
