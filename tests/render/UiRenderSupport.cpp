/*
 * Puts up an off-screen GL context with a renderer, builds interface objects in pixel units and
 * turns what was drawn into a Frame to probe. Objects from MakeCanvas and Place go on the UI
 * layer; Draw then clears, lays out, renders and reads back, in that order. SetUp has to succeed
 * first, since the GL calls need its context. Row 0 of a Frame is the bottom row, as in GL.
 */
#include "tests/render/UiRenderSupport.h"

#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng::test {

// Compares red, green and blue only. The wanted value is rounded to a byte first: 0.5 becomes
// int(128.0) = 128.
bool Frame::Is(int x, int y, Color c, int tolerance) const {
    // No range check here: x and y must lie inside the frame.
    const uint8_t* p = at(x, y);
    float want[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - int(want[i] * 255.0f + 0.5f)) > tolerance) return false;
    return true;
}

int Frame::CountLit(int x0, int y0, int x1, int y1) const {
    int n = 0;
    // Clamping lets callers pass boxes padded past the frame's edge.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const uint8_t* p = at(x, y);
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++n;
        }
    return n;
}

std::string Frame::Describe(int x, int y) const {
    const uint8_t* p = at(x, y);
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") = " + std::to_string(p[0]) + " " +
           std::to_string(p[1]) + " " + std::to_string(p[2]) + " " + std::to_string(p[3]);
}

void UiRenderTest::SetUp() {
    std::string error;
    context = render::OffscreenContext::Create(kWidth, kHeight, &error);
    ASSERT_TRUE(context) << "no off-screen GL 3.3 context (EGL on Mesa's surfaceless platform): " << error;
    ASSERT_TRUE(renderer.Init(&error)) << error;
    ui::SetScreenSize({float(kWidth), float(kHeight)});
}

Canvas* UiRenderTest::MakeCanvas(RenderMode mode, int sortingOrder) {
    SceneObject* o = SceneObject::Create("Canvas", nullptr, &TypeOf<RectTransform>());
    o->layer = layers::UI;
    auto* c = o->AddComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = sortingOrder;
    return c;
}

SceneObject* UiRenderTest::Place(const std::string& name, SceneObject* parent, Rect r) {
    SceneObject* o = SceneObject::Create(name, parent, &TypeOf<RectTransform>());
    o->layer = layers::UI;
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(r.position());
    rt->SetSizeDelta(r.size());
    return o;
}

void UiRenderTest::Clear() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glStencilMask(0xFF);
    // glClear obeys the stencil and depth write masks, so masks left closed by an earlier draw
    // would keep old values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Frame UiRenderTest::Draw() {
    Clear();
    // Layout comes first so that the renderer sees rectangles matching the latest field changes.
    ui::LayoutAll();
    renderer.DrawScreenSpace(kWidth, kHeight);
    return Read();
}

Frame UiRenderTest::Read() {
    Frame f{kWidth, kHeight, std::vector<uint8_t>(size_t(kWidth) * kHeight * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
    return f;
}

}  // namespace eng::test
