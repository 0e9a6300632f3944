#pragma once
// A sequence of named messages, each sent once at its own time after the component is enabled
// (time / speed + baseTime seconds). Every enabling starts a new run with nothing sent.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class DelayedMessageArray : public eng::Behaviour {
    TOMO_COMPONENT(DelayedMessageArray)

    struct MessageTime {
        TOMO_RECORD(MessageTime)
        std::string message;
        float time = 1;

        MessageTime() = default;
        MessageTime(std::string message, float time) : message(std::move(message)), time(time) {}
        bool sent() const { return _sent; }
        void SetSent(bool s) { _sent = s; }

    private:
        bool _sent = false;
    };

    std::vector<MessageTime> messages;
    bool broadcast = false;
    float baseTime = 0;
    eng::Ref<eng::SceneObject> target;
    bool autoDestroy = true;
    float speed = 1;

    bool isRunning() const { return running; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool AllSent() const;
    void Send(const MessageTime& m) const;

    float startTime = 0;
    bool running = true;
};

}  // namespace tomo
