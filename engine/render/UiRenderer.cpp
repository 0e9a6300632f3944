#include "engine/render/UiRenderer.h"

namespace eng::render {

// The interface is not drawn yet: these succeed and draw nothing.
bool UiRenderer::Init(std::string* /*error*/) { return true; }
void UiRenderer::DrawScreenSpace(int /*width*/, int /*height*/) {}
void UiRenderer::DrawWorldSpace(const eng::Camera& /*camera*/, const eng::Matrix4x4& /*viewProjection*/) {}

}  // namespace eng::render
