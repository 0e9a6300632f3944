// Script commands of the assessment: the random stream's seed, the quiz panel, the game show
// and the token-and-slot exercises.
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "assessment/ExamTriggerManager.h"
#include "assessment/game/ExamGameShowHandler.h"
#include "assessment/game/SpecialGameButton.h"
#include "assessment/quiz/SSQuizUser.h"
#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"
#include "engine/core/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "lessons/StepRecorder.h"
#include "lessons/TrackManager.h"

namespace tomo::app {
namespace {

// Null counts as hidden, so callers can pass optional pop-ups without a check. The test covers the
// whole hierarchy: an active object under an inactive parent is not shown.
bool Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }

// The commands here press buttons through this check, so a script cannot press one that is hidden
// or disabled. A null button fails like a hidden one, which lets callers pass on the result of a
// lookup unchecked.
bool Press(eng::Button* b, ScriptContext& ctx) {
    if (!b || !b->gameObject()->activeInHierarchy()) return ctx.Fail("that button is not shown"), false;
    if (!b->IsInteractable()) return ctx.Fail("that button is disabled"), false;
    b->Press();
    return true;
}

bool Random(const Args& a, ScriptContext& ctx) {
    int seed = 0;
    if (a.size() != 1 || !ParseInt(a[0], seed, ctx)) return false;
    // A negative seed wraps to the top of the unsigned range, -1 becoming 2^64 - 1, so different
    // seeds stay different after the cast. The printed line keeps the signed value.
    eng::Random::InitState(static_cast<std::uint64_t>(seed));
    ctx.out << "random seeded " << seed << "\n";
    return true;
}

// ---- quiz ----

SSQuizUser* ActiveQuiz() {
    // Takes the first quiz user whose handler is set. Quiz and PrintQuiz dereference that handler
    // without a test of their own and depend on this condition.
    for (SSQuizUser* q : eng::SceneObject::FindObjectsOfType<SSQuizUser>(true))
        if (q->myQuizHandler) return q;
    return nullptr;
}

void PrintQuiz(SSQuizUser& q, ScriptContext& ctx) {
    UserQuizGOHandler& p = *q.myQuizHandler.get();
    TrackStepPtr step = TrackManager::GetSelectedStep();
    // Passes are kept in the step recorder as views of a made-up id, the step's id plus
    // passSuffix, within the step's scene. With no step selected the count is 0.
    const int passes = step ? StepRecorder::GetRecorder().GetView(step->Id() + SSQuizUser::passSuffix, step->SceneId()) : 0;
    ctx.out << "quiz " << q.quizFileName << ": " << q.DebugState() << ", passed " << passes << " time(s)\n";
    if (q.CurrentQuestion()) {
        ctx.out << "  question " << q.CurrentQuestion()->id << ": " << (p.questionText ? p.questionText->text : "") << "\n";
        // The printed number is the toggle's position in the full list, with inactive toggles
        // skipped but still counted. If the second of three is inactive, the lines are numbered 0
        // and 2, and those are the numbers Choose accepts.
        for (size_t i = 0; i < p.alternativesToggles.size(); ++i) {
            eng::Toggle* t = p.alternativesToggles[i].get();
            if (!t || !t->gameObject()->activeSelf()) continue;
            // A toggle is tied to its alternative by its object's name, not by its position.
            auto it = p.alternativesByToggleName.find(t->gameObject()->name);
            ctx.out << "  " << i << (t->isOn() ? " [x] " : " [ ] ") << (i < p.alternativesTexts.size() ? p.alternativesTexts[i]->text : "")
                    << (it != p.alternativesByToggleName.end() && it->second->correct ? "  (right)" : "") << "\n";
        }
    }
    // The fail pop-up serves two cases, told apart by its incomplete warning: shown, the answer
    // was incomplete; hidden, the line says "passed before". The success pop-up is tested first
    // and wins if both are active.
    ctx.out << "  answer " << (p.answerButton && p.answerButton->interactable() ? "enabled" : "disabled") << ", back "
            << (p.backButton && Shown(p.backButton->gameObject()) ? "shown" : "hidden") << ", next "
            << (p.nextButton && Shown(p.nextButton->gameObject()) ? "shown" : "hidden") << ", pop-up "
            << (Shown(p.successPopup.get()) ? "success" : Shown(p.failPopup.get()) ? "fail" : "none")
            << (Shown(p.failPopup.get()) ? (Shown(p.incompleteWarning.get()) ? " (incomplete warning)" : " (passed before)") : "")
            << "\n";
}

// Turns on the first active toggle that matches the number, or the first right or wrong one. It
// only selects: submitting is a separate press of the answer button. With several right
// alternatives, "right" still sets just the first, so a script has to choose the others by number.
bool Choose(UserQuizGOHandler& p, const std::string& what, ScriptContext& ctx) {
    for (size_t i = 0; i < p.alternativesToggles.size(); ++i) {
        eng::Toggle* t = p.alternativesToggles[i].get();
        if (!t || !t->gameObject()->activeSelf()) continue;
        const bool right = p.alternativesByToggleName[t->gameObject()->name]->correct;
        if (what == std::to_string(i) || (what == "right" && right) || (what == "wrong" && !right)) {
            t->SetIsOn(true);
            return true;
        }
    }
    return ctx.Fail("no such alternative: " + what), false;
}

// Every form needs a quiz, so that is checked before the arguments are read.
bool Quiz(const Args& a, ScriptContext& ctx) {
    SSQuizUser* q = ActiveQuiz();
    if (!q) return ctx.Fail("no quiz shown"), false;
    UserQuizGOHandler& p = *q->myQuizHandler.get();
    if (a.empty()) return PrintQuiz(*q, ctx), true;
    if (a.size() == 2 && a[0] == "choose") return Choose(p, a[1], ctx);
    // The && keeps the answer button from being pressed when no alternative matched. Press tests
    // the button after the choice has been made, so its state at that point decides.
    if (a.size() == 2 && a[0] == "answer") return Choose(p, a[1], ctx) && Press(p.answerButton.get(), ctx);
    // The entries are functions so that only the requested button is looked up. "review" and
    // "continue" exist on both pop-ups: the success one is used if it is shown, otherwise the fail
    // one. With neither shown, Press refuses the fail pop-up's button as hidden.
    const std::map<std::string, std::function<eng::Button*()>> buttons{
        {"answer", [&] { return p.answerButton.get(); }},
        {"back", [&] { return p.backButton.get(); }},
        {"next", [&] { return p.nextButton.get(); }},
        {"review", [&] { return Shown(p.successPopup.get()) ? p.successGoBackBtn.get() : p.failGoBackBtn.get(); }},
        {"continue", [&] { return Shown(p.successPopup.get()) ? p.successGoNextBtn.get() : p.failGoNextBtn.get(); }},
    };
    if (a.size() == 1)
        if (auto it = buttons.find(a[0]); it != buttons.end()) return Press(it->second(), ctx);
    return false;
}

// ---- game ----

ExamGameShowHandler* Game() { return eng::SceneObject::FindObjectOfType<ExamGameShowHandler>(false); }

// Prints the game's state even where parts of it are absent: without a picker the clock reads
// "0.0/0 s", and without an exam the question total is 0.
void PrintGame(ExamGameShowHandler& g, ScriptContext& ctx) {
    ExamGameChoicePicker* picker = g.choicePicker.get();
    const std::string clock = eng::FixedText(picker ? picker->time : 0.0f, 1) + "/" +
                              eng::FixedText(picker ? picker->totalTime : 0.0f, 0) + " s" +
                              (picker && picker->timeScale == 0 ? " (stopped)" : "");
    // showingQuestion counts from 0, so a value of 2 prints as question 3.
    ctx.out << "game " << g.examName << ": " << g.state << ", question " << g.showingQuestion + 1 << " of "
            << (g.myExam ? g.myExam->questions.size() : 0) << ", score " << g.score << "/" << g.sizeInQuestions
            << ", clock " << clock << "\n";
    if (g.questionText) ctx.out << "  question: " << g.questionText->text
                                << (Shown(g.questionImage ? g.questionImage->gameObject() : nullptr) ? " [image " + g.questionImage->sprite + "]" : "")
                                << "\n";
    // Keys, toggles and option texts are matched by index, so a key with no alternative is skipped
    // without shifting the ones after it. An answer whose toggle is no longer interactable is
    // marked as removed.
    for (size_t i = 0; i < g.alternativeKeys.size(); ++i) {
        const std::string& key = g.alternativeKeys[i];
        auto it = g.alternativesByKey.find(key);
        if (it == g.alternativesByKey.end()) continue;
        eng::Toggle* t = picker && i < picker->choicesToggles.size() ? picker->choicesToggles[i].get() : nullptr;
        ctx.out << "  " << key << ") " << (i < g.optionsTexts.size() && g.optionsTexts[i] ? g.optionsTexts[i]->text : "")
                << (it->second->correct ? "  (right)" : "") << (t && !t->interactable() ? "  (removed)" : "") << "\n";
    }
    // Lists the indices of the score objects now shown, so the line shows which rungs are lit and
    // not the score itself.
    ctx.out << "  ladder";
    for (size_t i = 0; i < g.scoreShowerGOs.size(); ++i)
        if (Shown(g.scoreShowerGOs[i].get())) ctx.out << " " << i;
    ctx.out << ", lifelines";
    // Each lifeline prints as its type and remaining count. "(off)" means its button is missing or
    // not interactable, whatever the count says.
    for (const auto& b : g.specialButtons)
        if (b) ctx.out << " " << b->type << "=" << b->resourceCount << (b->myButton && b->myButton->interactable() ? "" : "(off)");
    ctx.out << "\n";
    if (Shown(g.voteResultPopup.get())) {
        ctx.out << "  vote";
        for (size_t i = 0; i < g.alternativeVoteSliders.size(); ++i) {
            const std::string share =
                eng::FixedText(g.alternativeVoteSliders[i] ? g.alternativeVoteSliders[i]->value() : 0.0f, 2);
            ctx.out << " " << g.alternativeKeys[i] << "=" << share;
        }
        ctx.out << "\n";
    }
    // The cast drops the fraction, so an angle of 359.7 prints as 359.
    if (Shown(g.wheelResultPopup.get()))
        ctx.out << "  wheel at " << static_cast<int>(g.wheel ? g.wheel->eulerAngles().z : 0) << " degrees: "
                << (g.wheelFeedback ? g.wheelFeedback->text : "") << "\n";
    // Only one pop-up is named, the first shown in the order victory, failure, time over. The
    // "end" command searches in the same order.
    const char* popup = Shown(g.victoryPopup.get()) ? "victory" : Shown(g.failurePopup.get()) ? "failure"
                        : Shown(g.timeOverPopup.get()) ? "time over" : "none";
    ctx.out << "  pop-up " << popup << "\n";
}

// Selects an answer and decides on it in one call. Toggles that are not interactable are passed
// over, so "wrong" takes the first wrong answer still open, and naming the key of a removed answer
// fails as if it did not exist.
bool Pick(ExamGameShowHandler& g, const std::string& what, ScriptContext& ctx) {
    ExamGameChoicePicker* picker = g.choicePicker.get();
    if (!picker) return ctx.Fail("the game has no picker"), false;
    for (const auto& t : picker->choicesToggles) {
        // The name of a toggle's object is the key of its alternative, the same key PrintGame
        // shows before the bracket.
        auto it = g.alternativesByKey.find(t->gameObject()->name);
        if (it == g.alternativesByKey.end() || !t->interactable()) continue;
        const bool right = it->second->correct;
        if (what == it->first || (what == "right" && right) || (what == "wrong" && !right)) {
            t->SetIsOn(true);
            return Press(picker->decideBtn.get(), ctx);
        }
    }
    return ctx.Fail("no such answer: " + what), false;
}

// The exam button and its pop-up belong to the trigger manager, so their verbs are handled before
// the search for a running game. Placed after it, they would fail whenever no game is shown, which
// is when a script needs them to start one.
bool GameCommand(const Args& a, ScriptContext& ctx) {
    ExamTriggerManager* m = ExamTriggerManager::instance();
    if (a.size() == 1 && a[0] == "button") {
        if (!m) return ctx.Fail("no exam triggers in this scene"), false;
        ctx.out << "game button " << m->DebugState() << "\n";
        return true;
    }
    // Without a manager this returns false with no message of its own. With a manager but no exam
    // button, Press gets null and reports a button that is not shown.
    if (a.size() == 1 && a[0] == "open") return m && Press(m->btnExam ? m->btnExam->GetComponent<eng::Button>() : nullptr, ctx);
    // The buttons are found by object name under the pop-up. A missing manager, pop-up or button
    // ends as null, and Press reports it.
    if (a.size() == 1 && (a[0] == "ok" || a[0] == "cancel")) {
        eng::SceneObject* p = m ? m->popUp.get() : nullptr;
        eng::SceneObject* b = p ? p->FindDescendant(a[0] == "ok" ? "OkBtn" : "CancelBtn") : nullptr;
        return Press(b ? b->GetComponent<eng::Button>() : nullptr, ctx);
    }
    ExamGameShowHandler* g = Game();
    if (!g) return ctx.Fail("no game shown"), false;
    if (a.empty()) return PrintGame(*g, ctx), true;
    if (a.size() == 2 && a[0] == "pick") return Pick(*g, a[1], ctx);
    if (a.size() == 2 && a[0] == "use") {
        // Uses the first lifeline of the given type. Press then refuses it if its button is hidden
        // or disabled.
        for (const auto& b : g->specialButtons)
            if (b && b->type == a[1]) return Press(b->myButton.get(), ctx);
        return ctx.Fail("no lifeline " + a[1]), false;
    }
    if (a.size() == 1 && a[0] == "end") {
        // A shown pop-up without an "EndBtn" does not stop the search; the next one is tried.
        for (eng::SceneObject* p : {g->victoryPopup.get(), g->failurePopup.get(), g->timeOverPopup.get()})
            if (Shown(p))
                if (eng::SceneObject* end = p->FindDescendant("EndBtn")) return Press(end->GetComponent<eng::Button>(), ctx);
        return ctx.Fail("no end pop-up shown"), false;
    }
    return false;
}

// ---- tokens ----

OMUIGroup* Group() { return eng::SceneObject::FindObjectOfType<OMUIGroup>(false); }

// Tokens are looked up by their own id, but slots, in SlotByName, by the name of their object.
// Scripts must use the matching form for each.
OMUIToken* TokenById(OMUIGroup& g, const std::string& id) {
    for (const auto& t : g.tokens)
        if (t && t->Id() == id) return t.get();
    return nullptr;
}

OMSlot* SlotByName(OMUIGroup& g, const std::string& name) {
    for (const auto& s : g.slots)
        if (s && s->gameObject()->name == name) return s.get();
    return nullptr;
}

// Builds the hit list that a pointer released over the slot would give, with only the collider
// filled in. The drag commands can then drop on a slot without working out where it is on the
// screen.
std::vector<eng::RaycastHit> HitsOn(OMSlot* slot) {
    eng::RaycastHit h;
    h.collider = slot->gameObject()->GetComponent<eng::Collider>();
    return {h};
}

void PrintTokens(OMUIGroup& g, ScriptContext& ctx) {
    ctx.out << "tokens " << g.DebugState() << ", display \"" << (g.display ? g.display->text : "") << "\"\n";
    for (const auto& t : g.tokens)
        if (t) {
            // This reads the world object's own active flag, not the hierarchy, so it can say
            // "shown" under a hidden parent.
            eng::SceneObject* w = t->worldToken ? t->worldToken->gameObject() : nullptr;
            ctx.out << "  token " << t->DebugState() << (w ? std::string(", world ") + (w->activeSelf() ? "shown" : "hidden") : "")
                    << "\n";
        }
    // Slots that are not quiz slots are left out of the listing, though "tap" and "drag" can still
    // name them.
    for (const auto& s : g.slots)
        if (auto* q = dynamic_cast<OMSlotQuiz*>(s.get()))
            ctx.out << "  slot " << q->gameObject()->name << ": " << q->DebugState() << (q->needConfirmation ? " (confirm)" : "")
                    << "\n";
}

bool Tokens(const Args& a, ScriptContext& ctx) {
    OMUIGroup* g = Group();
    if (!g) return ctx.Fail("no token group shown"), false;
    if (a.empty()) return PrintTokens(*g, ctx), true;
    if (a.size() == 1 && a[0] == "reset") return g->Reset(), true;
    if (a.size() == 2 && a[0] == "tap") {
        // Tokens are tried first, so a token id hides a slot of the same name. A slot is tapped
        // through its OMClickSelect; one without that component gives the same failure as an
        // unknown name.
        if (OMUIToken* t = TokenById(*g, a[1])) return Press(t->button.get(), ctx);
        if (OMSlot* s = SlotByName(*g, a[1])) {
            if (auto* c = s->gameObject()->GetComponent<OMClickSelect>()) return c->DoSelect(), true;
        }
        return ctx.Fail("no token or slot " + a[1]), false;
    }
    if (a.size() == 2 && a[0] == "confirm") {
        // The cast turns both a missing slot and a slot of another kind into null, so one check
        // covers both.
        auto* q = dynamic_cast<OMSlotQuiz*>(SlotByName(*g, a[1]));
        if (!q) return ctx.Fail("no quiz slot " + a[1]), false;
        // A wrong answer is a result and not a failed command, so this returns true either way.
        ctx.out << "tokens confirm " << a[1] << ": " << (q->Confirmed() ? "right" : "wrong") << "\n";
        return true;
    }
    if (a.size() == 3 && (a[0] == "drag" || a[0] == "drag-world")) {
        OMUIToken* t = TokenById(*g, a[1]);
        OMSlot* s = SlotByName(*g, a[2]);
        if (!t || !s) return ctx.Fail("no such token or slot"), false;
        if (a[0] == "drag") {
            auto* d = t->gameObject()->GetComponent<OMDragUIToken>();
            // The drag starts from the drag token's current position, or from the origin if there
            // is none.
            eng::Vector2 from = t->dragToken ? t->dragToken->anchoredPosition() : eng::Vector2{};
            d->BeginAt(from);
            // Frames run between the stages so that the scene updates while the drag is in
            // progress. From (10, 20) the token is moved to (210, -60). That offset is not aimed
            // at the slot: the hit list given to EndWith names the target.
            ctx.runFrames(5);
            d->DragTo(from + eng::Vector2{200, -80});
            ctx.runFrames(5);
            d->EndWith(HitsOn(s));
            return true;
        }
        // Dragging in the world is a single release over the slot, with no frames run in between.
        // A token without a world object and one whose world object lacks OMClickSelect fail with
        // the same message.
        auto* c = t->worldToken ? t->worldToken->gameObject()->GetComponent<OMClickSelect>() : nullptr;
        if (!c) return ctx.Fail("token " + a[1] + " has no world counterpart in the scene"), false;
        c->ReleaseDragOver(HitsOn(s));
        return true;
    }
    return false;
}

const CommandRegistrar commands[] = {
    {"random", "random SEED (seeds the engine's random stream)", Random},
    {"quiz",
     "quiz (prints the quiz panel) | quiz choose N|right|wrong | quiz answer [N|right|wrong] | quiz "
     "back|next|review|continue",
     Quiz},
    {"game",
     "game (prints the game show) | game button | game open|ok|cancel (the exam button and its pop-up) | game pick "
     "KEY|right|wrong | game use skip|time|vote|wheel | game end",
     GameCommand},
    {"tokens",
     "tokens (prints the group, its tokens and slots) | tokens tap TOKEN|SLOT | tokens drag TOKEN SLOT | tokens "
     "drag-world TOKEN SLOT | tokens confirm SLOT | tokens reset",
     Tokens},
};

}  // namespace
}  // namespace tomo::app
