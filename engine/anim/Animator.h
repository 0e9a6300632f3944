#pragma once
// The state-machine animator. A controller (a .ctrl.json asset) has parameters and layers;
// each layer has states (a clip, a speed, looping or not) and transitions with conditions.
// Each frame (Phase::Animation), per layer: a transition whose conditions hold (and whose exit
// time has passed, when it has one) starts; during it the two states blend over its duration
// (seconds); triggers it used are consumed. Layers apply in order, each overriding the ones
// below by its weight.
//
//   {"parameters": [{"name": "Open", "type": "Bool"}, {"name": "Go", "type": "Trigger"},
//                   {"name": "Speed", "type": "Float", "default": 1}],
//    "clips": {"Idle": {<clip as in .anim.json>}},
//    "layers": [{"name": "Base Layer", "weight": 1, "default": "Closed",
//      "states": [{"name": "Closed", "clip": "Idle", "speed": 1, "loop": true}],
//      "transitions": [{"from": "Closed", "to": "Opening", "duration": 0.25,
//                       "hasExitTime": false, "exitTime": 1,
//                       "conditions": [{"parameter": "Open", "mode": "If"}]},
//                      {"from": "Any", "to": "Closed", "conditions": [...]}]}]}
// A state's clip names an entry of "clips" or an AnimationClip resource. Condition modes: If,
// IfNot (bools and triggers), Greater, Less (floats and ints), Equals, NotEqual (ints).
//
// Clip events: each layer's current state fires its clip's events as the legacy player does
// (DueEvents): once per crossing, every cycle of a looping state, those at the start time when
// the state starts (the default state, a Play, a transition without duration), as
// SendMessage(function, parameter) on the animator's object with a receiver required. A state
// started at a later time fires none of the earlier ones. During a transition only the state
// being left fires; the destination fires from the time it has when the transition ends
// (what it passed while blending in, its start included, does not fire). Events are sent after
// the frame's poses are applied, layer by layer.
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PropertyPose.h"
#include "engine/core/objects/Component.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorController : public Asset {
public:
    static constexpr const char* kAssetKind = "AnimatorController";
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0;
    };
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;      // normalised time of the source state
        float duration = 0.25f;  // seconds
        float offset = 0;        // normalised start time of the destination
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        bool loop = false;
    };
    struct Layer {
        std::string name;
        float weight = 1;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int FindState(std::string_view name) const;
    };
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // Errors are logged with the file and JSON path; null when the text is not a JSON object.
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, const std::string& file);
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& file);
};

struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    float normalizedTime = 0;  // grows past 1 for looping states (integer part = loops)
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return n == name || n == layerName + "." + name; }
};

class Animator : public Behaviour {
    TOMO_COMPONENT(Animator)

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Switches a layer (-1: the first layer that has the state) to a state at once, at a
    // normalised time (keeping the state's time when it is already current and none is given).
    void Play(std::string_view state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    // Starts a transition to a state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, std::string_view state) const;

    // One frame: transitions, times, then the pose. The animation hook calls it with the
    // frame's scaled time; code may call it with 0 to apply a Play at once.
    void Advance(float dt);
    std::string DebugState() const override;

    // Reachable by name.
    void PlayState(std::string name) { Play(name); }
    void SetTriggerNamed(std::string name) { SetTrigger(name); }
    void ResetTriggerNamed(std::string name) { ResetTrigger(name); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int current = 0;
        float time = 0;       // seconds in the current state
        int next = -1;
        float nextTime = 0;
        float elapsed = 0;    // seconds into the transition
        float duration = 0;
        float weight = 1;
        bool starting = true;  // the current state has not moved since it started
        PropertyPose pose;
        std::map<const AnimationClip*, std::vector<int>> slots;
    };
    bool EnsureRun();
    struct Param {
        AnimatorParameterType type;
        float value;
    };
    Param* FindParam(std::string_view name, AnimatorParameterType type, bool logMissing = true);
    const Param* FindParam(std::string_view name) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void CheckTransitions(int layer);
    void StartTransition(int layer, int to, float duration, float offset);
    void AddState(int layer, LayerRun& run, int state, float time, float weight);
    void CollectEvents(LayerRun& run, const AnimatorController::State& s, float from, float to,
                       std::vector<AnimationEvent>& out) const;
    void FireEvents(const std::vector<AnimationEvent>& events);
    float NormalizedTime(int layer, int state, float time) const;
    AnimatorStateInfo StateInfo(int layer, int state, float time) const;

    const AnimatorController* runFor_ = nullptr;
    std::vector<LayerRun> runs_;
    std::map<std::string, Param, std::less<>> params_;
};

}  // namespace eng
