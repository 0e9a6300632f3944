#pragma once
// Blends the values of animation curves into the properties of an object tree. Bind() resolves
// a binding once to a slot; each evaluation calls Begin(), Add() per curve value and weight, then
// Apply(), which leaves the pose empty again. Where the weights of a property add up to less
// than one, the rest comes from the property's current value; above one they are normalised.
// Applying layers one after another (each with its own Begin/Apply) therefore makes an upper
// layer override the lower ones by its weight.
#include <cstdint>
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
    // Empties a pose that was added to and not applied (Apply() empties it as it goes).
    void Begin() {
        if (pending_) Empty();
    }
    void Add(int slot, float value, float weight) {
        if (slot < 0) return;
        Target& t = targets_[static_cast<size_t>(slot >> 2)];
        int c = slot & 3;
        t.value[c] += value * weight;
        t.weight[c] += weight;
        t.touched = true;
        pending_ = true;
    }
    void Apply();
    void Clear() { targets_.clear(), named_.clear(), index_.clear(), pending_ = false; }

private:
    enum class Kind : uint8_t { Position, Rotation, Euler, Scale, Active, MaterialColor, MaterialFloat, Field };
    // What Add() and Apply() touch every frame, kept small so that the targets of many animated
    // objects stay in few cache lines; the names live apart in `named_`.
    struct Target {
        Kind kind;
        bool touched = false;
        // The position of a plain transform whose rotation is the next target: both are written
        // in one change of the transform.
        bool pairedWithNext = false;
        Ref<Object> object;  // the transform, scene object, renderer or component
        float value[4] = {};
        float weight[4] = {};
    };
    struct Named {
        std::string property;
        const FieldInfo* field = nullptr;
    };
    void Pair(size_t index);
    void Empty();
    static void Reset(Target& t);
    void ApplyTarget(size_t index);
    void ApplyPositionAndRotation(const Target& position, const Target& rotation);
    std::vector<Target> targets_;
    bool pending_ = false;  // values added since the last Begin or Apply
    std::vector<Named> named_;
    std::unordered_map<std::string, int> index_;
};

}  // namespace eng
