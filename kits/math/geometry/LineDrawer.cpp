/*
 * Draws a line through the positions of the active references, with an optional arrow head on a
 * child object. Reload finds or makes the renderers, prepares the material and draws; Update then
 * repeats UpdatePoints while the renderer is enabled. UpdatePoints sets widths, then positions,
 * and goes on to material, colours and label if there are two points to join. The look is set on
 * appliedMaterial, a working copy, so tiling and scrolling do not touch lineMaterial.
 */
#include "kits/math/geometry/LineDrawer.h"

#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "kits/math/geometry/LineStyle.h"

namespace tomo {

TOMO_REGISTER(LineDrawer, eng::Behaviour,
              fields(references, lineMaterial, lineSize, growthFactor, initialColor, endColor, animate, pannerSpeed,
                     stretch, tilingFactor, textPosition, textAnchor, makeArrowHead, arrowHeadMaterial,
                     arrowHeadLength, arrowHeadWidthMultiplier),
              methods(Reload, SetSize, WasDragged, DoUpdate))

void LineDrawer::Start() {
    if (lineMaterial) lineMaterial->SetShader(lineMaterial->shaderName());
    Reload();
}

// GetLR must come first: the steps after it use lineDraw, and PrepareMaterial gives the arrow its
// material just when arrowLR is set.
void LineDrawer::Reload() {
    GetLR();
    isLocal = false;
    lineDraw->useWorldSpace = true;
    PrepareMaterial();
    UpdatePoints();
}

void LineDrawer::GetLR() {
    eng::LineRenderer* own = GetComponent<eng::LineRenderer>();
    if (!own) own = gameObject()->AddComponent<eng::LineRenderer>();
    lineDraw = own;
    if (!makeArrowHead || arrowLR) return;
    // An "ArrowHead" renderer among the children is taken over before a new one is made, so the
    // object does not gather arrow heads. If several match, the last one wins.
    eng::LineRenderer* found = nullptr;
    for (eng::LineRenderer* lr : GetComponentsInChildren<eng::LineRenderer>(true))
        if (lr->name() == "ArrowHead") found = lr;
    if (!found)
        if (eng::SceneObject* o = eng::SceneObject::Create("ArrowHead", gameObject()))
            found = o->AddComponent<eng::LineRenderer>();
    if (!found) return;
    arrowLR = found;
    arrowHead = found->gameObject();
}

void LineDrawer::PrepareMaterial() {
    if (lineMaterial) {
        appliedMaterial = std::make_shared<eng::Material>(*lineMaterial);
    } else {
        // This material is handed to the renderer here because TreatMaterial returns at once when
        // lineMaterial is empty.
        appliedMaterial = std::make_shared<eng::Material>(kAdditiveShader);
        lineDraw->SetSharedMaterial(appliedMaterial);
        lineDraw->SetColors(initialColor, endColor);
    }
    if (makeArrowHead && arrowLR) arrowLR->SetSharedMaterial(arrowHeadMaterial);
}

int LineDrawer::ReferenceCount() const {
    int n = 0;
    for (const auto& r : references)
        if (r && r->activeInHierarchy()) ++n;
    return n;
}

// The index counts active references: with A active, B inactive and C active, 0 gives A and 1
// gives C. Past the end it falls back to the first entry, active or not, so the result may be
// inactive or null.
eng::SceneObject* LineDrawer::Reference(int index) const {
    int seen = 0;
    for (const auto& r : references)
        if (r && r->activeInHierarchy() && seen++ == index) return r.get();
    return references.empty() ? nullptr : references.front().get();
}

// Stores the colours; they reach the renderer at the next UpdatePoints.
void LineDrawer::SetColor(eng::Color ic, eng::Color ec) {
    initialColor = ic;
    endColor = ec;
}

void LineDrawer::SetSize(float s) { lineSize = s; }

std::vector<eng::Vector3> LineDrawer::ActivePositions() const {
    std::vector<eng::Vector3> out;
    for (const auto& r : references)
        if (r && r->activeInHierarchy()) out.push_back(r->transform()->position());
    return out;
}

void LineDrawer::Update() {
    if (references.size() < 2) return;
    // A disabled renderer is passed over, so a hidden line stays hidden until UpdatePoints is
    // reached another way, such as through Reload.
    if (lineDraw && lineDraw->enabled()) UpdatePoints();
    // Just the shader name is compared. When it differs, a new copy is made, and TreatMaterial
    // puts the tiling, the offset and the copy itself on the renderer.
    if (lineMaterial && (!appliedMaterial || appliedMaterial->shaderName() != lineMaterial->shaderName())) {
        PrepareMaterial();
        TreatMaterial();
    }
}

void LineDrawer::UpdatePoints() {
    if (!lineDraw) return;
    UpdateSize();
    if (!UpdatePositions()) return;
    TreatMaterial();
    lineDraw->SetColors(initialColor, endColor);
    TreatText();
}

// With lineSize 0.1 and growthFactor 0.5 the line widens from 0.1 to 0.15; an
// arrowHeadWidthMultiplier of 3 makes the arrow 0.45 wide.
void LineDrawer::UpdateSize() {
    const float end = lineSize * (1 + growthFactor);
    lineDraw->SetWidth(lineSize, end);
    if (arrowLR) arrowLR->SetWidth(arrowHeadWidthMultiplier * end, arrowHeadWidthMultiplier * end);
}

// Returns false, with the line disabled, when fewer than two references are active; UpdatePoints
// then stops.
bool LineDrawer::UpdatePositions() {
    std::vector<eng::Vector3> points = ActivePositions();
    if (points.size() < 2) {
        lineDraw->SetEnabled(false);
        return false;
    }
    lineDraw->SetEnabled(true);
    if (makeArrowHead && arrowLR) {
        const eng::Vector3 e = points.back(), p = points[points.size() - 2];
        const float d = eng::Vector3::Distance(p, e);
        const eng::Vector3 u = (e - p).normalized();
        // With the last two points at x = 0 and 10 and an arrowHeadLength of 2, the line stops at
        // 8 and the arrow spans 8 to 10. If they are just 1 apart, the arrow spans the whole
        // stretch and the line's last stretch shrinks to a tenth of lineSize.
        const eng::Vector3 base = d > arrowHeadLength ? p + u * (d - arrowHeadLength) : p + u * (lineSize * 0.1f);
        arrowLR->useWorldSpace = true;
        arrowLR->SetPositions({d > arrowHeadLength ? base : p, e});
        // Moves the line's end alone; e was copied earlier, so the arrow still reaches the
        // reference.
        points.back() = base;
    }
    lineDraw->SetPositions(std::move(points));
    return true;
}

void LineDrawer::TreatMaterial() {
    if (!lineMaterial) return;
    if (!appliedMaterial) appliedMaterial = std::make_shared<eng::Material>(*lineMaterial);
    // Tiling follows the distance between the first two active references: 4 units at a
    // tilingFactor of 0.5 give a scale of 2.
    if (appliedMaterial->mainTexture() && !stretch) {
        const std::vector<eng::Vector3> points = ActivePositions();
        if (points.size() >= 2)
            appliedMaterial->SetMainTextureScale({eng::Vector3::Distance(points[0], points[1]) * tilingFactor, 1});
    }
    if (animate) {
        // The offset is set before counter moves on, so the first call shows the starting value.
        appliedMaterial->SetMainTextureOffset({counter, 0});
        counter = ScrollOffset(counter, pannerSpeed);
    }
    lineDraw->SetSharedMaterial(appliedMaterial);
}

void LineDrawer::TreatText() {
    eng::SceneObject* label = textAnchor.get();
    if (!label || textPosition == TextAnchor::Free) return;
    // Positions are read afresh from the references, so the label ignores the shortening for the
    // arrow. With three or more references it still sits on the first stretch: Middle between
    // (0,0,0) and (4,0,0) is (2,0,0).
    const std::vector<eng::Vector3> points = ActivePositions();
    if (points.size() < 2) return;
    const eng::Vector3 at = textPosition == TextAnchor::Middle ? (points[0] + points[1]) * 0.5f
                            : textPosition == TextAnchor::Start ? points[0]
                                                                : points[1];  // End: the second reference
    label->transform()->SetPosition(at);
}

std::string LineDrawer::DebugState() const {
    const eng::LineRenderer* lr = lineDraw.get();
    return "line " + std::to_string(lr ? lr->positionCount() : 0) + " points";
}

}  // namespace tomo
