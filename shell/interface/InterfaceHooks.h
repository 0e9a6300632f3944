#pragma once
// The lesson interface's answers and start-up parts, for the libraries around the interface
// initialiser: each registers once, when its library is linked in (a static registration).

namespace tomo::interface_hooks {

using VerticalQuery = bool (*)();
using StartUp = void (*)();

// The initialiser registers its answer.
void RegisterVerticalQuery(VerticalQuery query);
// Whether the lesson interface is laid out for a portrait screen; false when no interface is linked.
bool IsVertical();

// A part the full landscape interface starts after its own pop-ups (the exams' trigger).
void RegisterLandscapeStartUp(StartUp startUp);
// Runs the registered parts in registration order.
void RunLandscapeStartUps();

}  // namespace tomo::interface_hooks
