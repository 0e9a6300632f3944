#pragma once
// The on-screen zoom slider: forwards its value (0 farthest, 1 nearest) to the zoom listeners,
// takes values written back by the camera without echoing them, and tells its animator about
// presses and annotation editing.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/routines/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/Slider.h"

namespace tomo {

class ZoomSliderHandler : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
    TOMO_COMPONENT(ZoomSliderHandler)

    using ZoomCallback = std::function<void(float)>;

    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<eng::Slider> mySlider;
    // Shown only once a listener is registered.
    eng::Ref<eng::SceneObject> sliderHolder;
    eng::Event<float> callbacks;
    // While set, value changes do not reach the listeners.
    bool lockCallback = false;

    // The handler created last (null once it is gone).
    static ZoomSliderHandler* instance();

    // Adds a listener (an empty one is ignored; the id is 0 then) and shows the holder. The
    // owner-bound form drops the listener when its owner is destroyed (see eng::Event).
    eng::ListenerId AddListener(ZoomCallback callback);
    eng::ListenerId AddListener(const eng::Object* owner, ZoomCallback callback);
    // The slider's value-change binding: calls the listeners unless locked.
    void ZoomSliderChanged(float value);
    // Moves the slider; with callback false its listeners are not called.
    void SetValue(float value, bool callback);
    float GetValue() const;
    void SetDeltaValue(float delta, bool callback);
    // Nudges the slider and the listeners so that they re-apply the current value.
    void Refresh();

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    std::string DebugState() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Routine RefreshRoutine();
};

}  // namespace tomo
