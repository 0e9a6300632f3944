#include "tests/objects/animation/TimelineFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

// Registers the spy so the engine can call DoneAnimatingPart by name.
TOMO_REGISTER(TimelineEndSpy, eng::Behaviour, methods(DoneAnimatingPart))

}  // namespace tomo::test
