#pragma once
// Blends the values of animation curves into the properties of an object tree. Bind() resolves
// a binding once to a slot; each evaluation calls Begin(), Add() per curve value and weight, then
// Apply(). Where the weights of a property add up to less than one, the rest comes from the
// property's current value; above one they are normalised. Applying layers one after another
// (each with its own Begin/Apply) therefore makes an upper layer override the lower ones by its
// weight.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/objects/Object.h"

namespace eng {

struct FieldInfo;

class PropertyPose {
public:
    // The slot of a binding below root, or -1 when it names nothing (logged once per binding).
    int Bind(SceneObject* root, const CurveBinding& binding);
    void Begin();
    void Add(int slot, float value, float weight) {
        if (slot < 0) return;
        Target& t = targets_[static_cast<size_t>(slot >> 2)];
        int c = slot & 3;
        t.value[c] += value * weight;
        t.weight[c] += weight;
        t.touched = true;
    }
    void Apply();
    void Clear() { targets_.clear(), index_.clear(); }

private:
    enum class Kind { Position, Rotation, Euler, Scale, Active, MaterialColor, MaterialFloat, Field };
    struct Target {
        Kind kind;
        Ref<Object> object;  // the transform, scene object, renderer or component
        std::string property;
        const FieldInfo* field = nullptr;
        float value[4] = {};
        float weight[4] = {};
        bool touched = false;
    };
    void ApplyTarget(Target& t);
    std::vector<Target> targets_;
    std::unordered_map<std::string, int> index_;
};

}  // namespace eng
