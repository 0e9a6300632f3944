#pragma once
// Draws the interface toolkit's canvases (engine/ui) with OpenGL 3.3 core. The scene Renderer
// calls DrawWorldSpace for each camera after its scene (that camera's screen-space camera
// canvases, on their plane, and the world-space canvases it sees, depth-tested against the
// scene) and DrawScreenSpace once at the end (overlay canvases, camera canvases without a
// camera, then the immediate-mode overlay). Canvases come in ui::CanvasesInDrawOrder(); a
// canvas's graphics in hierarchy order.
//
// Images draw the mesh Graphic::mesh() generates (simple, sliced, filled) with their sprite's
// texture, raw images with their texture; texts draw their glyph quads from a FreeType glyph
// atlas. RectMask2D clips by a rectangle in the shader, Mask by stencil levels, canvas groups
// through the draw list's colour. Colours are straight alpha in, premultiplied out (UiGl.h).
#include <memory>
#include <string>

#include "engine/math/Matrix4x4.h"

namespace eng {
class Camera;
}

namespace eng::render {

class GlyphAtlas;
class TextureCache;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shader; needs the context current (as every call below does).
    bool Init(std::string* error);
    // Overlay canvases, camera canvases without a camera, then the immediate-mode overlay, over
    // a framebuffer of that size (canvases fill it).
    void DrawScreenSpace(int width, int height);
    // The camera's screen-space camera canvases and the world-space canvases its culling mask
    // sees. `viewProjection` maps world space to the camera's clip space.
    void DrawWorldSpace(const eng::Camera& camera, const eng::Matrix4x4& viewProjection);

    // Shares the scene renderer's texture uploads (by default the interface keeps its own).
    void SetTextureCache(TextureCache* cache);
    GlyphAtlas& glyphAtlas();

    // Counts since the last ResetStats, for tests and the benchmark.
    struct Stats {
        int canvases = 0;
        int graphics = 0;
        int drawCalls = 0;
    };
    const Stats& stats() const;
    void ResetStats();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::render
