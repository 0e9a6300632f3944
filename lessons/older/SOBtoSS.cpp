/*
 * Converts older step objects, each a list of commands, into holders with set-up components under
 * the step set-up manager. LetItBe converts all the fitting objects below a root and GiveSSToGO a
 * single one; both lead to Convert. Convert goes over the commands twice: the first pass gathers
 * activations and model-object effects into lists and adds one component per kind, the second adds
 * message and camera set-ups. The tips set-up follows if wanted, and last of all the holder is
 * appended as a step definition. The step object itself is only read.
 */
#include "lessons/older/SOBtoSS.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/StepSetupManager.h"
#include "lessons/older/CommandWords.h"
#include "lessons/older/StepObjectBehavior.h"
#include "lessons/setups/model/SSHighlightMObjs.h"
#include "lessons/setups/model/SSMOToggleAct.h"
#include "lessons/setups/model/SSShowCut.h"
#include "lessons/setups/model/SSShowTransparency.h"
#include "lessons/setups/state/actions/SSAnimator.h"
#include "lessons/setups/state/actions/SSSendFloatMessage.h"
#include "lessons/setups/state/actions/SSSendMessage.h"
#include "lessons/setups/state/activation/SSActivateGOs.h"
#include "lessons/setups/state/activation/SSDeactivateGOs.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "objects/behaviours/MOShowCutted.h"
#include "objects/behaviours/MOToggleActive.h"
#include "objects/materials/MOAlphaControl.h"
#include "shell/text/eXtendsString.h"

namespace tomo {

TOMO_REGISTER(SOBtoSS, eng::Behaviour, fields(SSMan, sceneSteps), methods(LetItBe, GiveSSToGO))

namespace {

using Op = ObjectBehaviourAtribute::Operation;
using Command = ObjectBehaviourAtribute;

// Objects with these names are left out by LetItBe, even if they carry a step behaviour.
constexpr std::array<std::string_view, 5> kCameraGuides{"Camera Anchor", "SecondPoint", "SecondView", "ThirdView",
                                                        "ForthView"};
// Text messages that the first pass turns into model-object set-ups or that have no set-up.
constexpr std::array<std::string_view, 9> kModelMessages{"PlayAnimation", "HighlightWithHex", "Unhighlight",
                                                         "Hide",          "Show",             "ShowWhole",
                                                         "ShowCutted",    "ShowTransparent",  "ShowOpaque"};

// Drops null, so callers can pass the result of GetComponent directly and a target without the
// component adds nothing. Repeats keep their first place.
template <class T>
void AddOnce(std::vector<eng::Ref<T>>& list, T* item) {
    if (!item) return;
    eng::Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// The step id: the name with every "Step - " taken out.
std::string StepId(std::string name) {
    static constexpr std::string_view kPrefix = "Step - ";
    // Searches from the start after each cut, so "Step - Step - 4" becomes "4". A name that is
    // only the prefix becomes empty, which Convert refuses.
    for (size_t at; (at = name.find(kPrefix)) != std::string::npos;) name.erase(at, kPrefix.size());
    return name;
}

// A command whose condition is neither "Start" nor "End" fails both tests, so it fills neither the
// enter nor the exit side of a set-up.
bool IsStart(const Command& c) { return older::SameState(c.condition, "Start"); }
bool IsEnd(const Command& c) { return older::SameState(c.condition, "End"); }

// What the first pass collects, in the order the set-ups are added.
struct Collected {
    std::vector<eng::Ref<eng::SceneObject>> activate, deactivate;
    std::vector<StepHighlightSetup> highlights;
    std::vector<eng::Ref<MOShowCutted>> cut;
    std::vector<eng::Ref<MOAlphaControl>> fade;
    std::vector<eng::Ref<MOToggleActive>> toggle;
    // Runs in parallel with `animators`: the same index belongs to the same object, so both must
    // grow together.
    std::vector<eng::Ref<eng::SceneObject>> animated;  // the animators' objects, in first-use order
    std::vector<AnimatorSetup> animators;

    // Keeps one colour per target. Red for A, blue for B and then green for A leaves A green, B
    // blue: the last colour wins but the first place is kept.
    void Highlight(eng::SceneObject& target, const std::string& hex) {
        StepHighlightSetup h;
        h.highlightable = eng::Ref(&target);
        h.color = eXtendsString::ToColor(hex);
        auto same = [&](const StepHighlightSetup& o) { return o.highlightable == h.highlightable; };
        if (auto it = std::find_if(highlights.begin(), highlights.end(), same); it != highlights.end())
            *it = h;
        else
            highlights.push_back(h);
    }
    // Finds or makes the entry for a target, so its start and end animations share one record. The
    // reference holds only until the next new entry, which may move the vector's storage.
    AnimatorSetup& Animator(eng::SceneObject& target) {
        eng::Ref<eng::SceneObject> ref(&target);
        auto it = std::find(animated.begin(), animated.end(), ref);
        if (it != animated.end()) return animators[it - animated.begin()];
        animated.push_back(ref);
        AnimatorSetup& a = animators.emplace_back();
        a.target = eng::Ref(target.GetComponent<eng::Animator>());
        return a;
    }
};

// Only the animation message looks at the condition; the other effects are collected whether the
// command was for the start or the end. Names are compared exactly, case included, and a message
// without a branch here is dropped.
void CollectMessage(Collected& out, const Command& c, eng::SceneObject& target) {
    if (c.inputOne == "PlayAnimation") {
        AnimatorSetup& a = out.Animator(target);
        // A later command for the same target and condition overwrites the earlier one.
        if (IsStart(c)) a.enter = c.inputTwo;
        if (IsEnd(c)) a.exit = c.inputTwo;
    } else if (c.inputOne == "HighlightWithHex") {
        out.Highlight(target, c.inputTwo);
    } else if (c.inputOne == "ShowCutted") {
        AddOnce(out.cut, target.GetComponent<MOShowCutted>());
    } else if (c.inputOne == "Show") {
        AddOnce(out.toggle, target.GetComponent<MOToggleActive>());
    } else if (c.inputOne == "ShowTransparent") {
        AddOnce(out.fade, target.GetComponent<MOAlphaControl>());
    }
}

// Reads only activations and text messages, and skips commands without a target. For an
// activation, "startsOff" in `inputOne` puts the target in the deactivate list and anything else
// puts it in the activate list; `inputTwo` is not used. One object can be in both lists.
Collected FirstPass(const std::vector<Command>& commands) {
    Collected out;
    for (const Command& c : commands) {
        eng::SceneObject* target = c.target.get();
        if (!target) continue;
        if (c.command == Op::ToggleActive)
            AddOnce(c.inputOne == "startsOff" ? out.deactivate : out.activate, target);
        else if (c.command == Op::SendMessageSTR)
            CollectMessage(out, c, *target);
    }
    return out;
}

// Adds a component only where its list has something in it, so a step without such commands gets
// an empty holder at this point.
void AddCollected(eng::SceneObject& holder, const Collected& c) {
    if (!c.activate.empty()) holder.AddComponent<SSActivateGOs>()->objectsToActivate = c.activate;
    if (!c.deactivate.empty()) holder.AddComponent<SSDeactivateGOs>()->objectsToDeactivate = c.deactivate;
    if (!c.highlights.empty()) holder.AddComponent<SSHighlightMObjs>()->highlights = c.highlights;
    if (!c.cut.empty()) holder.AddComponent<SSShowCut>()->CuttedObjects = c.cut;
    if (!c.fade.empty()) holder.AddComponent<SSShowTransparency>()->Transparencies = c.fade;
    if (!c.toggle.empty()) holder.AddComponent<SSMOToggleAct>()->mots = c.toggle;
    if (!c.animators.empty()) holder.AddComponent<SSAnimator>()->animators = c.animators;
}

// The step's tips set-up, found by its type name: the panels' library holds it and registers it
// when linked in.
void AddTipsSetup(eng::SceneObject& holder) {
    if (const eng::TypeInfo* tips = eng::Registry::Find("SSSetTipActive"))
        holder.AddComponent(*tips);
    else
        eng::Log::Warning("SOBtoSS: no tips set-up (SSSetTipActive) to add");
}

// The message set-ups of the second pass, one per target and kind, added at first use.
class MessageSetups {
public:
    explicit MessageSetups(eng::SceneObject& holder) : holder_(holder) {}

    // Sends each command to its kind of set-up and drops the rest, integer messages among them.
    // Messages listed in kModelMessages are kept out, or those the first pass has turned into
    // set-ups would be sent as plain messages too. A "Select" also needs a target, though the
    // camera aims at the interacting object.
    void Add(const Command& c) {
        eng::SceneObject* target = c.target.get();
        if (!target) return;
        if (c.command == Op::SendMessageSTR && !IsModelMessage(c.inputOne)) Text(c, *target);
        else if (c.command == Op::SendMessageFLT) Float(c, *target);
        else if (c.command == Op::SendMessageGO && c.inputOne == "Select") Select(c);
    }

private:
    static bool IsModelMessage(const std::string& m) {
        return std::find(kModelMessages.begin(), kModelMessages.end(), m) != kModelMessages.end();
    }
    template <class T>
    using Made = std::vector<std::pair<eng::Ref<eng::SceneObject>, T*>>;
    // Returns the set-up already made for this target, or adds one. A "Start" and an "End" message
    // to the same object thus end in one component with both sides filled, while a second target
    // gets its own.
    template <class T>
    T& For(Made<T>& made, eng::SceneObject& target) {
        eng::Ref<eng::SceneObject> ref(&target);
        for (auto& [t, s] : made)
            if (t == ref) return *s;
        T* s = holder_.AddComponent<T>();
        s->messageTarget = ref;
        made.emplace_back(ref, s);
        return *s;
    }
    void Text(const Command& c, eng::SceneObject& target) {
        // The component is added before the condition is tested, so a command for another state
        // leaves one with neither side filled. Of two messages with the same target and condition,
        // the later one stays.
        SSSendMessage& s = For(text_, target);
        if (IsStart(c)) s.sendOnEnter = c.inputOne, s.onEnterParamenter = c.inputTwo;
        if (IsEnd(c)) s.sendOnExit = c.inputOne, s.onExitParamenter = c.inputTwo;
    }
    void Float(const Command& c, eng::SceneObject& target) {
        // The number is read before For is called, so a bad one adds no component.
        std::optional<float> v = older::ReadNumber(c.inputTwo);
        if (!v) {
            eng::Log::Warning("SOBtoSS: \"" + c.inputTwo + "\" of " + c.inputOne + " is not a number; not converted");
            return;
        }
        SSSendFloatMessage& s = For(float_, target);
        if (IsStart(c)) s.sendOnEnter = c.inputOne, s.onEnterParamenter = *v;
        if (IsEnd(c)) s.sendOnExit = c.inputOne, s.onExitParamenter = *v;
    }
    void Select(const Command& c) {
        // A holder gets one camera set-up: the first "Select" decides and later ones are ignored.
        if (holder_.GetComponent<SSSetCameraTarget>()) return;
        holder_.AddComponent<SSSetCameraTarget>()->target = c.interactingObject;
    }

    eng::SceneObject& holder_;
    Made<SSSendMessage> text_;
    Made<SSSendFloatMessage> float_;
};

}  // namespace

// Compares names, not identity, so any object that shares the name of this converter's own object
// is left out too.
bool SOBtoSS::Excluded(const eng::SceneObject& o) const {
    if (o.name == name()) return true;
    return std::find(kCameraGuides.begin(), kCameraGuides.end(), o.name) != kCameraGuides.end();
}

void SOBtoSS::LetItBe() {
    eng::SceneObject* root = sceneSteps.get();
    if (!root) {
        eng::Log::Warning("SOBtoSS on " + name() + ": no step objects set; nothing converted");
        return;
    }
    // Collected first: the holders made may sit under the step objects' root.
    std::vector<eng::Ref<eng::SceneObject>> found;
    // The callback returns true for excluded objects as well, so leaving one out does not by
    // itself end the walk.
    root->Walk([&](eng::SceneObject* o) {
        if (!Excluded(*o) && o->GetComponent<StepObjectBehavior>()) found.emplace_back(o);
        return true;
    }, false);
    // Each reference is resolved again just before use, as converting one object may run code that
    // removes another.
    for (auto& ref : found)
        if (eng::SceneObject* o = ref.get()) Convert(*o);
}

// Skips the name check of LetItBe, so a camera guide given here directly is converted if it has a
// step behaviour.
void SOBtoSS::GiveSSToGO(eng::SceneObject* stepObject) {
    if (stepObject) Convert(*stepObject);
}

// All checks come before the holder is created, so a refused object leaves nothing behind in the
// scene. Returns the new holder, or null when nothing was converted; an object without a step
// behaviour is refused without a warning.
eng::SceneObject* SOBtoSS::Convert(eng::SceneObject& stepObject) {
    auto* step = stepObject.GetComponent<StepObjectBehavior>();
    if (!step) return nullptr;
    StepSetupManager* man = SSMan.get();
    if (!man) {
        eng::Log::Warning("SOBtoSS on " + name() + ": no step set-up manager set; " + stepObject.name + " not converted");
        return nullptr;
    }
    const std::string id = StepId(stepObject.name);
    if (id.empty()) {
        eng::Log::Warning("SOBtoSS: " + stepObject.name + " names no step; not converted");
        return nullptr;
    }
    // The commands and the tips flag are copied before anything is created, so code run by the new
    // object or its components cannot change the list during the two passes.
    const std::vector<Command> commands = step->Behaviours;
    const bool tips = step->showPH;
    eng::SceneObject* holder = eng::SceneObject::Create(id, man->gameObject());
    if (!holder) return nullptr;
    // The first pass has to add its components before the second, which fixes the order of the
    // set-ups on the holder: activations and model effects, then messages and camera, then tips.
    AddCollected(*holder, FirstPass(commands));
    MessageSetups messages(*holder);
    for (const Command& c : commands) messages.Add(c);
    if (tips) AddTipsSetup(*holder);
    // Comes last, so the definition refers to a holder that already has its set-ups.
    StepSetupManager::Instance().AppendDefinition(StepSetupObjs(id, holder));
    return holder;
}

}  // namespace tomo
