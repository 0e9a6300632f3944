/*
 * Plays an exam as a game show: one wrong answer or the end of time loses, and enough right
 * answers win. Start draws the exam and connects the picker, whose callbacks lead to
 * UserPickedAnAlternative and TimeEndedOnQuestion. The text in state steers everything: it goes
 * from "fading" to "answering" for each question and ends in "victory", "failure" or "timeover"
 * through Finish. Fades, votes and the wheel are named routines, and starting one first stops the
 * running one of that name. The question on show lives in alternativesByKey, which answers, votes
 * and the wheel all read.
 */
#include "assessment/game/ExamGameShowHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assessment/game/SpecialGameButton.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/text/Regex.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/RectTransform.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(ExamGameShowHandler, eng::Behaviour,
              fields(choicePicker, scoreShowerGOs, questionText, questionImage, questionImageLayout, questionHolderScroll,
                     optionsTexts, optionsTextHolders, optionsImages, optionsGrid, voteResultPopup,
                     alternativeVoteSliders, wheelResultPopup, wheel, wheelFeedback, tweeners, specialButtons,
                     interactablesToShutOffOnTween, victoryPopup, failurePopup, timeOverPopup, alternativeKeys, fadeTime,
                     numberFeedback, examName, sizeInQuestions, jumpsAvailable, showingQuestion, score, state),
              caps((sizeInQuestions, Exam::kMostQuestions), (jumpsAvailable, Exam::kMostQuestions)),
              methods(ShowNextQuestion, UserPickedAnAlternative, UseSkipTool, UseTimeTool, UseVoteTool, UseWheelTool,
                      TimeEndedOnQuestion, EndExam))

namespace {

constexpr float kVoteRiseSeconds = 1.5f;
// Degrees the wheel is turned for each unit of k before it spins.
constexpr float kWheelStep = 46;
// Degrees per second gained each second: half a second of it brings the wheel to about 400 degrees
// per second, which the slow-down of 80 uses up in about five seconds.
constexpr float kWheelSpinUp = 800;
constexpr float kWheelSpinUpSeconds = 0.5f;
constexpr float kWheelSlowDown = 80;
constexpr float kWheelPause = 2;
// Share of the total time that the vote and the wheel give back to the clock.
constexpr float kLifelineTime = 0.2f;
constexpr float kFadeDone = 0.001f;

// Works for references to scene objects and to components, where the component's own object is
// switched. An empty reference is passed over.
template <class T>
void Show(const eng::Ref<T>& o, bool shown) {
    if (auto* p = o.get()) {
        if constexpr (std::is_same_v<T, eng::SceneObject>)
            p->SetActive(shown);
        else
            p->gameObject()->SetActive(shown);
    }
}

// An image name is a plain resource name below the images folder.
bool PlainName(const std::string& name) {
    // Names in subfolders such as "maps/rio" pass; "../x", "/x" and "c:x" do not. The empty test
    // comes first because front() needs a character.
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos && name.find(':') == std::string::npos;
}

}  // namespace

void ExamGameShowHandler::Start() {
    // Only logged: the game goes on, and Fill checks each index against these lists before using
    // it.
    if (optionsTexts.size() != 5 || optionsTextHolders.size() != 5)
        eng::Log::Error("Imporperly setup Exam structure, not enough injected options");
    auto bank = std::make_shared<ExamBank>();
    bank->Load(ExamBank::kFolder + examName);
    // Questions for the skips are drawn on top of those needed to win: 10 to win and 3 jumps draw
    // 13. The sum is 64 bits wide because two large ints would overflow.
    const int64_t drawn = static_cast<int64_t>(sizeInQuestions) + jumpsAvailable;  // each at most an int
    myExam = std::make_unique<Exam>(bank, static_cast<int>(std::clamp<int64_t>(drawn, 0, Exam::kMostQuestions)), true,
                                    false, "");
    if (auto* picker = choicePicker.get()) {
        picker->choiceListener = [this](const std::string& key) { UserPickedAnAlternative(key); };
        picker->timeOverListener = [this] { TimeEndedOnQuestion(); };
    }
    for (const auto& b : specialButtons)
        if (auto* button = b.get(); button && !button->gameHandler) button->gameHandler = this;
    ShowLadder();
    // This must be caught before StartQuestion, since the question routine indexes the list
    // without a check of its own.
    if (myExam->questions.empty()) {
        eng::Log::Error("Exam " + examName + " has no questions");
        Finish("failure", failurePopup.get());
        return;
    }
    StartQuestion(0);
}

void ExamGameShowHandler::Update() {
    // The developer's skip: only in development builds, never while a text field takes keys.
    if (Ended() || !eng::Application::isDevelopmentBuild() || eng::InputField::focused()) return;
    if (eng::Input::GetKeyDown("n")) ShowNextQuestion();
}

// A new kind of ending has to be added here as well, or the clock, the skip and the wheel would go
// on as if the game were still running.
bool ExamGameShowHandler::Ended() const { return state == "victory" || state == "failure" || state == "timeover"; }

void ExamGameShowHandler::ShowLadder() {
    // Exactly the step whose index equals the score is shown; a score beyond the list hides them
    // all.
    for (size_t i = 0; i < scoreShowerGOs.size(); ++i) Show(scoreShowerGOs[i], static_cast<int>(i) == score);
}

void ExamGameShowHandler::SetLifelinesAllowed(bool allowed) {
    for (const auto& b : specialButtons)
        if (auto* button = b.get()) button->allowUse = allowed;
}

void ExamGameShowHandler::Finish(const std::string& how, eng::SceneObject* popup) {
    state = how;
    SetLifelinesAllowed(false);
    // A fade still running would otherwise set the state back to "answering" and allow the
    // lifelines again after the game is over.
    StopRoutine(eng::Name("question"));
    if (auto* picker = choicePicker.get()) picker->timeScale = 0;
    if (popup) popup->SetActive(true);
}

void ExamGameShowHandler::StartQuestion(int index) {
    showingQuestion = index;
    // Two question routines at once would both write the alphas and the state, so a skip during a
    // fade has to end the older one.
    StopRoutine(eng::Name("question"));
    StartRoutine(QuestionRoutine(index), "question");
}

eng::Routine ExamGameShowHandler::QuestionRoutine(int index) {
    state = "fading";
    SetLifelinesAllowed(false);
    if (auto* picker = choicePicker.get()) picker->timeScale = 0;
    for (const auto& o : interactablesToShutOffOnTween) Show(o, false);
    if (!interactablesToShutOffOnTween.empty())
        if (auto* first = interactablesToShutOffOnTween.front().get())
            if (auto* group = first->GetComponent<eng::CanvasGroup>()) group->alpha = 0;
    // Change of f per second: a fade time of 0.5 gives 2, so a frame of 0.1 seconds moves f by
    // 0.2. With no fade time the step is so large that any frame with time in it completes the
    // fade.
    const float step = fadeTime > 0 ? 1 / fadeTime : 1e9f;
    float f = 1;
    while (f > kFadeDone) {
        f = std::clamp(f - eng::Time::deltaTime() * step, 0.0f, 1.0f);
        // Taking the smaller value keeps a group that is already dimmer from flashing up when the
        // fade starts.
        for (const auto& g : tweeners)
            if (auto* group = g.get()) group->alpha = std::min(group->alpha, f);
        // No wait after the last step, so the new question is filled in during the same frame in
        // which the old one has vanished.
        if (f > kFadeDone) co_await eng::NextFrame();
    }
    Fill(*myExam->questions[static_cast<size_t>(index)]);
    // The reset restarts the clock, so time already runs while the new question fades in.
    if (auto* picker = choicePicker.get()) picker->ResetPicker();
    f = 1;
    while (f > kFadeDone) {
        co_await eng::NextFrame();
        f = std::clamp(f - eng::Time::deltaTime() * step, 0.0f, 1.0f);
        for (const auto& g : tweeners)
            if (auto* group = g.get()) group->alpha = 1 - f;
    }
    // Lifelines, controls and the answering state come last, because a key is accepted only in
    // that state.
    SetLifelinesAllowed(true);
    for (const auto& o : interactablesToShutOffOnTween) Show(o, true);
    state = "answering";
}

// Takes the first marker out of the text and returns the resource path of its picture: "Look
// [IMG:Q1]" leaves "Look " and gives the images folder plus "Q1". An empty result means no marker,
// a refused name or a picture that does not load.
std::string ExamGameShowHandler::ImageOf(std::string& text) const {
    static const auto pattern = eng::Regex::Compile(R"(\[IMG:(.+?)\])");
    auto match = pattern ? pattern->Find(text) : std::nullopt;
    if (!match) return "";
    const std::string name = match->group(1);
    // The marker is removed before the name is checked, so the player does not see it even when
    // the picture is refused.
    text.erase(match->position, match->length);
    if (!PlainName(name)) {
        eng::Log::Error("Exam image name " + name + " is not a plain resource name");
        return "";
    }
    const std::string path = imageFolder + name;
    if (!QorResources::Load<eng::Sprite>(path)) {
        eng::Log::Error("Exam image " + path + " not found");
        return "";
    }
    return path;
}

void ExamGameShowHandler::Fill(const Question& q) {
    std::string text = myExam->GetText(q.id);
    const std::string picture = ImageOf(text);
    if (eng::Image* image = questionImage.get()) {
        image->gameObject()->SetActive(!picture.empty());
        auto sprite = picture.empty() ? nullptr : QorResources::Load<eng::Sprite>(picture);
        if (sprite) {
            image->sprite = picture;
            float w = sprite->rect.width, h = sprite->rect.height;
            auto* view = questionHolderScroll ? dynamic_cast<eng::RectTransform*>(questionHolderScroll->transform()) : nullptr;
            const float maxWidth = view ? view->rect().width : w;
            // Pictures are shrunk to the width of the scroll view but not enlarged, and the height
            // keeps the proportion: 800 by 400 in a view 600 wide becomes 600 by 300. A view
            // without width yet leaves the natural size.
            const float width = maxWidth > 0 ? std::min(w, maxWidth) : w;
            if (eng::LayoutElement* layout = questionImageLayout.get()) {
                layout->preferredWidth_ = width;
                layout->preferredHeight_ = w > 0 ? width * h / w : h;
            }
        }
    }
    if (auto* t = questionText.get()) t->SetText(text);
    // Keys of the previous question must go, or a question with fewer alternatives would still
    // accept them.
    alternativesByKey.clear();
    bool lastWasImage = false;
    // Alternatives are matched to keys by position, and those beyond the last key are not shown.
    const size_t n = std::min(q.alternatives.size(), alternativeKeys.size());
    for (size_t i = 0; i < n; ++i) {
        std::string option = myExam->GetText(q.alternatives[i]->id);
        const bool hasMarker = option.find("[IMG:") != std::string::npos;
        const std::string optionPicture = hasMarker ? ImageOf(option) : "";
        // The marker decides, not whether the picture loaded. The last option's value sets the
        // layout for the whole question, so its options should be all pictures or all texts.
        lastWasImage = hasMarker;
        if (hasMarker) {
            if (i < optionsImages.size())
                if (auto* image = optionsImages[i].get()) {
                    image->sprite = optionPicture;
                    image->gameObject()->SetActive(!optionPicture.empty());
                }
        } else if (i < optionsTexts.size()) {
            if (auto* t = optionsTexts[i].get()) t->SetText(option);
        }
        alternativesByKey[alternativeKeys[i]] = q.alternatives[i];
    }
    Show(optionsGrid, lastWasImage);
    for (const auto& h : optionsTextHolders) Show(h, !lastWasImage);
    if (auto* scroll = questionHolderScroll.get()) scroll->SetVerticalNormalizedPosition(1);
}

void ExamGameShowHandler::UserPickedAnAlternative(const std::string& key) {
    // Answers during a fade or after the end are ignored, so one question cannot score twice once
    // the next has begun.
    if (!myExam || state != "answering") return;
    auto it = alternativesByKey.find(key);
    if (it == alternativesByKey.end()) {
        eng::Log::Error("Got answer " + key + " but could not find alternative in dictionary");
        return;
    }
    if (!it->second->correct) {
        Finish("failure", failurePopup.get());
        return;
    }
    ++score;
    // Victory depends on the score, not on the number of questions shown, so skipped questions do
    // not count towards it.
    if (score >= sizeInQuestions) {
        Finish("victory", victoryPopup.get());
        return;
    }
    ShowLadder();
    ShowNextQuestion();
}

// Shared by right answers, the skip lifeline and the developer key; it does not touch the score.
// With 13 questions, index 12 is the last, and asking for another one ends in failure.
void ExamGameShowHandler::ShowNextQuestion() {
    if (!myExam || Ended()) return;
    if (showingQuestion + 1 < static_cast<int>(myExam->questions.size())) {
        StartQuestion(showingQuestion + 1);
        return;
    }
    eng::Log::Error("Should have ended the exam by now, out of questions");
    Finish("failure", failurePopup.get());
}

void ExamGameShowHandler::TimeEndedOnQuestion() {
    // An ending that is already set must not be replaced by the clock.
    if (Ended()) return;
    Finish("timeover", timeOverPopup.get());
}

void ExamGameShowHandler::UseSkipTool() { ShowNextQuestion(); }

void ExamGameShowHandler::UseTimeTool() {
    // Refills the whole clock, unlike the share the other lifelines add; its image follows at the
    // next running Update.
    if (auto* picker = choicePicker.get()) picker->time = picker->totalTime;
}

// The bounds are random too: a right answer draws from at least 30 up to 100, a wrong one from 0
// up to at most 80. The right one usually leads, but a wrong one can beat it.
float ExamGameShowHandler::VoteValue(bool right) {
    if (right) return eng::Random::Range(eng::Random::Range(30.0f, 50.0f), 100.0f);
    return eng::Random::Range(0.0f, eng::Random::Range(10.0f, 80.0f));
}

void ExamGameShowHandler::UseVoteTool() {
    if (auto* picker = choicePicker.get()) picker->AddTimeToClock(kLifelineTime);
    for (const auto& s : alternativeVoteSliders)
        if (auto* slider = s.get()) slider->SetValue(0);
    Show(voteResultPopup, true);
    float sum = 0;
    for (size_t i = 0; i < alternativeVoteValues.size(); ++i) {
        const std::string key = i < alternativeKeys.size() ? alternativeKeys[i] : "";
        auto it = alternativesByKey.find(key);
        // A key without an alternative votes like a wrong answer.
        alternativeVoteValues[i] = VoteValue(it != alternativesByKey.end() && it->second->correct);
        sum += alternativeVoteValues[i];
    }
    std::array<float, 5> shares{};
    // Votes become shares of their sum: 75 out of 150 gives 0.5. If every vote is zero, the five
    // share equally at 0.2 and the division is avoided.
    for (size_t i = 0; i < shares.size(); ++i) shares[i] = sum > 0 ? alternativeVoteValues[i] / sum : 0.2f;
    StopRoutine(eng::Name("vote"));
    StartRoutine(VoteRoutine(shares), "vote");
}

eng::Routine ExamGameShowHandler::VoteRoutine(std::array<float, 5> shares) {
    float elapsed = 0;
    while (elapsed < kVoteRiseSeconds) {
        co_await eng::NextFrame();
        elapsed += eng::Time::deltaTime();
        // Linear rise that is capped at 1, so the last step lands exactly on the shares even when
        // the frame overshoots. Halfway, a share of 0.4 stands at 0.2.
        const float k = std::min(1.0f, elapsed / kVoteRiseSeconds);
        for (size_t i = 0; i < alternativeVoteSliders.size() && i < shares.size(); ++i)
            if (auto* slider = alternativeVoteSliders[i].get()) slider->SetValue(k * shares[i]);
    }
}

void ExamGameShowHandler::TurnWheel(float degrees) {
    if (eng::Transform* t = wheel.get()) t->RotateAround(t->position(), -t->forward(), degrees);
}

void ExamGameShowHandler::UseWheelTool() { SpinWheel(eng::Random::Range(0, 8)); }

void ExamGameShowHandler::SpinWheel(int k) {
    if (auto* picker = choicePicker.get()) picker->AddTimeToClock(kLifelineTime);
    // The offset k varies the result, since the spin that follows has no random part of its own.
    // With k at 3 the wheel first turns by 138 degrees.
    TurnWheel(static_cast<float>(k) * kWheelStep);
    Show(wheelResultPopup, true);
    StopRoutine(eng::Name("wheel"));
    StartRoutine(WheelRoutine(), "wheel");
}

eng::Routine ExamGameShowHandler::WheelRoutine() {
    // The clock stands still for the whole spin and the pause after it.
    if (auto* picker = choicePicker.get()) picker->timeScale = 0;
    if (auto* t = wheelFeedback.get()) t->SetText("");
    float speed = 0, elapsed = 0;
    while (elapsed < kWheelSpinUpSeconds) {
        co_await eng::NextFrame();
        const float dt = eng::Time::deltaTime();
        elapsed += dt;
        speed += kWheelSpinUp * dt;
        TurnWheel(speed * dt);
    }
    while (speed > 0) {
        co_await eng::NextFrame();
        const float dt = eng::Time::deltaTime();
        speed -= kWheelSlowDown * dt;
        // The last step can take the speed below zero, which would turn the wheel backwards for a
        // frame.
        if (speed > 0) TurnWheel(speed * dt);
        // Works on a copy so that the "X" stays in the template for the next frame.
        std::string feedback = numberFeedback;
        if (auto x = feedback.find('X'); x != std::string::npos) feedback.replace(x, 1, std::to_string(GetWheelNumber()));
        if (auto* t = wheelFeedback.get()) t->SetText(feedback);
    }
    co_await eng::Seconds(kWheelPause);
    // Only wrong answers are taken away: every right key is kept.
    std::vector<std::string> wrong;
    for (const std::string& key : alternativeKeys) {
        auto it = alternativesByKey.find(key);
        if (it != alternativesByKey.end() && !it->second->correct) wrong.push_back(key);
    }
    // Wrong keys are dropped at random until the wheel's number is left: four wrong keys and a 2
    // leave two to disable. The integer Range must exclude its upper end, or erase could be given
    // the end of the list.
    const size_t n = std::min(wrong.size(), static_cast<size_t>(GetWheelNumber()));
    while (wrong.size() > n) wrong.erase(wrong.begin() + eng::Random::Range(0, static_cast<int>(wrong.size())));
    if (auto* picker = choicePicker.get()) {
        picker->SetChoicesInactive(wrong);
        // The game may have ended during the spin, and then the clock must stay stopped.
        if (!Ended()) picker->timeScale = 1;
    }
    Show(wheelResultPopup, false);
}

// Expects an angle from 0 up to 360. Each number from 0 to 3 owns two opposite sectors of 45
// degrees; whatever no band covers gives 3. So 60 gives 0, 90 gives 1 and 200 gives 3, and exactly
// 45 or 225 also gives 3 because those two starts are excluded.
int ExamGameShowHandler::WheelNumberForAngle(float a) {
    struct Band {
        float from, to;
        bool fromIncluded;
        int removed;
    };
    static constexpr Band bands[] = {{45, 90, false, 0},   {90, 135, true, 1},   {135, 180, true, 2},
                                     {225, 270, false, 0}, {270, 315, true, 1}, {315, 360, true, 2}};
    for (const Band& b : bands)
        if ((b.fromIncluded ? a >= b.from : a > b.from) && a < b.to) return b.removed;
    return 3;
}

int ExamGameShowHandler::GetWheelNumber() const {
    const eng::Transform* t = wheel.get();
    float a = t ? t->eulerAngles().z : 0;
    a = std::fmod(a, 360.0f);
    // The remainder keeps the sign of the angle, so -30 is moved to 330, which gives 2. A missing
    // wheel reads as angle 0 and gives 3.
    if (a < 0) a += 360;
    return WheelNumberForAngle(a);
}

void ExamGameShowHandler::EndExam() {
    eng::Log::Info("Ended exam, score is " + std::to_string(score));
    // Destroys the whole game object that carries this handler, not just the component.
    eng::Destroy(gameObject());
}

std::string ExamGameShowHandler::DebugState() const {
    return state + " question " + std::to_string(showingQuestion) + " score " + std::to_string(score);
}

}  // namespace tomo
