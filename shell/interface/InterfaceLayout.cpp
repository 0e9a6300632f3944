#include "shell/interface/InterfaceLayout.h"

namespace tomo::layout {

namespace {

// Code, not state: set once by a static registration, the same for every engine.
VerticalQuery& Query() {
    static VerticalQuery query = nullptr;
    return query;
}

}  // namespace

void RegisterVerticalQuery(VerticalQuery query) { Query() = query; }

bool IsVertical() { return Query() && Query()(); }

}  // namespace tomo::layout
