#include "shell/CoroutineHelper.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CoroutineHelper, eng::Behaviour)

eng::Ref<CoroutineHelper> CoroutineHelper::host;

namespace {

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
    if (CoroutineHelper* live = host.get()) return *live;
    CoroutineHelper* found = eng::SceneObject::FindObjectOfType<CoroutineHelper>();
    if (!found) found = eng::SceneObject::Create(hostName)->AddComponent<CoroutineHelper>();
    host = found;
    return *found;
}

void CoroutineHelper::CallMethodLater(int ciclesToWait, Callback callback, float cicleTime) {
    Host().StartRoutine(WaitThenCall(ciclesToWait, cicleTime, std::move(callback)));
}

}  // namespace tomo
