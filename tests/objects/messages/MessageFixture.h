#pragma once
// Scenes for the message senders: a recorder component that logs every named message it gets,
// with its argument, and helpers for keys and for pointer presses on a cube in front of a
// main camera.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/Value.h"
#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Camera.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Each call is logged as "Method" or "Method(value)" (the value's kind and text).
class MessageRecorder : public eng::Behaviour {
    TOMO_COMPONENT(MessageRecorder)

    std::vector<std::string> calls;
    bool logUpdates = false;  // also log "Update" each frame

    void Ping() { calls.push_back("Ping"); }
    void Pong() { calls.push_back("Pong"); }
    void DoUpdate() { calls.push_back("DoUpdate"); }
    void Take(const eng::Value& v);
    void Enter() { calls.push_back("Enter"); }
    void Leave() { calls.push_back("Leave"); }
    void Take2(const eng::Value& v);

protected:
    void Update() override {
        if (logUpdates) calls.push_back("Update");
    }
};

class MessageTest : public eng::test::EngineTest {
protected:
    // An active object with a recorder.
    MessageRecorder* Recorder(const char* name = "Receiver");
    // A component added to an inactive object, so that fields can be set before it wakes; the
    // object is activated by Wake.
    template <class T>
    T* Sleeping(const char* name = "Sender") {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }
    void Wake(eng::Component* c) { c->gameObject()->SetActive(true); }
    // Presses and releases in separate frames.
    void KeyDown(const char* key) {
        eng::Input::Feed().KeyDown(key);
        Frames(1);
    }
    void KeyUp(const char* key) {
        eng::Input::Feed().KeyUp(key);
        Frames(1);
    }

    // A main camera at the origin looking along +Z at a unit cube 5 units away that covers the
    // centre of the screen.
    eng::SceneObject* PointerScene();
    void Press(bool down);
    void Tap() {
        Press(true);
        Press(false);
    }
};

}  // namespace tomo::test
