/*
 * Delays a callback by running a small routine on a host component, which is looked up first and
 * created only if none is found.
 */
#include "shell/CoroutineHelper.h"

#include <utility>

#include "engine/core/objects/Instance.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CoroutineHelper, eng::Behaviour)

namespace {

// The callback is taken by value, so the routine owns it while suspended and the caller's copy may
// go. An empty one is waited for but not called.
eng::Routine WaitThenCall(int cycles, float cycleTime, CoroutineHelper::Callback callback) {
    for (int i = 0; i < cycles; ++i) {
        if (cycleTime > 0)
            co_await eng::Seconds(cycleTime);
        else
            co_await eng::NextFrame();
    }
    if (callback) callback();
}

}  // namespace

CoroutineHelper& CoroutineHelper::Host() {
    if (auto* found = eng::FindOrCreate<CoroutineHelper>({.objectName = "", .includeInactive = false})) return *found;
    auto* made = eng::SceneObject::CreateManager(hostName)->AddComponent<CoroutineHelper>();
    eng::RememberInstance(made);
    return *made;
}

void CoroutineHelper::CallMethodLater(int ciclesToWait, Callback callback, float cicleTime) {
    Host().StartRoutine(WaitThenCall(ciclesToWait, cicleTime, std::move(callback)));
}

}  // namespace tomo
