/*
 * Keeps one turn event per engine, shared by its listeners and its sender.
 */
#include "engine/scene3d/cameras/ScreenTurn.h"

#include "engine/core/Engine.h"

namespace eng {
namespace {

struct ScreenTurn {
    Event<> turned;
};

}  // namespace

Event<>& ScreenTurned() { return Subsystem<ScreenTurn>().turned; }

}  // namespace eng
