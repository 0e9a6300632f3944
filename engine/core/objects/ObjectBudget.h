#pragma once
// How many scene objects an engine holds, against the most it lets live at once. A scene object
// counts from its making (by a scene load, a template instance, a copy or in code) to its
// destruction; while the engine holds kMaxLiveObjects, no other is made: the maker gets null.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// The most scene objects one engine holds at once: a scene and a template instance each at the
// cap of one load (kMaxObjectsPerLoad), and room besides.
inline constexpr size_t kMaxLiveObjects = 250000;
// How many objects past the budget managers' objects may take (SceneObject::CreateManager): one
// object per manager type, which a static accessor hands out and cannot do without.
inline constexpr size_t kReservedForManagers = 1000;

struct ObjectCounts {
    size_t live = 0;         // scene objects made and not yet destroyed
    uint64_t destroyed = 0;  // scene objects destroyed since the engine began
    // A refusal was reported since the count was last below the budget: the makers refused
    // meanwhile report nothing more, so a loop that keeps asking logs one line.
    bool reported = false;
};

// The current engine's counts; all zero without an engine.
ObjectCounts SceneObjectCounts();

namespace objectbudget {

// Whether the current engine may make one more scene object now (always, without an engine);
// `reserve` more than the budget for a manager's object.
bool HasRoom(size_t reserve = 0);
// For a maker refused for want of room: true when it is the first of its spell at the budget,
// the one to report.
bool FirstRefusal();
// The reason a refused maker reports.
std::string RefusalReason();

// For scene objects themselves: each counts itself in when made (the counts it went into, null
// without an engine) and out when destroyed, when those are still the current engine's.
const ObjectCounts* Count();
void Uncount(const ObjectCounts* in);

}  // namespace objectbudget
}  // namespace eng
