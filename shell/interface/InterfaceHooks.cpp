#include "shell/interface/InterfaceHooks.h"

#include <vector>

namespace tomo::interface_hooks {

namespace {

// Code, not state: filled by static registrations, the same for every engine.
VerticalQuery& Query() {
    static VerticalQuery query = nullptr;
    return query;
}

std::vector<StartUp>& StartUps() {
    static std::vector<StartUp> startUps;
    return startUps;
}

}  // namespace

void RegisterVerticalQuery(VerticalQuery query) { Query() = query; }

bool IsVertical() { return Query() && Query()(); }

void RegisterLandscapeStartUp(StartUp startUp) { StartUps().push_back(startUp); }

void RunLandscapeStartUps() {
    for (StartUp s : StartUps()) s();
}

}  // namespace tomo::interface_hooks
