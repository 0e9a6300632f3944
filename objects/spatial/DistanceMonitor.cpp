/*
 * Update compares both points with the positions last recorded and, on a change, sends a freshly
 * measured record to the sender.
 */
#include "objects/spatial/DistanceMonitor.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DistanceMonitor::DoublePosition, void, fields(pos1, pos2, middle, distance))
TOMO_REGISTER(DistanceMonitor, eng::Behaviour, fields(pos1, pos2, broadcast, sender))

namespace {
// Positions closer than this count as equal.
constexpr float kSamePosition = 0.00001f;

bool Moved(eng::Vector3 a, eng::Vector3 b) { return (a - b).magnitude() >= kSamePosition; }
}  // namespace

DistanceMonitor::DoublePosition DistanceMonitor::Measure(eng::Vector3 p1, eng::Vector3 p2) {
    // The middle is reached from p2: for 6 and 2 on one axis, 4 / 2 + 2 = 4.
    return {p1, p2, (p1 - p2) / 2.0f + p2, (p1 - p2).magnitude()};
}

void DistanceMonitor::Start() {
    if (!sender) sender = gameObject();
}

void DistanceMonitor::Update() {
    const eng::Transform* t1 = pos1.get();
    const eng::Transform* t2 = pos2.get();
    eng::SceneObject* target = sender.get();
    // Leaving here keeps `force` set, so the first report waits until both points exist.
    if (!t1 || !t2) return;
    const eng::Vector3 p1 = t1->position(), p2 = t2->position();
    if (force || Moved(p1, lastPos1) || Moved(p2, lastPos2)) {
        const eng::Value report = eng::RecordToValue(Measure(p1, p2));
        if (target && broadcast)
            target->BroadcastMessage("DistanceChanged", report, false);
        else if (target)
            target->SendMessage("DistanceChanged", report, false);
        // Stored only when a change was noticed, so a drift too slow to count in one frame adds up
        // until it does.
        lastPos1 = p1;
        lastPos2 = p2;
    }
    force = false;
}

float DistanceFactor(float distance, bool invert) {
    if (!invert) return distance;
    return distance >= kSamePosition ? 1.0f / distance : 0.0f;
}

}  // namespace tomo
