#pragma once
// The lesson interface's layout, for code below the interface initialiser: the initialiser registers
// its answer when its library is linked in.

namespace tomo::layout {

using VerticalQuery = bool (*)();

void RegisterVerticalQuery(VerticalQuery query);
// Whether the lesson interface is laid out for a portrait screen; false when no interface is linked.
bool IsVertical();

}  // namespace tomo::layout
