#pragma once
// Off-screen interface drawing for tests: an EGL context of a small size, an interface renderer,
// interface objects placed by pixel rectangles and the drawn pixels to probe.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/layout/Canvas.h"
#include "tests/support/TestSupport.h"

namespace eng::test {

// Pixels read back from the framebuffer: x from the left, y from the bottom.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    // Whether the pixel is within `tolerance` (0..255) of a colour in every channel.
    bool Is(int x, int y, Color c, int tolerance = 3) const;
    int red(int x, int y) const { return at(x, y)[0]; }
    // Pixels brighter than black inside [x0, x1) x [y0, y1).
    int CountLit(int x0, int y0, int x1, int y1) const;
    std::string Describe(int x, int y) const;
};

class UiRenderTest : public EngineTest {
protected:
    static constexpr int kWidth = 96, kHeight = 64;
    void SetUp() override;
    // A root canvas filling the screen.
    Canvas* MakeCanvas(RenderMode mode = RenderMode::ScreenSpaceOverlay, int sortingOrder = 0);
    // An interface object at a pixel rectangle of its parent (bottom-left origin).
    SceneObject* Place(const std::string& name, SceneObject* parent, Rect r);
    template <class T>
    T* Add(const std::string& name, SceneObject* parent, Rect r, Color color = Color::white) {
        T* g = Place(name, parent, r)->AddComponent<T>();
        g->color = color;
        return g;
    }
    // Clears to opaque black, draws the screen-space interface and reads it back.
    Frame Draw();
    Frame Read();
    void Clear();

    std::unique_ptr<render::OffscreenContext> context;
    render::UiRenderer renderer;
};

}  // namespace eng::test
