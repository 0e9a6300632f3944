#pragma once
// A timer that sends a named message to its target (its own object by default) once `time`
// seconds have passed since it was enabled. After sending it removes itself (`autoDestroy`) or
// halts until `Reset`. `Stop` halts it and keeps a re-enabling in the same frame from
// restarting it.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class DelayedMessage : public eng::Behaviour {
    TOMO_COMPONENT(DelayedMessage)

    std::string message;
    std::string parameter;
    bool useParameter = false;
    float time = 1;
    bool broadcast = false;
    bool autoDestroy = true;
    bool autoRun = true;
    eng::Ref<eng::SceneObject> target;

    // Restart the timer from now.
    void Reset();
    void Atualizar();
    void Stop();
    // Sends the message to `target` (nothing without one).
    virtual void SendMessage(eng::SceneObject* target);

    bool isRunning() const { return running; }
    std::string DebugState() const override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // One send of the message to one object, as `broadcast` and `useParameter` say.
    void SendTo(eng::SceneObject* o) const;

private:
    void Tick();

    bool running = true;
    float startTime = 0;
    bool tempLock = false;
};

}  // namespace tomo
