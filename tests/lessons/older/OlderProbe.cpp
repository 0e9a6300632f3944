/*
 * Registers OlderProbe and the five methods that messages reach by name.
 */
#include "engine/core/types/TypeBuilder.h"
#include "tests/lessons/older/OlderFixture.h"

namespace tomo::test {

TOMO_REGISTER(OlderProbe, eng::Behaviour, methods(Ping, Say, Count, Num, Meet))

}  // namespace tomo::test
