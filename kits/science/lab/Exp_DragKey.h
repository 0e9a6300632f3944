#pragma once
// A part of an experiment that the user drags into a receiver (a battery into its socket, say).
// Picked up, it moves to the carried layer; released over a receiver that accepts it, it moves
// into the receiver's first anchor and the receiver pulls it home; otherwise it goes back to its
// last receiver (with `persistReceiver`) or home. It tells its own object what happens
// ("KeyRemoved", "WasPickedUp", "WasReleased", "ReturningToLastReceiver", "ConnectedToReceiver",
// "ReturningKey"; no receiver required).
#include <string>

#include "camera/drag/DragObjectAlongPlane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kits/science/lab/Exp_Component.h"
#include "objects/motion/Mover.h"

namespace tomo {

class Exp_DragReceiver;
class Exp_LayerChanger;

class Exp_DragKey : public Exp_Component {
    TOMO_COMPONENT(Exp_DragKey)

    std::string keytag = "Key";
    std::string keyId;
    std::string keyDetails;
    float keyValue = 0;
    float keySubValue = 0;
    eng::Ref<Mover> pickupMover;
    bool persistReceiver = false;
    bool resetKeyPosition = true;
    static constexpr float moveTime = 0.25f;
    static constexpr int targetLayer = 18;  // the layer while carried

    std::string id() const override { return keyId; }
    const std::string& subId() const { return keyDetails; }
    float value() const { return keyValue; }
    float subValue() const { return keySubValue; }

    void Initialize();
    void SetInitialPositionNow();
    void Return();
    void MoveTo(eng::Vector3 targetPos, bool returnParent);
    void GoToReceiver(Exp_DragReceiver* receiver);
    void SetReceiver(Exp_DragReceiver* receiver);
    void Pop();
    void Pickup();
    // The first receiver under the screen position, nearest first, that accepts the key and is free.
    Exp_DragReceiver* CheckHit(eng::Vector2 pos);
    void EnableInterface();
    void DisableInterface();
    void SetLastReceiver(Exp_DragReceiver* receiver);
    Exp_DragReceiver* GetLastReceiver() const;
    Exp_DragReceiver* ThisReceiver() const;
    bool Connected() const;
    bool connected() const { return Connected(); }
    // Reads a decimal number with "." whatever the language; keeps the old value when the text is
    // not a number.
    void SetValue(const std::string& number);

    virtual void PickedUp();
    virtual void WasRemoved();
    virtual void WasConnected();

    // Pointer messages of the key's collider.
    void WasDragged();
    void DragEnd(eng::Vector2 pos);

    bool dragging() const { return dragging_; }
    bool initialized() const { return initialized_; }
    std::string DebugState() const override;

protected:
    void Start() override { Initialize(); }
    void OnDestroy() override;

private:
    void Tell(eng::Name message, const eng::Value& arg = {});
    void ComeBack(Exp_DragReceiver* last);

    eng::Ref<eng::Transform> originalParent_;
    eng::Vector3 originalPosition_;
    eng::Quaternion originalRotation_;
    eng::Vector3 originalScale_;
    eng::Ref<Mover> mover_;
    eng::Ref<eng::SceneObject> startMoverPos_, endMoverPos_;
    eng::Ref<DragObjectAlongPlane> doap_;
    eng::Ref<DragByCollider> dbc_;
    eng::Ref<Exp_DragReceiver> currReceiver_, lastReceiver_;
    bool dragging_ = false;
    bool initialized_ = false;
};

}  // namespace tomo
