/*
 * Keeps function pointers registered by the interface's libraries and calls them for code that
 * cannot link to those libraries directly. A query nobody registered answers false, null or 0, so
 * callers need no check of their own. Registering a query again replaces the earlier one, while
 * start-up parts add up.
 */
#include "shell/interface/InterfaceHooks.h"

#include <vector>

namespace tomo::interface_hooks {

namespace {

// Code, not state: filled by static registrations, the same for every engine.
struct Queries {
    VerticalQuery vertical = nullptr;
    InstanceQuery instance = nullptr;
    PresenceQuery present = nullptr;
    ShareQuery share = nullptr;
};

// The local static is built on first use, so static registrations in other source files can run in
// whatever order they come.
Queries& Registered() {
    static Queries queries;
    return queries;
}

std::vector<StartUp>& StartUps() {
    static std::vector<StartUp> startUps;
    return startUps;
}

}  // namespace

void RegisterVerticalQuery(VerticalQuery query) { Registered().vertical = query; }

bool IsVertical() { return Registered().vertical && Registered().vertical(); }

void RegisterInstance(InstanceQuery instance, PresenceQuery present) {
    Registered().instance = instance;
    Registered().present = present;
}

LessonInterface* Instance() { return Registered().instance ? Registered().instance() : nullptr; }

bool HasInstance() { return Registered().present && Registered().present(); }

eng::SceneObject* InterfaceObject() {
    LessonInterface* i = Instance();
    return i ? i->InterfaceObject() : nullptr;
}

void RegisterSidePanelShare(ShareQuery query) { Registered().share = query; }

float SidePanelShare() { return Registered().share ? Registered().share() : 0.0f; }

void RegisterLandscapeStartUp(StartUp startUp) { StartUps().push_back(startUp); }

void RunLandscapeStartUps() {
    for (StartUp s : StartUps()) s();
}

}  // namespace tomo::interface_hooks
