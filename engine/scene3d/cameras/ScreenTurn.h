#pragma once
// The screen's turn between portrait (taller than wide) and landscape, told by a window once its
// size has settled in the other orientation than where it last settled: once at the end of a
// drag-resize across the square, never for the sizes it passes. What is laid out for one
// orientation only listens to it, bound to its owner.
#include "engine/core/routines/Event.h"

namespace eng {

Event<>& ScreenTurned();

}  // namespace eng
