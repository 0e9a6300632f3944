#pragma once
// The controller of one scene camera: a registry of controllers by camera identifier, the one
// selected target object, the hand-over of camera operations to the target's behaviours, the
// timed camera animations those behaviours register, a per-frame lock, and the camera's saved
// state through the persistence manager.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "annotation/QorSerial.h"
#include "camera/core/MCTargetBehaviour.h"
#include "engine/core/routines/Event.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/xml/OptionalField.h"

namespace tomo {

// The saved camera: what was selected, where the camera looked and from where.
struct MCamSS {
    TOMO_RECORD(MCamSS)
    std::optional<std::string> selectedIdU;
    eng::Vector3 lookingAt;
    eng::Vector3 lookingThrough;
};

// A timed-animation callback taking the time fraction. Two tickers with the same owner and
// method name are the same key.
struct Ticker {
    eng::Ref<eng::Component> owner;
    const void* ownerKey = nullptr;
    std::string method;
    std::function<void(float)> fn;
    bool SameAs(const Ticker& o) const { return ownerKey == o.ownerKey && method == o.method; }
};

struct TimeIterator {
    float startTime = 0;
    // Negative: endless, with the absolute value as the time unit.
    float totalTime = 0;
    Ticker target;
    bool interrupt = false;
    float priority = 0;
};

class MCam : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(MCam)

    eng::Ref<eng::Camera> targetCamera;
    eng::Ref<eng::SceneObject> targetObject;
    std::string camId;
    bool canSelect = true;
    bool delayRestore = true;
    std::string serialToRestore;

    std::vector<eng::Ref<MCTMove>> moveRefs;
    std::vector<eng::Ref<MCTRotate>> rotateRefs;
    std::vector<eng::Ref<MCTLookAt>> lookAtRefs;
    std::vector<eng::Ref<MCTargetBehaviour>> targets;

    bool interrupted = false;
    int lockedTick = 0;
    bool locked = false;
    eng::Event<> onSelect;
    eng::Event<> onUnselect;
    std::vector<TimeIterator> iterators;

    // Registry.
    static MCam* GetInstance(const std::string& id = "");
    static void LockAll();
    static void ForceUnlockAll();
    static const std::string& firstCam();
    static int camCount();
    static std::vector<MCam*> Instances();

    // Selection.
    void Select(eng::SceneObject* target, int maxPriority = 100);
    void UnSelect(bool silently = false);
    eng::SceneObject* GetSelectedTargetObject() const { return targetObject.get(); }
    // Runs a selection change now or, when asked for while this controller is selecting or
    // unselecting (by a reaction), once that has finished, in the order asked.
    void QueueSelection(std::function<void()> change);

    // Camera operations; with reflect the target's first behaviour of the kind does the work.
    void MoveTo(eng::Vector3 position, bool reflect = true);
    void MoveTo(eng::Transform* moveTarget, bool reflect = true);
    // The one-argument form logs the move.
    void MoveBy(eng::Vector3 delta);
    void MoveBy(eng::Vector3 delta, bool reflect);
    void RotateBy(eng::Vector2 direction, bool reflect = true);
    void LookAt(eng::SceneObject* target, bool reflect = true);
    void LookAt(eng::Vector3 target, bool reflect = true);
    void ZoomTo(float amount, bool reflect = true);
    void ZoomBy(float delta, bool reflect = true);

    void LockInteraction() { lockedTick = 2; }
    void ForceUnlock();
    bool isLocked() const { return locked; }

    // Timed animations.
    void RegisterIterator(Ticker target, float totalTime, float priority, bool interrupt);
    void RemoveIterator(const Ticker& target, bool silently = false);
    void RemoveIterators(bool silently = false);
    void ClearIterator() { iterators.clear(); }
    bool HasIterator(const Ticker& target) const;
    void Interrupt();

    // Saved state.
    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

    // The camera's transform (the controller's own when it has no camera).
    eng::Transform* camTransform() const;
    std::string DebugState() const override;

    // The per-frame step (lock, then animations); runs in LateUpdate.
    void AfterUpdates();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildLists(eng::SceneObject* target);
    void TickLock();
    void RunAnimations();
    void DoRestore(const MCamSS& state);
    eng::Routine DelayedRestore();
    void FreeRotate(eng::Vector2 direction);

    struct SelectingScope;
    int selecting_ = 0;
    std::vector<std::function<void()>> queuedSelections_;
};

// A ticker for method `method` of `owner`.
template <class T>
Ticker MakeTicker(T* owner, const char* method, std::function<void(float)> fn) {
    return Ticker{eng::Ref<eng::Component>(owner), static_cast<const void*>(owner), method, std::move(fn)};
}

}  // namespace tomo
