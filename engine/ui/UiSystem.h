#pragma once
// The toolkit's per-engine state: the screen size it lays out against, the live canvases, the
// layout pass (a Phase::Layout hook, installed on first use) and the draw list a renderer reads.
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"

namespace eng {
class Canvas;
}

namespace eng::ui {

// The screen size in pixels that screen-space canvases fill: eng::Screen's unless another
// source is set. SetScreenSize changes eng::Screen (as a window resize would).
Vector2 ScreenSize();
float ScreenDpi();
void SetScreenSize(Vector2 size, float dpi = 96.0f);
void SetScreenSizeSource(std::function<Vector2()> size, std::function<float()> dpi = {});

// Layout: every canvas is laid out once per frame before drawing. A change that needs a new
// layout (a layout group's child, a fitter's target) marks it dirty; reading a rectangle then
// lays out again first, so sizes read right straight after a change.
void MarkLayoutDirty();
bool layoutDirty();
void EnsureLayout();   // lays out now when dirty
void LayoutAll();      // lays out every canvas now
bool inLayout();

// Raised by every change that can move or show or hide a graphic (ray casts cache geometry).
void BumpVersion();
unsigned version();

// Canvases registered while enabled, in the order they were enabled.
const std::vector<Canvas*>& Canvases();
void AddCanvas(Canvas* c);
void RemoveCanvas(Canvas* c);

// Installs the per-frame hooks on the current engine (idempotent; done by Canvas on enable).
void Install();

}  // namespace eng::ui
