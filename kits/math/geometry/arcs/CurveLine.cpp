/*
 * Keeps the renderer, material and style that derived curve components draw with. FindRenderer
 * comes first, then PrepareMaterial; before each drawing TreatMaterial and StyleLine set the look,
 * and SetVertices hands over the points. Texture changes go to appliedMaterial, a private copy, so
 * lineMaterial keeps its own scale and offset.
 */
#include "kits/math/geometry/arcs/CurveLine.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "kits/math/geometry/LineStyle.h"

namespace tomo {

TOMO_REGISTER(CurveLine, eng::Behaviour,
              fields(lineMaterial, lineSize, tilingFactor, stretch, animate, pannerSpeed, counter, initialColor,
                     endColor))

std::shared_ptr<eng::Material> CurveLine::CopyMaterial(const std::shared_ptr<eng::Material>& m) {
    return m ? std::make_shared<eng::Material>(*m) : nullptr;
}

void CurveLine::FindRenderer() {
    eng::LineRenderer* lr = GetComponent<eng::LineRenderer>();
    if (!lr) lr = gameObject()->AddComponent<eng::LineRenderer>();
    lr->useWorldSpace = true;
    lineDraw = lr;
}

bool CurveLine::RendererEnabled() const {
    const eng::LineRenderer* lr = lineDraw.get();
    return lr && lr->enabled();
}

void CurveLine::PrepareMaterial() {
    eng::LineRenderer* lr = lineDraw.get();
    if (!lr) return;
    if (!lineMaterial) {
        // This default stays in place because TreatMaterial returns at once when lineMaterial is
        // null.
        lr->SetSharedMaterial(std::make_shared<eng::Material>(kAdditiveShader));
        lr->SetColors(initialColor, endColor);
        return;
    }
    appliedMaterial = CopyMaterial(lineMaterial);
}

void CurveLine::TreatMaterial(float length) {
    if (!lineMaterial) return;
    if (!appliedMaterial) appliedMaterial = CopyMaterial(lineMaterial);
    // A length of 0.5 with a tilingFactor of 40 repeats the texture 20 times; when stretched, the
    // material's own scale stays.
    if (appliedMaterial->mainTexture() && !stretch) appliedMaterial->SetMainTextureScale({length * tilingFactor, 1});
    if (animate) {
        // The offset is set before the step, so the first call shows the starting counter. Each
        // call moves one step, whatever time has passed.
        appliedMaterial->SetMainTextureOffset({counter, 0});
        counter = ScrollOffset(counter, pannerSpeed);
    }
    // Set on every call, so a renderer found anew also gets the material.
    if (eng::LineRenderer* lr = lineDraw.get()) lr->SetSharedMaterial(appliedMaterial);
}

void CurveLine::StyleLine() {
    // Needs a live renderer: unlike its neighbours, this method doesn't test for null, so callers
    // must.
    eng::LineRenderer* lr = lineDraw.get();
    lr->SetWidth(lineSize, lineSize);
    lr->SetColors(initialColor, endColor);
}

void CurveLine::SetVertices(std::vector<eng::Vector3> points) {
    if (eng::LineRenderer* lr = lineDraw.get()) lr->SetPositions(std::move(points));
}

std::string CurveLine::DebugState() const {
    const eng::LineRenderer* lr = lineDraw.get();
    return std::to_string(lr ? lr->positionCount() : 0) + " vertices";
}

}  // namespace tomo
