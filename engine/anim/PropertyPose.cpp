/*
 * Resolves animation curve bindings to objects in the scene, then writes blended values to them.
 * Bind turns a binding into a slot number, the target's index times four plus a channel, so it has
 * to come before values are gathered for that slot. Each target holds four value sums with their
 * weights and a touched mark. Apply walks the targets in the order they were bound, mixes the sums
 * with what the object holds at that moment, and clears them for the next round; Empty clears them
 * without writing.
 */
#include "engine/anim/PropertyPose.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Ascii.h"

namespace eng {
namespace {

// "m_LocalPosition.x" -> "localPosition.x"
std::string Normalise(std::string p) {
    // Only a leading "m_" goes and only the first letter is lowered, so "m_IsActive" becomes
    // "isActive" while "material._Color.r" stays as it is.
    if (p.rfind("m_", 0) == 0) p = p.substr(2);
    if (!p.empty()) p[0] = strings::AsciiLower(p[0]);
    return p;
}

// Splits "localPosition.x" into ("localPosition", 0); no channel suffix gives channel 0.
std::pair<std::string, int> Channel(const std::string& p) {
    static const std::string xyzw = "xyzw", rgba = "rgba";
    size_t dot = p.rfind('.');
    // Only a one-letter suffix can be a channel: "material._Color.g" gives channel 1, while
    // "material._Color" keeps its whole name and gets channel 0.
    if (dot != std::string::npos && dot + 2 == p.size()) {
        char c = p[dot + 1];
        if (auto i = xyzw.find(c); i != std::string::npos) return {p.substr(0, dot), static_cast<int>(i)};
        if (auto i = rgba.find(c); i != std::string::npos) return {p.substr(0, dot), static_cast<int>(i)};
    }
    return {p, 0};
}

// A weight of exactly one (the usual case) gives the sum itself, as the division would.
float Blend(float current, float sum, float weight) {
    // The sum already carries its weights. Below one, the current value fills the rest: current
    // 10, sum 2, weight 0.5 gives 10 * 0.5 + 2 = 7. Above one, the sum is averaged: sum 12, weight
    // 2 gives 6.
    if (weight == 1) return sum;
    return weight >= 1 ? sum / weight : current * (1 - weight) + sum;
}

// Bits of the first n channels whose blend takes the current value (weights under one).
unsigned CurrentNeeded(const float* weight, int n) {
    // Weights 1, 0.5 and 0 give binary 110: a channel without weight counts too, as it keeps its
    // current value.
    unsigned bits = 0;
#pragma GCC unroll 4
    for (int c = 0; c < n; ++c)
        if (!(weight[c] >= 1)) bits |= 1u << c;
    return bits;
}

// Blends the first n channels that have weight into v.
template <class V>
[[gnu::always_inline]] inline void BlendInto(V& v, const float* value, const float* weight, int n) {
#pragma GCC unroll 4
    // A channel without weight is skipped and stays as the caller loaded it, so a curve on y alone
    // leaves x and z in place.
    for (int c = 0; c < n; ++c)
        if (weight[c] > 0) v[c] = Blend(v[c], value[c], weight[c]);
}

}  // namespace

int PropertyPose::Bind(SceneObject* root, const CurveBinding& b) {
    auto [property, channel] = Channel(Normalise(b.property));
    // The channel is not part of the key, so the x, y and z curves of one property share a target
    // and differ only in the slot's last part. The root is not part of it either: a key bound
    // before returns its old target without another search.
    std::string key = b.path + '\n' + b.type + '\n' + property;
    if (auto it = index_.find(key); it != index_.end()) return it->second * 4 + channel;

    // A failure adds no target and is not remembered, so binding the same curve again searches and
    // warns again.
    auto fail = [&](const std::string& why) {
        Log::Warning("Animation: cannot bind \"" + b.path + "\" " + b.type + "." + b.property + ": " + why);
        return -1;
    };
    SceneObject* o = !root ? nullptr : b.path.empty() ? root : root->FindChild(b.path);
    if (!o) return fail("no object at that path");

    Target t{};
    Named n{property, nullptr};
    if (b.type == "Transform" || b.type.empty()) {
        static const std::pair<const char*, Kind> props[] = {
            {"localPosition", Kind::Position}, {"localRotation", Kind::Rotation},
            {"localEulerAngles", Kind::Euler}, {"localEulerAnglesRaw", Kind::Euler}, {"localScale", Kind::Scale}};
        bool found = false;
        for (auto& [name, kind] : props)
            if (property == name) t.kind = kind, found = true;
        if (!found) return fail("not an animatable transform property");
        t.object = Ref<Object>(o->transform());
    } else if (b.type == "SceneObject" || b.type == "GameObject") {
        if (property != "active" && property != "isActive") return fail("only the active flag animates");
        t.kind = Kind::Active;
        t.object = Ref<Object>(o);
    } else {
        const TypeInfo* type = Registry::Find(b.type);
        if (!type) return fail("unknown component type");
        Component* c = o->GetComponent(*type);
        if (!c) return fail("the object has no " + b.type);
        t.object = Ref<Object>(c);
        if (property.rfind("material.", 0) == 0 && dynamic_cast<Renderer*>(c)) {
            n.property = property.substr(9);
            auto* r = static_cast<Renderer*>(c);
            auto m = r->sharedMaterial();
            const ShaderInfo* shader = m ? m->shader() : nullptr;
            const ShaderProperty* sp = shader ? shader->Find(n.property) : nullptr;
            // True when a channel suffix was cut off. It decides only when the material, its
            // shader or the shader's property is not found: "material._Color.r" is then a colour
            // and "material._Gloss" a float.
            bool hadChannel = property != Normalise(b.property);
            bool isFloat = sp ? sp->type == ShaderPropertyType::Float : !hadChannel;
            t.kind = isFloat ? Kind::MaterialFloat : Kind::MaterialColor;
        } else {
            n.field = type->FindField(property);
            // Both accessors are required because applying reads the current value before it
            // writes the blend.
            if (!n.field || !n.field->get || !n.field->set) return fail("no registered field \"" + property + "\"");
            t.kind = Kind::Field;
        }
    }
    // targets_ and named_ grow together and share an index. Targets are only appended here, so
    // slots handed out earlier keep their meaning.
    int index = static_cast<int>(targets_.size());
    targets_.push_back(std::move(t));
    named_.push_back(std::move(n));
    index_[key] = index;
    Pair(targets_.size() - 1);
    return index * 4 + channel;
}

// A position followed by a rotation of the same plain transform (not a subclass that reacts to
// each change) is written as one change: one raise of its version and its change count.
void PropertyPose::Pair(size_t index) {
    if (index == 0) return;
    Target& a = targets_[index - 1];
    const Target& b = targets_[index];
    bool rotation = b.kind == Kind::Euler || b.kind == Kind::Rotation;
    Object* o = a.object.get();
    // The flag sits on the position and depends on bind order: the rotation must be the very next
    // target. Since it is set only once that neighbour exists, Apply can read index i + 1 without
    // a bounds check.
    a.pairedWithNext = a.kind == Kind::Position && rotation && o && b.object.id() == a.object.id() &&
                       &o->GetType() == &Transform::StaticType();
}

void PropertyPose::Reset(Target& t) {
    for (int c = 0; c < 4; ++c) t.value[c] = t.weight[c] = 0;
    t.touched = false;
}

// Apply() empties the pose as it goes, while its targets are at hand.
void PropertyPose::Empty() {
    for (auto& t : targets_)
        if (t.touched) Reset(t);
    pending_ = false;
}

void PropertyPose::Apply() {
    // Cleared before the writes, so a mark raised by code that a setter runs is not wiped at the
    // end.
    pending_ = false;
    for (size_t i = 0; i < targets_.size(); ++i) {
        // An untouched target is not written, so its object keeps what other code gave it. If only
        // one half of a pair is touched, it goes through ApplyTarget alone.
        if (!targets_[i].touched) continue;
        // By index after the write: a setter may have run code that binds more targets.
        if (targets_[i].pairedWithNext && targets_[i + 1].touched) {
            ApplyPositionAndRotation(targets_[i], targets_[i + 1]);
            Reset(targets_[i]);
            // The increment also steps past the rotation, which has just been written with its
            // position.
            Reset(targets_[++i]);
        } else {
            ApplyTarget(i);
            Reset(targets_[i]);
        }
    }
}

// Inline, like the transform's setter: the blended values stay in registers on their way in.
namespace {

[[gnu::always_inline]] inline Vector3 BlendedPosition(const Transform& tr, const float* value, const float* weight) {
    Vector3 v = tr.localPosition();
    BlendInto(v, value, weight, 3);
    return v;
}

// Euler angle channels keep the angles of the current rotation where their weights are under one.
[[gnu::always_inline]] inline Quaternion BlendedEuler(const Transform& tr, const float* value, const float* weight) {
    // The mask asks for the angles that survive into the blend. With weights 0, 1, 0 it is binary
    // 101: x and z come from the current rotation, and y is replaced outright.
    Vector3 v = tr.localRotation().eulerAngles(CurrentNeeded(weight, 3));
    BlendInto(v, value, weight, 3);
    return Quaternion::Euler(v);
}

[[gnu::always_inline]] inline Quaternion BlendedRotation(const Transform& tr, const float* value, const float* weight) {
    Quaternion q = tr.localRotation();
    // The four components are blended one by one, linearly, not along an arc.
    BlendInto(q, value, weight, 4);
    return q;
}

}  // namespace

// Inline in Apply(): the usual pair of an animated object.
[[gnu::always_inline]] inline void PropertyPose::ApplyPositionAndRotation(const Target& position, const Target& rotation) {
    // Pair has checked that both targets refer to the same plain Transform, so one lookup and a
    // static cast serve for both. Null means the object is gone, and the pair is dropped.
    auto* tr = static_cast<Transform*>(position.object.get());
    if (!tr) return;
    // The rotation first: the position is not then kept across the sine's call.
    Quaternion q = rotation.kind == Kind::Euler ? BlendedEuler(*tr, rotation.value, rotation.weight)
                                                : BlendedRotation(*tr, rotation.value, rotation.weight);
    tr->SetLocalPositionAndRotation(BlendedPosition(*tr, position.value, position.weight), q);
}

void PropertyPose::ApplyTarget(size_t index) {
    Target& t = targets_[index];
    const Named& n = named_[index];
    Object* obj = t.object.get();
    if (!obj) return;
    auto blendInto = [&](auto& v, int count) { BlendInto(v, t.value, t.weight, count); };
    switch (t.kind) {
        case Kind::Position: {
            auto* tr = static_cast<Transform*>(obj);
            tr->SetLocalPosition(BlendedPosition(*tr, t.value, t.weight));
            break;
        }
        case Kind::Scale: {
            auto* tr = static_cast<Transform*>(obj);
            Vector3 v = tr->localScale();
            blendInto(v, 3);
            tr->SetLocalScale(v);
            break;
        }
        case Kind::Euler: {
            auto* tr = static_cast<Transform*>(obj);
            tr->SetLocalRotation(BlendedEuler(*tr, t.value, t.weight));
            break;
        }
        case Kind::Rotation: {
            auto* tr = static_cast<Transform*>(obj);
            tr->SetLocalRotation(BlendedRotation(*tr, t.value, t.weight));
            break;
        }
        case Kind::Active: {
            auto* o = static_cast<SceneObject*>(obj);
            // The flag blends as 1 or 0 and counts as active above one half. An active object with
            // sum 0 stays on at weight 0.4 (0.6 remains) and goes off at 0.6. SetActive is called
            // only on a change.
            float v = Blend(o->activeSelf() ? 1.0f : 0.0f, t.value[0], t.weight[0]);
            if ((v > 0.5f) != o->activeSelf()) o->SetActive(v > 0.5f);
            break;
        }
        case Kind::MaterialColor: {
            auto m = static_cast<Renderer*>(obj)->material();
            // Starting from the material's present colour lets a curve on one channel leave the
            // other three alone.
            Color c = m->GetColor(n.property);
            blendInto(c, 4);
            m->SetColor(n.property, c);
            break;
        }
        case Kind::MaterialFloat: {
            auto m = static_cast<Renderer*>(obj)->material();
            m->SetFloat(n.property, Blend(m->GetFloat(n.property), t.value[0], t.weight[0]));
            break;
        }
        case Kind::Field: {
            void* self = obj;
            // The type of the value read back picks the branch below; a field holding none of
            // these types is left unwritten.
            Value cur = n.field->get(self);
            auto setVec = [&](auto v, int count) {
                blendInto(v, count);
                n.field->set(self, Value(v));
            };
            if (auto* f = cur.Get<float>()) n.field->set(self, Value(Blend(*f, t.value[0], t.weight[0])));
            else if (auto* i = cur.Get<int>()) n.field->set(self, Value(static_cast<int>(Mathf::Round(Blend(static_cast<float>(*i), t.value[0], t.weight[0])))));
            else if (auto* b = cur.Get<bool>()) n.field->set(self, Value(Blend(*b ? 1.0f : 0.0f, t.value[0], t.weight[0]) > 0.5f));
            else if (auto* v2 = cur.Get<Vector2>()) setVec(*v2, 2);
            else if (auto* v3 = cur.Get<Vector3>()) setVec(*v3, 3);
            else if (auto* v4 = cur.Get<Vector4>()) setVec(*v4, 4);
            else if (auto* col = cur.Get<Color>()) setVec(*col, 4);
            else if (auto* q = cur.Get<Quaternion>()) setVec(*q, 4);
            break;
        }
    }
}

}  // namespace eng
