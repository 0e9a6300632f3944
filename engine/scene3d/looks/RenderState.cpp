/*
 * Keeps the render switches in one struct per engine. The static accessors of GL, QualitySettings
 * and CameraDrawing all go through S(), so they hold no data themselves.
 */
#include "engine/scene3d/looks/RenderState.h"

#include "engine/core/Engine.h"

namespace eng {

namespace {
struct RenderState {
    bool invertCulling = false;
    int pixelLightCount = 4;
    CameraDrawing::Drawer drawer;
    bool drawsFrames = false;
};
RenderState& S() { return Subsystem<RenderState>(); }
}  // namespace

bool GL::invertCulling() { return S().invertCulling; }
void GL::SetInvertCulling(bool invert) { S().invertCulling = invert; }
int QualitySettings::pixelLightCount() { return S().pixelLightCount; }
void QualitySettings::SetPixelLightCount(int count) { S().pixelLightCount = count; }
void CameraDrawing::SetDrawer(Drawer drawer) { S().drawer = std::move(drawer); }
// The reference leads into the shared state, so a later SetDrawer changes what it refers to.
const CameraDrawing::Drawer& CameraDrawing::drawer() { return S().drawer; }
void CameraDrawing::SetDrawsFrames(bool draws) { S().drawsFrames = draws; }
bool CameraDrawing::drawsFrames() { return S().drawsFrames; }

}  // namespace eng
