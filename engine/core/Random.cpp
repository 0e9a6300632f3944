/*
 * Looks the stream up per call, so it follows the current engine.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace eng {

RandomSource& Random::Default() { return Subsystem<RandomSource>(); }

}  // namespace eng
