#pragma once
// Sends named messages on keys: each token names a key, a target and a message, and every
// frame the key is held, pressed or released (by `listenTo`) its tokens send, in the order added.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/input/Input.h"

namespace tomo {

class KeyListener : public eng::Behaviour {
    TOMO_COMPONENT(KeyListener)

    struct KeyToken {
        TOMO_RECORD(KeyToken)
        eng::KeyCode key = eng::KeyCode::None;
        eng::Ref<eng::SceneObject> target;
        std::string message;
    };
    enum class ListenMode { onKey = 0, onKeyDown = 1, onKeyUp = 2 };

    std::vector<KeyToken> tokens;
    ListenMode listenTo = ListenMode::onKeyUp;

    void AddToken(const KeyToken& kt);
    const std::set<eng::KeyCode>& keySet() const { return keys; }

protected:
    void Start() override;
    void Update() override;

private:
    std::set<eng::KeyCode> keys;
    std::map<eng::KeyCode, std::vector<KeyToken>> keyHash;
};

TOMO_ENUM(KeyListener::ListenMode, onKey, onKeyDown, onKeyUp)

}  // namespace tomo
