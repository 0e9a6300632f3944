/*
 * Loads clips from JSON, edits their curves and events, works out which events a time step passes,
 * and applies a clip straight to an object tree. FromText parses and hands over to FromJson, which
 * fills the clip through SetCurve and AddEvent, so loaded and hand-built clips keep the same
 * rules: one curve per binding, events in time order. Bad entries are reported with their JSON
 * path and skipped, while unparsable text or a root that is no object gives null. DueEvents works
 * on unwrapped times, so callers must pass a time that keeps growing over the loops.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/PropertyPose.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/JsonRead.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {

TOMO_REGISTER(AnimationEvent, void, fields(time, functionName, parameter))

void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    // The test refers to the arguments themselves, so the erase must run before they are moved
    // into the new binding. A replaced curve ends up last in the list.
    auto same = [&](const CurveBinding& b) { return b.path == path && b.type == type && b.property == property; };
    std::erase_if(curves, same);
    if (!curve.keys.empty()) curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
}

void InsertEvent(std::vector<AnimationEvent>& events, AnimationEvent e) {
    // upper_bound finds the first event strictly later than the new one: with events at 0, 1, 1
    // and 2, a new one at 1 goes in at index 3, behind its equals.
    auto at = std::upper_bound(events.begin(), events.end(), e.time, [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

std::vector<AnimationEvent> DueEvents(std::initializer_list<const std::vector<AnimationEvent>*> lists,
                                      float from, float to, bool starting, float len, WrapMode wrap) {
    bool any = std::any_of(lists.begin(), lists.end(), [](auto* l) { return l && !l->empty(); });
    // A step that goes nowhere yields nothing, even when starting, so the caller must keep its
    // starting flag until time has moved.
    if (!any || from == to) return {};
    float lo = std::min(from, to), hi = std::max(from, to);
    bool cycles = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && len > 0;
    // Without cycles everything falls in cycle 0 and the loop below runs once, with event times
    // taken as they are.
    auto cycleOf = [&](float t) { return cycles ? static_cast<long>(std::floor(t / len)) : 0L; };
    const long startCycle = cycleOf(from);
    auto due_now = [&](float at, long k) {
        if (at > lo && at <= hi) return true;
        return starting && from < to && at == from && k == startCycle;
    };
    // Unwrapped times at which each event happens. One event happens once at one instant: at a
    // ping-pong turn the end of one pass and the start of the next are the same occurrence.
    std::vector<std::pair<float, const AnimationEvent*>> due;
    long k1 = cycleOf(hi);
    // Bounds the work of a huge step: going from cycle 0 to cycle 5000 looks at cycles 4900 to
    // 5000.
    long k0 = std::max(cycleOf(lo), k1 - 100);
    for (long k = k0; k <= k1; ++k)
        for (auto* list : lists) {
            if (!list) continue;
            for (const AnimationEvent& e : *list) {
                // Odd ping-pong passes run backwards, so the event is mirrored: at 0.5 in a clip
                // of 2 s it happens at 0.5, then at 2 + 1.5 = 3.5, then at 4.5.
                float local = (wrap == WrapMode::PingPong && (k & 1)) ? len - e.time : e.time;
                float at = cycles ? static_cast<float>(k) * len + local : e.time;
                if (!due_now(at, k)) continue;
                // In a ping-pong clip of 2 s an event at 2 comes out at 2 from both pass 0 and
                // pass 1. Comparing addresses drops that repeat but keeps two separate events that
                // share a time.
                bool seen = std::any_of(due.begin(), due.end(), [&](auto& d) { return d.first == at && d.second == &e; });
                if (!seen) due.emplace_back(at, &e);
            }
        }
    // The sort must be stable, because events at equal times rely on the order in which the lists
    // were walked.
    std::stable_sort(due.begin(), due.end(), [&](auto& a, auto& b) { return from < to ? a.first < b.first : a.first > b.first; });
    std::vector<AnimationEvent> out;
    out.reserve(due.size());
    for (auto& d : due) out.push_back(*d.second);
    return out;
}

void AnimationClip::AddEvent(AnimationEvent e) { InsertEvent(events, std::move(e)); }

// The time goes to the curves as given, without the clip's wrap mode or length. All curves are
// bound before Begin, and slots[i] belongs to curves[i].
void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    PropertyPose pose;
    std::vector<int> slots;
    for (auto& c : curves) slots.push_back(pose.Bind(root, c));
    pose.Begin();
    for (size_t i = 0; i < curves.size(); ++i) pose.Add(slots[i], curves[i].curve.Evaluate(time), 1);
    pose.Apply();
}

namespace {

// Keys as [t, v] or [t, v, in, out]; keys without tangents get the slopes of straight lines.
bool ReadKeys(const Json& keys, AnimationCurve& curve, ReadContext& ctx) {
    if (!keys.is_array()) return ctx.Error("expected an array of keys"), false;
    std::vector<bool> hasTangents;
    for (size_t i = 0; i < keys.size(); ++i) {
        PathScope scope(ctx, i);
        const Json& k = keys[i];
        Keyframe key;
        bool tangents = false;
        if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() >= 4 && k[2].is_number() && k[3].is_number()) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
                tangents = true;
            }
        } else if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number() && k["value"].is_number()) {
            key.time = k["time"].get<float>();
            key.value = k["value"].get<float>();
            tangents = k.contains("inTangent") || k.contains("outTangent");
            ReadKey(k, "inTangent", key.inTangent, ctx);
            ReadKey(k, "outTangent", key.outTangent, ctx);
        } else {
            ctx.Error("expected a key [time, value] or {\"time\", \"value\"}");
            continue;
        }
        // A key that AddKey turns down leaves no flag. The flags are in file order while the keys
        // are sorted, so they can't be matched by index.
        if (curve.AddKey(key) >= 0) hasTangents.push_back(tangents);
    }
    // Straight lines between keys that came without tangents (keys are sorted by now).
    auto& ks = curve.keys;
    bool anyGiven = std::any_of(hasTangents.begin(), hasTangents.end(), [](bool b) { return b; });
    if (!anyGiven)
        for (size_t i = 0; i < ks.size(); ++i) {
            // The slope is value change over time change: keys [0, 0] and [1, 2.5] get 2.5 out of
            // the first and into the second. The outer tangents at both ends have no neighbour and
            // keep their initial value.
            if (i > 0) ks[i].inTangent = (ks[i].value - ks[i - 1].value) / (ks[i].time - ks[i - 1].time);
            if (i + 1 < ks.size()) ks[i].outTangent = (ks[i + 1].value - ks[i].value) / (ks[i + 1].time - ks[i].time);
        }
    return true;
}

void ReadCurves(const Json& j, AnimationClip& clip, ReadContext& ctx) {
    if (!j.contains("curves")) return;
    PathScope scope(ctx, "curves");
    if (!j["curves"].is_array()) return ctx.Error("expected an array");
    for (size_t i = 0; i < j["curves"].size(); ++i) {
        PathScope item(ctx, i);
        const Json& c = j["curves"][i];
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
            ctx.Error("expected {\"path\", \"type\", \"property\", \"keys\"}");
            continue;
        }
        std::string path, type = "Transform";
        if (!ReadKey(c, "path", path, ctx) || !ReadKey(c, "type", type, ctx)) continue;
        AnimationCurve curve;
        PathScope keys(ctx, "keys");
        // Missing "keys" reads as an empty array, and SetCurve then adds no curve.
        if (!ReadKeys(c.value("keys", Json::array()), curve, ctx)) continue;
        clip.SetCurve(path, type, c["property"].get<std::string>(), std::move(curve));
    }
}

void ReadEvents(const Json& j, AnimationClip& clip, ReadContext& ctx) {
    if (!j.contains("events")) return;
    PathScope scope(ctx, "events");
    if (!j["events"].is_array()) return ctx.Error("expected an array");
    for (size_t i = 0; i < j["events"].size(); ++i) {
        PathScope item(ctx, i);
        const Json& e = j["events"][i];
        // The object test has to come first, since value() throws on any other JSON type.
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string() || !e.value("time", Json()).is_number()) {
            ctx.Error("expected {\"time\", \"function\"}");
            continue;
        }
        AnimationEvent ev;
        ev.time = e["time"].get<float>();
        ev.functionName = e["function"].get<std::string>();
        if (e.contains("parameter")) {
            PathScope p(ctx, "parameter");
            FieldTraits<Value>::Read(ev.parameter, e["parameter"], ctx);
        }
        clip.AddEvent(std::move(ev));
    }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& file) {
    ReadContext ctx(file);
    if (!j.is_object()) {
        Log::Error(file + ": not an animation clip (expected a JSON object)");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    ReadKey(j, "name", clip->name, ctx);
    if (j.value("frameRate", Json()).is_number()) clip->frameRate = j["frameRate"].get<float>();
    if (j.contains("wrapMode")) {
        PathScope scope(ctx, "wrapMode");
        static const std::pair<const char*, WrapMode> modes[] = {
            {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Clamp", WrapMode::Clamp},
            {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
        std::string name = j["wrapMode"].is_string() ? j["wrapMode"].get<std::string>() : "";
        auto it = std::find_if(std::begin(modes), std::end(modes), [&](auto& m) { return name == m.first; });
        // An unknown mode is reported, and the clip keeps its default wrap mode.
        if (it == std::end(modes)) ctx.Error("unknown wrap mode");
        else clip->wrapMode = it->second;
    }
    // A negative length counts as not set, so length() goes back to the last key or event time.
    if (j.value("length", Json()).is_number()) clip->SetLength(j["length"].get<float>());
    ReadCurves(j, *clip, ctx);
    ReadEvents(j, *clip, ctx);
    LogErrors(ctx);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view text, const std::string& file) {
    std::string why;
    Json j = ParseBookJson(text, &why);
    if (j.is_discarded()) {
        Log::Error(file + ": " + why);
        return nullptr;
    }
    return FromJson(j, file);
}

}  // namespace eng
