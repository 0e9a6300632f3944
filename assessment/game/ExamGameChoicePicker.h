#pragma once
// The game show's answer picker: one toggle per key ("A" to "E"), the decide button and the
// clock, whose image fill shows the time left. The clock stops when it runs out, so the
// time-over listener is called once per question.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"

namespace tomo {

class ExamGameChoicePicker : public eng::Behaviour {
    TOMO_COMPONENT(ExamGameChoicePicker)

    std::vector<eng::Ref<eng::Toggle>> choicesToggles;
    eng::Ref<eng::Button> decideBtn;
    eng::Ref<eng::Image> timer;
    float time = 120;
    float totalTime = 120;
    float timeScale = 1;
    std::function<void(const std::string&)> choiceListener;
    std::function<void()> timeOverListener;

    void ResetPicker();
    void SetTimeRemaining(float t);
    void ToggleChanged(bool on, eng::Toggle* toggle);
    void DecisionMade();
    void SetChoicesInactive(const std::vector<std::string>& keys);
    void AddTimeToClock(float fraction);
    // The key whose toggle is on, or "".
    std::string Chosen() const;

    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool timedOut_ = false;
};

}  // namespace tomo
