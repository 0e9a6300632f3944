/*
 * Checks the watched keys every frame and sends the messages of those that pass the test for the
 * chosen mode. Start files the configured tokens by key through AddToken, which other code may
 * also call later; Update reads only these two containers, not `tokens`.
 */
#include "objects/messages/buttons/KeyListener.h"

#include <iterator>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(KeyListener::KeyToken, void, fields(key, target, message))
TOMO_REGISTER(KeyListener, eng::Behaviour, fields(tokens, listenTo))

namespace {

using KeyTest = bool (*)(eng::KeyCode);
// By ListenMode.
constexpr KeyTest kKeyTests[] = {
    [](eng::KeyCode k) { return eng::Input::GetKey(k); },
    [](eng::KeyCode k) { return eng::Input::GetKeyDown(k); },
    [](eng::KeyCode k) { return eng::Input::GetKeyUp(k); },
};

}  // namespace

void KeyListener::Start() {
    for (const auto& kt : tokens) AddToken(kt);
}

void KeyListener::AddToken(const KeyToken& kt) {
    keys.insert(kt.key);
    // Two tokens on one key share a single entry in `keys`, so the key is tested once and both
    // send.
    keyHash[kt.key].push_back(kt);
}

void KeyListener::Update() {
    // A negative number becomes a huge size_t and is caught by the same test.
    const auto mode = static_cast<size_t>(listenTo);
    if (mode >= std::size(kKeyTests)) return;  // a number from a file that names no mode
    const KeyTest test = kKeyTests[mode];
    // Copies: a receiver may add tokens.
    const auto watched = keys;
    for (eng::KeyCode key : watched) {
        if (!test(key)) continue;
        const auto list = keyHash[key];
        for (const auto& kt : list)
            if (auto* o = kt.target.get()) o->SendMessage(eng::Name(kt.message), {}, false);
    }
}

}  // namespace tomo
