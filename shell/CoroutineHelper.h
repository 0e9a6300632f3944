#pragma once
// Calls a function after a number of frames or timed cycles, on a routine hosted by the scene
// object "CoroutineHelper" (made on first use). Pending calls end with the scene.
#include <functional>

#include "engine/core/objects/Component.h"

namespace tomo {

class CoroutineHelper : public eng::Behaviour {
    TOMO_COMPONENT(CoroutineHelper)

    using Callback = std::function<void()>;

    static constexpr const char* hostName = "CoroutineHelper";

    // Calls callback after ciclesToWait cycles: cicleTime seconds of scaled time each when above
    // 0, one frame each otherwise. With 0 cycles or fewer it runs before this returns. Calls
    // started in one frame with the same wait run in the order they were started.
    static void CallMethodLater(int ciclesToWait, Callback callback, float cicleTime = 0);

    // The scene's host, found or made.
    static CoroutineHelper& Host();
};

}  // namespace tomo
