#pragma once
// Per-engine state of a module (the cameras, colliders or animations it tracks, with its phase
// hooks). Created on first use for the current engine and replaced once that engine is gone:
// the hooks it installs carry a token whose destruction, together with the engine's hook table,
// marks the state stale.
#include <memory>

#include "engine/core/Engine.h"

namespace eng {

using EngineToken = std::shared_ptr<void>;

// S needs a default constructor and `void Install(Engine&, const EngineToken&)`, which
// registers its hooks with lambdas that capture the token.
template <class S>
S& EngineLocal() {
    static std::unique_ptr<S> state;
    static bool stale = true;
    static Engine* owner = nullptr;
    Engine* current = Engine::Current();
    if (!state || stale || owner != current) {
        state = std::make_unique<S>();
        owner = current;
        stale = current == nullptr;
        if (current) {
            EngineToken token(nullptr, [](void*) { stale = true; });
            state->Install(*current, token);
        }
    }
    return *state;
}

}  // namespace eng
