#pragma once
// Draws the interface toolkit's canvases (engine/ui) with OpenGL 3.3 core. The scene Renderer
// calls DrawWorldSpace for each camera after its scene, and DrawScreenSpace once at the end.
#include <string>

#include "engine/math/Matrix4x4.h"

namespace eng {
class Camera;
}

namespace eng::render {

class UiRenderer {
public:
    bool Init(std::string* error);
    // Overlay canvases and canvases drawn by a screen-space camera, in their order.
    void DrawScreenSpace(int width, int height);
    // World-space canvases seen by that camera.
    void DrawWorldSpace(const eng::Camera& camera, const eng::Matrix4x4& viewProjection);
};

}  // namespace eng::render
