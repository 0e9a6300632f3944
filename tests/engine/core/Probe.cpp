/*
 * Registers what scenes and messages can reach on Probe by name, and holds the journal that its
 * instances share.
 */
#include "tests/engine/core/Probe.h"

#include "engine/core/types/TypeBuilder.h"

namespace eng::test {

TOMO_REGISTER(Probe, Behaviour, fields(label, peer, target, marks, speed),
              methods(Ping, TakeFloat, TakeText, Tick, Tock, SelfDestruct, Counting))

std::vector<std::string>& Journal() {
    // The list outlives each test, so entries carry over until a test clears it.
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

void Probe::Update() {
    ++updates;
    Note("Update");
    // Destroys the peer's whole object, not just the peer component.
    if (destroyPeerOnUpdate && peer) DestroyImmediate(peer->gameObject());
}

Routine Probe::Counting() {
    Note("Counting 0");
    co_await NextFrame();
    Note("Counting 1");
    co_await NextFrame();
    Note("Counting 2");
}

}  // namespace eng::test
