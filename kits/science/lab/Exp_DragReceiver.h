#pragma once
// A socket of an experiment: it takes keys whose tag it accepts, pulls a taken key from
// `anchorStart` to `anchorEnd` with its connection mover, and tells its listener objects
// ("OnReceive", "OnReceiveEnd", "OnRemove", "BelongCheckFailed"; no receiver required).
// Linked receivers share occupancy: while any of them holds a key, the others refuse keys and
// keep their colliders off.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "kits/science/lab/Exp_Component.h"
#include "objects/motion/Mover.h"

namespace tomo {

class Exp_DragKey;

class Exp_DragReceiver : public eng::Behaviour {
    TOMO_COMPONENT(Exp_DragReceiver)

    std::vector<std::string> targetTags;
    eng::Ref<Exp_DragKey> currKey;
    eng::Ref<eng::Transform> anchorStart;
    eng::Ref<eng::Transform> anchorEnd;
    float connectTime = 1;
    eng::Ref<Mover> connectionMover;
    eng::Ref<Exp_Component> selfComponent;
    bool canRemoveKey = true;
    std::vector<eng::Ref<Exp_DragReceiver>> linkReceivers;

    void Initialize();
    bool GetKey(Exp_DragKey* key);
    virtual bool Belong(Exp_DragKey* key);
    bool IsFree() const;
    void RemoveKey(bool popKey);
    void RemoveKey() { RemoveKey(false); }
    void PopKey() { RemoveKey(true); }
    void SetKey(Exp_DragKey* key);
    void RemoveAllKeys();
    void ActivateCollider();
    void DeactivateCollider();
    void SendMessage(eng::Name message, Exp_DragKey* key = nullptr);
    void AddListener(eng::SceneObject* go);
    void RemoveListener(eng::SceneObject* go);
    virtual Exp_Component* GetExpComponent(const std::string& id);
    void AnimationEnded() { animationEnded_ = true; }
    void SetCanReceive() { isEnabled_ = true; }
    void SetCannotReceive() { isEnabled_ = false; }

    // The connection mover's end message.
    void OnMoverEnd(Mover* mover);

    bool animationEnded() const { return animationEnded_; }
    bool canReceive() const { return isEnabled_; }
    bool colliderEnabled() const;
    std::string DebugState() const override;

protected:
    void Start() override { Initialize(); }

private:
    void SetColliderEnabled(bool on);
    bool initialized_ = false;
    bool animationEnded_ = false;
    bool isEnabled_ = true;
    std::vector<eng::Ref<eng::SceneObject>> messageReceivers_;
};

}  // namespace tomo
