#pragma once
// Where the pupil sees the plotter's plane: inside the plane's visible square (the part the graphs
// are drawn in), inside the main camera's view and not under the screen's interface (its bars and
// panels, the interface elements that take the pointer; the world's notes do not count).
#include "engine/math/Vector3.h"

namespace eng {
class Transform;
}

namespace tomo {

// Whether the pupil sees the whole of a point of half size `raio` (world units) at the world
// position `mundo`: its centre in the visible square, its box's corners in the main camera's view
// and clear of the interface. Without a main camera only the square is judged.
bool Fnc_NaVista(eng::Vector3 mundo, float raio);

// The half size of what the object draws (the larger of its renderers' extents across the screen's
// plane); 0 for an object that draws nothing.
float Fnc_RaioDesenhado(const eng::Transform& objeto);

}  // namespace tomo
