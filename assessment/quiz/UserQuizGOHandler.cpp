/*
 * Shows one question at a time on the quiz panel and passes the user's choices to listeners
 * supplied by the caller. SetupQuestion fills the toggles and records which alternative each one
 * stands for, and UserClickedOnAnswer looks the chosen toggle up in that map. Start connects the
 * buttons and toggles, while the listeners can be replaced later because the buttons call methods
 * that read the current ones. ShowPopup ends the round by installing the review and continue
 * listeners and showing the matching pop-up.
 */
#include "assessment/quiz/UserQuizGOHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/routines/Routine.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/RectTransform.h"
#include "lessons/StepRecorder.h"
#include "lessons/TrackManager.h"

namespace tomo {

TOMO_REGISTER(UserQuizGOHandler, eng::Behaviour,
              fields(questionText, toggleGroup, alternativesToggles, alternativesTexts, answerButton, backButton,
                     nextButton, nextIcon, doneIcon, successPopup, successGoBackBtn, successGoNextBtn, failPopup,
                     failGoBackBtn, failGoNextBtn, incompleteWarning, introMoveOn),
              methods(UserClickedOnAnswer, UserClickedOnBack, UserClickedOnNext, UserRequestedBackToContent,
                      UserRequestedContinue, SomeToggleChanged))

namespace {

void SetShown(eng::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class T>
void SetShown(const eng::Ref<T>& c, bool shown) {
    // Switches the whole object that carries the component, not just the component.
    if (auto* p = c.get()) p->gameObject()->SetActive(shown);
}

void Call(const std::function<void()>& fn) {
    // Calling an empty std::function throws, so a button whose listener is not set yet does
    // nothing.
    if (fn) fn();
}

// The alternatives that fit `slots` toggles: the first ones in order, with the last replaced by
// the first correct alternative when none of those kept is correct.
std::vector<Question::AlternativePtr> Fitting(const std::vector<Question::AlternativePtr>& all, size_t slots) {
    if (all.size() <= slots) return all;
    // With five alternatives, four slots and only the fifth correct, the result is the first,
    // second, third and fifth.
    std::vector<Question::AlternativePtr> kept(all.begin(), all.begin() + static_cast<long>(slots));
    auto isRight = [](const Question::AlternativePtr& a) { return a->correct; };
    if (slots > 0 && std::none_of(kept.begin(), kept.end(), isRight)) {
        // Searching the full list is enough: none of the kept ones is correct, so a match lies
        // beyond them.
        auto right = std::find_if(all.begin(), all.end(), isRight);
        if (right != all.end()) kept.back() = *right;
    }
    return kept;
}

}  // namespace

// The action is bound as a member pointer, so the listener is looked up at click time. An unset
// button is skipped.
void UserQuizGOHandler::Bind(const eng::Ref<eng::Button>& button, void (UserQuizGOHandler::*action)()) {
    if (auto* b = button.get()) b->onClick.AddListener(this, [this, action] { (this->*action)(); });
}

void UserQuizGOHandler::Start() {
    for (const auto& t : alternativesToggles)
        if (auto* toggle = t.get()) toggle->onValueChanged.AddListener(this, [this](bool) { SomeToggleChanged(); });
    Bind(answerButton, &UserQuizGOHandler::UserClickedOnAnswer);
    Bind(backButton, &UserQuizGOHandler::UserClickedOnBack);
    Bind(nextButton, &UserQuizGOHandler::UserClickedOnNext);
    Bind(successGoNextBtn, &UserQuizGOHandler::UserRequestedContinue);
    Bind(failGoNextBtn, &UserQuizGOHandler::UserRequestedContinue);
    Bind(introMoveOn, &UserQuizGOHandler::UserRequestedContinue);
    Bind(successGoBackBtn, &UserQuizGOHandler::UserRequestedBackToContent);
    Bind(failGoBackBtn, &UserQuizGOHandler::UserRequestedBackToContent);
    TrackStepPtr step = TrackManager::GetSelectedStep();
    TrackPtr track = TrackManager::GetCurrentTrack();
    // In a track of four steps, index 3 is the last: 3 >= 4 - 1. Without a step or a track this is
    // false, and the done icon is the one hidden.
    bool last = step && track && track->GetIndex(step->Id()) >= static_cast<int>(track->GetAllSteps().size()) - 1;
    SetShown(last ? nextIcon : doneIcon, false);
    // The user may skip the quiz forward only after passing it once.
    if (step && StepRecorder::GetRecorder().GetView(step->Id() + "Answer", step->SceneId()) == 0) SetShown(nextButton, false);
    StartRoutine(LayoutOnStart(), "layout");
}

// The offset is set and taken back one frame later so that the panel's layout is recomputed.
eng::Routine UserQuizGOHandler::LayoutOnStart() {
    auto* rect = dynamic_cast<eng::RectTransform*>(transform());
    if (rect) rect->SetOffsetMax({1, 1});
    co_await eng::NextFrame();
    if (rect) rect->SetOffsetMax({0, 0});
}

// Called again for every question on the same panel, so it replaces the three listeners and resets
// everything the previous question left in the toggles and the map.
void UserQuizGOHandler::SetupQuestion(const Question& q, const Exam& exam, AlternativeChoosen answer,
                                      UserMovedAwayFromQuiz back, UserMovedAwayFromQuiz next) {
    answerListener = std::move(answer);
    backListener = std::move(back);
    nextListener = std::move(next);
    // Entries of the previous question must go, or a toggle unused this time would still lead to
    // an old alternative.
    alternativesByToggleName.clear();
    if (auto* t = questionText.get()) t->SetText(exam.GetText(q.id));
    if (q.alternatives.size() > alternativesToggles.size())
        eng::Log::Error("Too many alternatives for this question, ignoring some");
    // From here on, indices refer to this list and not to q.alternatives, since the last slot may
    // hold a swapped-in alternative.
    std::vector<Question::AlternativePtr> shown = Fitting(q.alternatives, alternativesToggles.size());
    for (size_t i = 0; i < alternativesToggles.size(); ++i) {
        eng::Toggle* toggle = alternativesToggles[i].get();
        if (!toggle) continue;
        const bool used = i < shown.size();
        toggle->gameObject()->SetActive(used);
        if (!used) continue;
        if (i < alternativesTexts.size())
            if (auto* text = alternativesTexts[i].get()) text->SetText(exam.GetText(shown[i]->id));
        // The object name is the key, so the toggles need distinct names. With a shared name the
        // later toggle would overwrite the earlier one's alternative.
        alternativesByToggleName[toggle->gameObject()->name] = shown[i];
    }
    for (const auto& t : alternativesToggles)
        if (auto* toggle = t.get()) toggle->SetIsOn(false);
    // Called directly so that the answer button is disabled for the new question even if no toggle
    // changed its value.
    SomeToggleChanged();
}

void UserQuizGOHandler::ShowPopup(bool success, bool hasCompletedTest, UserMovedAwayFromQuiz review,
                                  UserMovedAwayFromQuiz next) {
    // Both listeners are in place before the pop-up appears, so its buttons act on this result.
    // The continue listener set earlier for the introduction is replaced here.
    reviewContentListener = std::move(review);
    continueListener = std::move(next);
    SetShown(success ? successPopup.get() : failPopup.get(), true);
    if (hasCompletedTest) SetShown(incompleteWarning.get(), false);
}

void UserQuizGOHandler::SomeToggleChanged() {
    bool anyOn = std::any_of(alternativesToggles.begin(), alternativesToggles.end(), [](const eng::Ref<eng::Toggle>& t) {
        // Hidden toggles are left out, so one that is on but unused by this question cannot enable
        // the answer button.
        return t.get() && t->isOn() && t->gameObject()->activeSelf();
    });
    if (auto* b = answerButton.get()) b->SetInteractable(anyOn);
}

// Takes the first toggle that is on, in list order. Having none on, or one without an entry in the
// map, ends in the error below and the listener is not called.
void UserQuizGOHandler::UserClickedOnAnswer() {
    for (const auto& t : alternativesToggles) {
        eng::Toggle* toggle = t.get();
        if (!toggle || !toggle->isOn()) continue;
        auto it = alternativesByToggleName.find(toggle->gameObject()->name);
        if (it == alternativesByToggleName.end()) break;
        if (answerListener) answerListener(it->second);
        // The listener may already have set up the next question and rebuilt the map, so the loop
        // must not go on.
        return;
    }
    eng::Log::Error("Answering with null alternative, should not happen.");
}

void UserQuizGOHandler::UserClickedOnBack() { Call(backListener); }
void UserQuizGOHandler::UserClickedOnNext() { Call(nextListener); }
void UserQuizGOHandler::UserRequestedBackToContent() { Call(reviewContentListener); }
void UserQuizGOHandler::UserRequestedContinue() { Call(continueListener); }

std::string UserQuizGOHandler::DebugState() const {
    // Counts the alternatives mapped to toggles, which can be fewer than the question has.
    return std::to_string(alternativesByToggleName.size()) + " alternatives";
}

}  // namespace tomo
