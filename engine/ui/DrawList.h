#pragma once
// What a renderer draws, in order (back to front): every visible graphic of every enabled canvas
// with its mesh source, world matrix, final colour, clipping and masking. Camera and world
// canvases come first, then overlay canvases; within each group by sorting order, then the
// order canvases were enabled; within a canvas in hierarchy order. The immediate-mode overlay
// (Overlay.h) is drawn after all of it.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace eng {
class Graphic;
class Canvas;
}

namespace eng::ui {

struct DrawItem {
    Graphic* graphic = nullptr;   // valid until objects change; read graphic->mesh() for vertices
    Canvas* canvas = nullptr;     // the root canvas
    bool overlay = true;          // screen-space overlay (world space = screen pixels)
    int sortingOrder = 0;
    int depth = 0;                // order within its canvas
    Matrix4x4 localToWorld;
    Color color;                  // tint times canvas-group alpha
    bool clipped = false;
    Rect clipRect;                // RectMask2D clipping, world space
    int maskDepth = 0;            // how many Mask components enclose it (stencil depth)
    bool isMaskGraphic = false;   // the graphic of a Mask itself
    bool hiddenMaskGraphic = false;
};

// The root canvases in drawing order.
std::vector<Canvas*> CanvasesInDrawOrder();
// Every item to draw, back to front. Lays out first when a layout is pending.
std::vector<DrawItem> CollectDrawList();
// The items of one root canvas in hierarchy order (for ray casts and tools).
void CollectCanvas(Canvas* root, std::vector<DrawItem>& out);

}  // namespace eng::ui
