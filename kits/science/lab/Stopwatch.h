#pragma once
// The stopwatch widget: a play/pause button with two icons and a clock text ("SS:CC", seconds
// and hundredths; minutes are not shown). AutoControleCronometro binds it to animators: pausing
// stops them, playing resumes them (a run that has ended starts again), and the clock shows the
// first running one's progress; when that run ends the stopwatch pauses with it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

using CronometroListener = std::function<void()>;

class UICronometro : public eng::Behaviour {
    TOMO_COMPONENT(UICronometro)

    eng::Ref<eng::Text> myText;
    eng::Ref<eng::Button> myPlayPauseBtn;
    eng::Ref<eng::SceneObject> playIcon;
    eng::Ref<eng::SceneObject> pauseIcon;
    bool runByMyself = false;  // not read

    void ClickOnMyButton();
    void TogglePlayPause();
    void SetPlaying();
    void SetPaused();
    void RegisterPlayListener(CronometroListener target) { playListener_ = std::move(target); }
    void RegisterPauseListener(CronometroListener target) { pauseListener_ = std::move(target); }
    void SetTimeOnClock(float time);
    // "SS:CC" of a time in seconds, rounded to whole milliseconds.
    static std::string ClockText(float time);

    bool playing() const { return playing_; }
    std::string DebugState() const override;

protected:
    void Start() override;

private:
    void ShowIcons();
    bool playing_ = false;
    CronometroListener playListener_, pauseListener_;
    bool initialized_ = false;
};

class AutoControleCronometro : public eng::Behaviour {
    TOMO_COMPONENT(AutoControleCronometro)

    std::vector<eng::Ref<eng::Animator>> animators;
    eng::Ref<UICronometro> cronometro;  // empty: the one on its own object

    void DoPause();
    void DoPlay();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float Remembered(const eng::Animator* a) const;
    std::vector<std::pair<eng::Ref<eng::Animator>, float>> speeds_;
};

}  // namespace tomo
