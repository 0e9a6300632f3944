/*
 * Keeps the current engine's tally of living and destroyed scene objects and answers whether one
 * more may be made. Count raises the tally and hands back the counts used, which Uncount later
 * compares with the engine's own. The reported flag ties refusals together: FirstRefusal sets it,
 * and Uncount clears it.
 */
#include "engine/core/objects/ObjectBudget.h"

#include "engine/core/Engine.h"

namespace eng {

ObjectCounts SceneObjectCounts() {
    Engine* e = Engine::Current();
    const ObjectCounts* counts = e ? e->FindSubsystem<ObjectCounts>() : nullptr;
    return counts ? *counts : ObjectCounts{};
}

namespace objectbudget {

bool HasRoom(size_t reserve) {
    Engine* e = Engine::Current();
    const ObjectCounts* counts = e ? e->FindSubsystem<ObjectCounts>() : nullptr;
    // An ordinary maker passes 0 and is refused at 250000 live objects; a manager's passes 1000
    // and goes on to 251000.
    return !counts || counts->live < kMaxLiveObjects + reserve;
}

bool FirstRefusal() {
    Engine* e = Engine::Current();
    if (!e) return true;
    ObjectCounts& counts = e->Subsystem<ObjectCounts>();
    if (counts.reported) return false;
    counts.reported = true;
    return true;
}

std::string RefusalReason() { return "more than " + std::to_string(kMaxLiveObjects) + " live objects"; }

const ObjectCounts* Count() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    ObjectCounts& counts = e->Subsystem<ObjectCounts>();
    ++counts.live;
    return &counts;
}

void Uncount(const ObjectCounts* in) {
    Engine* e = Engine::Current();
    ObjectCounts* counts = e && in ? e->FindSubsystem<ObjectCounts>() : nullptr;
    if (counts != in) return;  // counted by an engine that is gone, or not at all
    --counts->live;
    ++counts->destroyed;
    if (counts->live < kMaxLiveObjects) counts->reported = false;
}

}  // namespace objectbudget
}  // namespace eng
