#pragma once
// Animation clips: float curves bound to properties of an object tree, plus timed events.
//
// A binding names an object by its path below the animated root ("" for the root itself,
// "Door/Handle"), a component type and a property:
//   Transform   localPosition.x|y|z, localRotation.x|y|z|w, localEulerAngles.x|y|z, localScale.x|y|z
//   SceneObject active                                   (on above 0.5)
//   a renderer  material.<property>[.r|g|b|a]            (the renderer's own material copy)
//   any registered component type: a registered field, with .x|y|z|w or .r|g|b|a for vectors
//   and colours (float, int and bool fields take the value directly).
// The engine's internal spellings ("m_LocalPosition.x", "m_IsActive") are accepted too.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/WrapMode.h"
#include "engine/scene3d/Asset.h"

namespace eng {

class SceneObject;

TOMO_ENUM(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever)

// Calls the registered method `functionName` on the animated object, with `parameter` if set.
struct AnimationEvent {
    TOMO_RECORD(AnimationEvent)
    float time = 0;
    std::string functionName;
    Value parameter;
};

// Inserts an event in time order, after the events of the same time.
void InsertEvent(std::vector<AnimationEvent>& events, AnimationEvent e);

// The events of `lists` (each in time order; null entries are skipped) due while a clip's time
// goes from `from` to `to`, either way, in the order they happen (at equal times, the lists'
// order). Each event happens once per occurrence: a looping (Loop or PingPong) clip of `length`
// repeats its events every cycle, and a step over many cycles fires at most the last hundred.
// An event fires when its time is passed or reached, never at the time the step leaves from,
// except that a state `starting` forward fires those at its start time, of the cycle it starts
// in (the end of the cycle before is the same instant, so a looping clip's end event does not).
std::vector<AnimationEvent> DueEvents(std::initializer_list<const std::vector<AnimationEvent>*> lists,
                                      float from, float to, bool starting, float length, WrapMode wrap);

struct CurveBinding {
    std::string path;
    std::string type;      // "Transform", "SceneObject", "MeshRenderer", a component type
    std::string property;  // "localPosition.x"
    AnimationCurve curve;
};

class AnimationClip : public Asset {
public:
    static constexpr const char* kAssetKind = "AnimationClip";
    float frameRate = 60;
    WrapMode wrapMode = WrapMode::Default;
    bool legacy = true;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;  // kept in time order

    // The last key or event time, unless set explicitly. Inline: read by every playing state
    // each frame.
    float length() const {
        if (length_ >= 0) return length_;
        float end = 0;
        for (auto& c : curves)
            if (!c.curve.keys.empty()) end = std::max(end, c.curve.keys.back().time);
        for (auto& e : events) end = std::max(end, e.time);
        return end;
    }
    void SetLength(float seconds) { length_ = seconds; }
    // Replaces the curve of that binding (an empty curve removes it).
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    void ClearCurves() { curves.clear(); }
    void AddEvent(AnimationEvent e);
    // Applies the clip at a time to an object tree (no blending).
    void SampleAnimation(SceneObject* root, float time) const;

    // A clip file (.anim.json):
    //   {"frameRate": 30, "wrapMode": "Loop", "length": 2,
    //    "curves": [{"path": "Door", "type": "Transform", "property": "localPosition.y",
    //                "keys": [[0, 0], [1, 2.5]]}],
    //    "events": [{"time": 1, "function": "Opened", "parameter": "left"}]}
    // Keys are [time, value] or [time, value, inTangent, outTangent]; keys without tangents are
    // joined by straight lines. Errors are logged with the file and JSON path.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, const std::string& file);
    static std::shared_ptr<AnimationClip> FromText(std::string_view text, const std::string& file);

private:
    float length_ = -1;
};

}  // namespace eng
