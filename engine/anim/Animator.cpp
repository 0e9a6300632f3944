/*
 * Reads controller files into layers of states and transitions, and plays them on an object frame
 * by frame. Loading goes parameters, clips, then layers, and within a layer states before
 * transitions, because each step looks up names from the ones before. At run time EnsureRun builds
 * one run per layer and the parameter table from the controller. Advance then takes the layers in
 * order: it picks a transition, moves the times, collects the events passed and applies the
 * blended pose. Events are sent after the last layer, when handlers can freely change the
 * animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/JsonRead.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/AssetField.h"

namespace eng {

TOMO_DESCRIBE(Animator, Behaviour) {
    b.Field("controller", &Animator::controller);
    b.Field("speed", &Animator::speed);
    b.Method("Play", &Animator::PlayState);
    b.Method("SetTrigger", &Animator::SetTriggerNamed);
    b.Method("ResetTrigger", &Animator::ResetTriggerNamed);
}

// --- the controller file -----------------------------------------------------------------------

int AnimatorController::Layer::FindState(std::string_view n) const {
    // With duplicate names the first state wins. The -1 for an unknown name is also what a
    // transition's `from` holds for "Any", so a caller must tell the two apart itself.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// Matches the name exactly, case included. On an unknown name it reports an error and leaves `out`
// as it was, so a caller may ignore the result and go on with its default, as Parameters does.
template <class E, size_t N>
bool ReadName(const Json& j, const std::pair<const char*, E> (&table)[N], E& out, ReadContext& ctx, const char* what) {
    std::string s = j.is_string() ? j.get<std::string>() : "";
    for (auto& [name, value] : table)
        if (s == name) return out = value, true;
    ctx.Error(std::string("unknown ") + what + " \"" + s + "\"");
    return false;
}

const std::pair<const char*, AnimatorParameterType> kParamTypes[] = {
    {"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}};
const std::pair<const char*, AnimatorConditionMode> kModes[] = {
    {"If", AnimatorConditionMode::If}, {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}};

// Booleans count as 1 and 0, so "hasExitTime": true and a Bool parameter's "default": true both
// work. Any other type gives the fallback without an error.
float Number(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    return fallback;
}

// Borrows the controller being filled and the error context, so it must not outlive the FromJson
// call that made it. The `clips` map holds the file's own clips until the states have picked
// theirs.
struct ControllerReader {
    AnimatorController& c;
    ReadContext& ctx;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;

    void Parameters(const Json& j) {
        PathScope scope(ctx, "parameters");
        if (!j.is_array()) return ctx.Error("expected an array");
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope item(ctx, i);
            if (!j[i].is_object() || !j[i].value("name", Json()).is_string()) {
                ctx.Error("expected {\"name\", \"type\"}");
                continue;
            }
            AnimatorController::Parameter p;
            p.name = j[i]["name"].get<std::string>();
            if (j[i].contains("type")) {
                PathScope t(ctx, "type");
                ReadName(j[i]["type"], kParamTypes, p.type, ctx, "parameter type");
            }
            p.defaultValue = Number(j[i], "default", 0);
            c.parameters.push_back(std::move(p));
        }
    }

    void Clips(const Json& j, const std::string& file) {
        PathScope scope(ctx, "clips");
        if (!j.is_object()) return ctx.Error("expected an object of clips by name");
        for (auto& [name, body] : j.items()) {
            // Each embedded clip reports its own errors under the file name and its place in it.
            // One that fails is left out of the map, so a state naming it falls through to the
            // asset lookup in Clip.
            auto clip = AnimationClip::FromJson(body, file + ": /clips/" + name);
            if (!clip) continue;
            // The key in the file wins over a "name" inside the clip's body.
            clip->name = name;
            clips[name] = clip;
        }
    }

    std::shared_ptr<AnimationClip> Clip(const std::string& name) {
        // The file's own clips come before assets of the same name.
        if (auto it = clips.find(name); it != clips.end()) return it->second;
        auto clip = LoadAsset<AnimationClip>(name);
        if (!clip) ctx.Error("no clip \"" + name + "\"");
        return clip;
    }

    void State(const Json& j, AnimatorController::Layer& layer) {
        if (!j.is_object() || !j.value("name", Json()).is_string()) return ctx.Error("expected {\"name\", \"clip\"}");
        AnimatorController::State s;
        s.name = j["name"].get<std::string>();
        if (j.value("clip", Json()).is_string()) {
            PathScope p(ctx, "clip");
            // A state whose clip can't be found is still added, without a clip, so that
            // transitions naming it resolve.
            s.clip = Clip(j["clip"].get<std::string>());
        }
        s.speed = Number(j, "speed", 1);
        // An explicit "loop" wins over the clip, so a Loop clip with "loop": false plays once.
        // Without it, just WrapMode::Loop makes the state loop; a PingPong clip does not.
        s.loop = j.contains("loop") ? Number(j, "loop", 0) != 0 : (s.clip && s.clip->wrapMode == WrapMode::Loop);
        layer.states.push_back(std::move(s));
    }

    void Condition(const Json& j, AnimatorController::Transition& t) {
        if (!j.is_object() || !j.value("parameter", Json()).is_string()) return ctx.Error("expected {\"parameter\", \"mode\"}");
        AnimatorController::Condition cond;
        cond.parameter = j["parameter"].get<std::string>();
        if (j.contains("mode")) {
            PathScope m(ctx, "mode");
            if (!ReadName(j["mode"], kModes, cond.mode, ctx, "condition mode")) return;
        }
        cond.threshold = Number(j, "threshold", 0);
        bool known = std::any_of(c.parameters.begin(), c.parameters.end(), [&](auto& p) { return p.name == cond.parameter; });
        // The condition is kept after the error. ConditionsHold fails for a parameter it can't
        // find, so the transition stays shut instead of firing on its other conditions alone.
        if (!known) ctx.Error("unknown parameter \"" + cond.parameter + "\"");
        t.conditions.push_back(std::move(cond));
    }

    void Transition(const Json& j, AnimatorController::Layer& layer) {
        if (!j.is_object()) return ctx.Error("expected a transition object");
        AnimatorController::Transition t;
        std::string from = "Any", to;
        if (!ReadKey(j, "from", from, ctx) || !ReadKey(j, "to", to, ctx)) return;
        // "Any" is matched before the states are searched, so a state with that name can't be
        // given as a source.
        t.from = from == "Any" ? -1 : layer.FindState(from);
        t.to = layer.FindState(to);
        if ((from != "Any" && t.from < 0) || t.to < 0) return ctx.Error("unknown state \"" + (t.to < 0 ? to : from) + "\"");
        t.hasExitTime = Number(j, "hasExitTime", 0) != 0;
        // Exit time is in plays of the source state, so the default 1 means after one full length.
        t.exitTime = Number(j, "exitTime", 1);
        // A negative duration becomes 0, which StartTransition takes as an immediate switch.
        t.duration = std::max(0.0f, Number(j, "duration", 0.25f));
        t.offset = Number(j, "offset", 0);
        if (j.contains("conditions")) {
            PathScope cs(ctx, "conditions");
            if (!j["conditions"].is_array()) return ctx.Error("expected an array");
            for (size_t i = 0; i < j["conditions"].size(); ++i) {
                PathScope item(ctx, i);
                Condition(j["conditions"][i], t);
            }
        }
        layer.transitions.push_back(std::move(t));
    }

    // Runs `fn` on each element of the array under `key`, with key and index on the error path. A
    // missing key is fine and does nothing; a value that is no array is an error.
    template <class Fn>
    void Each(const Json& j, const char* key, Fn&& fn) {
        if (!j.contains(key)) return;
        PathScope scope(ctx, key);
        if (!j[key].is_array()) return ctx.Error("expected an array");
        for (size_t i = 0; i < j[key].size(); ++i) {
            PathScope item(ctx, i);
            fn(j[key][i]);
        }
    }

    void Layers(const Json& j) {
        Each(j, "layers", [&](const Json& lj) {
            if (!lj.is_object()) return ctx.Error("expected a layer object");
            AnimatorController::Layer layer;
            layer.name = "Layer " + std::to_string(c.layers.size());
            ReadKey(lj, "name", layer.name, ctx);
            // The first layer has full weight whatever the file says. A later one without a
            // "weight" gets 0 and adds nothing to the pose until SetLayerWeight raises it.
            layer.weight = c.layers.empty() ? 1.0f : Number(lj, "weight", 0);
            Each(lj, "states", [&](const Json& s) { State(s, layer); });
            // Looked up by index, so the states must be in the layer by now. An unknown name is
            // reported and falls back to the first state.
            if (lj.value("default", Json()).is_string()) {
                layer.defaultState = layer.FindState(lj["default"].get<std::string>());
                if (layer.defaultState < 0) {
                    PathScope d(ctx, "default");
                    ctx.Error("unknown state");
                    layer.defaultState = 0;
                }
            }
            Each(lj, "transitions", [&](const Json& t) { Transition(t, layer); });
            c.layers.push_back(std::move(layer));
        });
    }
};

}  // namespace

// Null comes back just for a root that is no object. Other errors are gathered, logged together at
// the end, and leave a controller made of the entries that could be read.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& file) {
    if (!j.is_object()) {
        Log::Error(file + ": not an animator controller (expected a JSON object)");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    ReadContext ctx(file);
    ControllerReader r{*c, ctx, {}};
    if (j.contains("parameters")) r.Parameters(j["parameters"]);
    if (j.contains("clips")) r.Clips(j["clips"], file);
    r.Layers(j);
    LogErrors(ctx);
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, const std::string& file) {
    std::string why;
    Json j = ParseBookJson(text, &why);
    if (j.is_discarded()) {
        Log::Error(file + ": " + why);
        return nullptr;
    }
    return FromJson(j, file);
}

// --- the animator ------------------------------------------------------------------------------

void Animator::OnEnable() { AnimationSystem::Get().Add(this); }
// The runs and parameters stay, so an animator enabled again goes on from the state and time it
// had.
void Animator::OnDisable() { AnimationSystem::Get().Remove(this); }

// Builds the play state the first time a controller is seen and again when another one is
// assigned, which puts every layer back in its default state and every parameter back to its
// default value. The check is on the pointer, so layers or parameters added to the same controller
// later are not picked up.
bool Animator::EnsureRun() {
    if (!controller || controller->layers.empty()) return false;
    if (runFor_ == controller.get()) return true;
    runFor_ = controller.get();
    runs_.clear();
    // Clearing first makes every run new; a plain resize would carry over times, poses and curve
    // slots bound for the former controller.
    runs_.resize(controller->layers.size());
    for (size_t i = 0; i < runs_.size(); ++i) {
        runs_[i].current = controller->layers[i].defaultState;
        runs_[i].starting = true;
        runs_[i].weight = controller->layers[i].weight;
    }
    params_.clear();
    for (auto& p : controller->parameters) params_[p.name] = {p.type, p.defaultValue};
    return true;
}

// The set-up comes first so that a value set before the first frame lands on top of the defaults;
// otherwise the first Advance would overwrite it. The type must match too: SetBool on a trigger
// changes nothing and logs the same warning as an unknown name.
Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, bool logMissing) {
    EnsureRun();
    auto it = params_.find(name);
    if (it == params_.end() || it->second.type != type) {
        if (logMissing) Log::Warning("Animator: parameter \"" + std::string(name) + "\" does not exist");
        return nullptr;
    }
    return &it->second;
}

// The getters' lookup goes by name alone, so GetFloat also reads an Int, or a Bool as 0 or 1.
const Animator::Param* Animator::FindParam(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view n, bool v) {
    if (auto* p = FindParam(n, AnimatorParameterType::Bool)) p->value = v ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
    // All parameter types share one float. Whole numbers stay exact up to 16,777,216, which
    // matters to Equals and NotEqual.
    if (auto* p = FindParam(n, AnimatorParameterType::Int)) p->value = static_cast<float>(v);
}
void Animator::SetFloat(std::string_view n, float v) {
    if (auto* p = FindParam(n, AnimatorParameterType::Float)) p->value = v;
}
// The trigger stays set over any number of frames, until a transition that tests it is taken or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view n) {
    if (auto* p = FindParam(n, AnimatorParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* p = FindParam(n, AnimatorParameterType::Trigger)) p->value = 0;
}
bool Animator::GetBool(std::string_view n) const {
    auto* p = FindParam(n);
    return p && p->value != 0;
}
int Animator::GetInteger(std::string_view n) const {
    auto* p = FindParam(n);
    // The cast cuts towards zero, so a Float of 2.9 reads as 2.
    return p ? static_cast<int>(p->value) : 0;
}
float Animator::GetFloat(std::string_view n) const {
    auto* p = FindParam(n);
    return p ? p->value : 0;
}
bool Animator::HasParameter(std::string_view n) const { return FindParam(n) != nullptr; }

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? controller->layers[static_cast<size_t>(layer)].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs_.size()) ? runs_[static_cast<size_t>(layer)].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureRun();
    // Layer 0 is left out because Advance plays it at full weight regardless.
    if (layer > 0 && layer < static_cast<int>(runs_.size())) runs_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Asks the controller and not the runs, so it also answers before the first frame.
bool Animator::HasState(int layer, std::string_view state) const {
    return layer >= 0 && layer < layerCount() && controller->layers[static_cast<size_t>(layer)].FindState(state) >= 0;
}

// Counts plays without wrapping: 2.5 s into a 1 s clip is 2.5, which lets an exit time of 2 mean
// two loops. A state with no length is at 0 until any time has passed and at 1 from then on, so an
// exit time of 1 can still be reached. Layer and state must be valid indices.
float Animator::NormalizedTime(int layer, int state, float time) const {
    const auto& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    float len = s.clip ? s.clip->length() : 0;
    return len > 0 ? time / len : (time > 0 ? 1.0f : 0.0f);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureRun()) return;
    // A negative layer means the first layer that has the state. With a layer given, the search
    // ends there, found or not.
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(runs_.size()); ++l) {
        int index = controller->layers[static_cast<size_t>(l)].FindState(state);
        if (index < 0) {
            if (layer >= 0) break;
            continue;
        }
        LayerRun& run = runs_[static_cast<size_t>(l)];
        // An infinite time stands for "no time given": the state already playing goes on where it
        // is, and any other starts at 0. A finite 0.5 on a 2 s clip jumps to 1 s, even within the
        // same state.
        bool keep = index == run.current && std::isinf(normalizedTime);
        const auto& s = controller->layers[static_cast<size_t>(l)].states[static_cast<size_t>(index)];
        float len = s.clip ? s.clip->length() : 0;
        if (!keep) {
            run.time = std::isinf(normalizedTime) ? 0 : normalizedTime * len;
            run.starting = true;
        }
        run.current = index;
        // Play ends a running cross-fade, even when the current state is kept.
        run.next = -1;
        return;
    }
    Log::Warning("Animator: no state \"" + std::string(state) + "\"" + (gameObject() ? " on " + gameObject()->name : ""));
}

// The duration is in seconds at the animator's speed, not a share of the clip. A fade already
// under way is replaced: its target is dropped and the new one blends in from the current state.
void Animator::CrossFade(std::string_view state, float duration, int layer) {
    if (!EnsureRun()) return;
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(runs_.size()); ++l) {
        int index = controller->layers[static_cast<size_t>(l)].FindState(state);
        if (index >= 0) return StartTransition(l, index, duration, 0);
        if (layer >= 0) break;
    }
    Log::Warning("Animator: no state \"" + std::string(state) + "\"");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller || layer < 0 || layer >= static_cast<int>(runs_.size())) {
        // Before the runs exist the default state is named, so a query ahead of the first frame
        // still tells where the layer will begin. The other values stay at their initial ones.
        if (controller && layer >= 0 && layer < layerCount()) {
            const auto& L = controller->layers[static_cast<size_t>(layer)];
            if (!L.states.empty()) info.name = L.states[static_cast<size_t>(L.defaultState)].name, info.layerName = L.name;
        }
        return info;
    }
    const LayerRun& run = runs_[static_cast<size_t>(layer)];
    if (controller->layers[static_cast<size_t>(layer)].states.empty()) return info;
    return StateInfo(layer, run.current, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!IsInTransition(layer)) return info;
    const LayerRun& run = runs_[static_cast<size_t>(layer)];
    return StateInfo(layer, run.next, run.nextTime);
}

AnimatorStateInfo Animator::StateInfo(int layer, int state, float time) const {
    const auto& L = controller->layers[static_cast<size_t>(layer)];
    const auto& s = L.states[static_cast<size_t>(state)];
    AnimatorStateInfo info;
    info.name = s.name;
    info.layerName = L.name;
    info.length = s.clip ? s.clip->length() : 0;
    info.speed = s.speed;
    info.loop = s.loop;
    info.normalizedTime = NormalizedTime(layer, state, time);
    return info;
}

// A `next` of 0 or more is the one mark of a running transition, so code that ends one must set it
// to -1.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs_.size()) && runs_[static_cast<size_t>(layer)].next >= 0;
}

// All conditions must hold, and an empty list does, which is how a transition with just an exit
// time passes. Greater and Less are strict: a value of 0.5 is not Greater than 0.5.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (auto& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        float v = p->value;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called for the transition that is taken, not for those merely tested, so a trigger survives
// while another condition is still false. Parameters are shared by the layers, which run in order:
// a trigger used up in layer 0 is already clear when layer 1 looks in the same frame.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
    }
}

void Animator::StartTransition(int layer, int to, float duration, float offset) {
    LayerRun& run = runs_[static_cast<size_t>(layer)];
    const auto& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(to)];
    // The offset is a share of the target's length: 0.25 of a 2 s clip starts it at 0.5 s.
    float start = offset * (s.clip ? s.clip->length() : 0);
    // An immediate switch makes no fade, so Advance can divide by the duration whenever `next` is
    // set.
    if (duration <= 0) {
        run.current = to;
        run.time = start;
        run.next = -1;
        run.starting = true;
        return;
    }
    // The old state stays current during the fade: it keeps moving, and its events keep firing,
    // until Advance swaps the two.
    run.next = to;
    run.nextTime = start;
    run.elapsed = 0;
    run.duration = duration;
}

// Starts at most one transition per call, and none while a fade is running. It sees the time
// before this frame's step, so an exit time passed in one frame takes effect in the next.
void Animator::CheckTransitions(int layer) {
    LayerRun& run = runs_[static_cast<size_t>(layer)];
    if (run.next >= 0) return;
    const auto& L = controller->layers[static_cast<size_t>(layer)];
    float norm = NormalizedTime(layer, run.current, run.time);
    // Any-state transitions first, then the current state's, in file order.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& t : L.transitions) {
            // The first pass takes the transitions from any state and the second those with a
            // named source.
            if ((pass == 0) != (t.from < 0)) continue;
            if (t.from >= 0 && t.from != run.current) continue;
            // Without this an any-state transition whose condition stays true would restart its
            // own target again and again.
            if (t.from < 0 && t.to == run.current) continue;
            // The time is not wrapped, so on a looping state an exit time of 0.5 holds from the
            // middle of the first loop onwards, not just in the second half of each.
            if (t.hasExitTime && norm < t.exitTime) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;  // it would fire forever
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            StartTransition(layer, t.to, t.duration, t.offset);
            return;
        }
}

void Animator::AddState(int layer, LayerRun& run, int state, float time, float weight) {
    const auto& s = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    if (!s.clip || weight <= 0) return;
    // Paths are resolved once per clip and run, then the slots are reused every frame; slots[i]
    // goes with curves[i].
    auto& slots = run.slots[s.clip.get()];
    if (slots.size() != s.clip->curves.size()) {
        slots.clear();
        for (auto& c : s.clip->curves) slots.push_back(run.pose.Bind(gameObject(), c));
    }
    float len = s.clip->length();
    // For a 1 s clip, a time of 2.5 s samples at 0.5 when looping and at 1 otherwise, holding the
    // last frame. The state's loop flag decides here, not the clip's wrap mode.
    float t = len <= 0 ? 0 : s.loop ? Mathf::Repeat(time, len) : Mathf::Clamp(time, 0.0f, len);
    for (size_t i = 0; i < slots.size(); ++i) run.pose.Add(slots[i], s.clip->curves[i].curve.Evaluate(t), weight);
}

void Animator::CollectEvents(LayerRun& run, const AnimatorController::State& s, float from, float to,
                             std::vector<AnimationEvent>& out) const {
    // With a step of 0 the starting flag survives, so an event at time 0 still fires on the first
    // frame that really moves.
    if (from == to) return;  // a state that has not moved is still starting
    bool starting = run.starting;
    run.starting = false;
    if (!s.clip || s.clip->events.empty()) return;
    // Both times are unwrapped, as DueEvents needs them to count the cycles passed.
    auto due = DueEvents({&s.clip->events}, from, to, starting, s.clip->length(), s.loop ? WrapMode::Loop : WrapMode::Once);
    out.insert(out.end(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
}

// Handlers may destroy this animator along with its object, so the loop works from the weak handle
// and the caller's list and reads no member after the first message.
void Animator::FireEvents(const std::vector<AnimationEvent>& events) {
    Ref<SceneObject> owner(gameObject());
    for (const AnimationEvent& e : events) {
        if (!owner) return;  // a handler destroyed the object
        owner->SendMessage(Name(e.functionName), e.parameter, true);
    }
}

void Animator::Advance(float dt) {
    if (!EnsureRun()) return;
    // Sent once every layer has moved: a handler may Play, change the controller or destroy the
    // object. The list is copies, so the clips may change too.
    std::vector<AnimationEvent> fire;
    for (int l = 0; l < static_cast<int>(runs_.size()); ++l) {
        CheckTransitions(l);
        LayerRun& run = runs_[static_cast<size_t>(l)];
        const auto& L = controller->layers[static_cast<size_t>(l)];
        if (L.states.empty()) continue;
        float step = dt * speed;
        const auto& current = L.states[static_cast<size_t>(run.current)];
        float before = run.time;
        // The animator's speed and the state's multiply: a frame of 0.1 s at speeds 2 and 0.5
        // moves the state by 0.1 s. The fade's own clock below takes the animator's speed alone.
        run.time += step * current.speed;
        // Collected before a finished fade swaps the states, so the outgoing state still gets the
        // events of its last step.
        CollectEvents(run, current, before, run.time, fire);
        if (run.next >= 0) {
            run.nextTime += step * L.states[static_cast<size_t>(run.next)].speed;
            run.elapsed += step;
            if (run.elapsed >= run.duration) {
                run.current = run.next;
                // The new state goes on from the time it reached while fading in, so the motion
                // doesn't jump at the swap.
                run.time = run.nextTime;
                run.next = -1;
                run.starting = false;  // it started while blending in
            }
        }
        // Worked out after the swap, so a fade that has just ended gives 0 and the new current
        // state gets the full weight. At 0.1 s into a 0.25 s fade it is 0.4: the old state weighs
        // 0.6 and the new one 0.4, both times the layer's weight.
        float blend = run.next >= 0 ? Mathf::Clamp01(run.elapsed / run.duration) : 0.0f;
        float layerWeight = l == 0 ? 1.0f : run.weight;
        run.pose.Begin();
        AddState(l, run, run.current, run.time, (1 - blend) * layerWeight);
        if (run.next >= 0) AddState(l, run, run.next, run.nextTime, blend * layerWeight);
        run.pose.Apply();
    }
    // Must stay the last step, since a handler may have destroyed this animator by the time it
    // returns.
    if (!fire.empty()) FireEvents(fire);
}

std::string Animator::DebugState() const {
    if (!controller || runs_.empty()) return "no controller";
    auto info = GetCurrentAnimatorStateInfo(0);
    return "state=" + info.name + " t=" + FixedText(info.normalizedTime, 3) +
           (IsInTransition(0) ? " (in transition)" : "");
}

// Sweeps out dead handles on the way. It may run from an event handler in the middle of a frame,
// because AnimationSystem::Advance walks a snapshot and not this list.
void AnimationSystem::Remove(Animator* a) {
    std::erase_if(animators_, [a](const Ref<Animator>& r) { return !r || r.get() == a; });
}

}  // namespace eng
