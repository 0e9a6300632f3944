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
    if (p.rfind("m_", 0) == 0) p = p.substr(2);
    if (!p.empty()) p[0] = strings::AsciiLower(p[0]);
    return p;
}

// Splits "localPosition.x" into ("localPosition", 0); no channel suffix gives channel 0.
std::pair<std::string, int> Channel(const std::string& p) {
    static const std::string xyzw = "xyzw", rgba = "rgba";
    size_t dot = p.rfind('.');
    if (dot != std::string::npos && dot + 2 == p.size()) {
        char c = p[dot + 1];
        if (auto i = xyzw.find(c); i != std::string::npos) return {p.substr(0, dot), static_cast<int>(i)};
        if (auto i = rgba.find(c); i != std::string::npos) return {p.substr(0, dot), static_cast<int>(i)};
    }
    return {p, 0};
}

// A weight of exactly one (the usual case) gives the sum itself, as the division would.
float Blend(float current, float sum, float weight) {
    if (weight == 1) return sum;
    return weight >= 1 ? sum / weight : current * (1 - weight) + sum;
}

// Bits of the first n channels whose blend takes the current value (weights under one).
unsigned CurrentNeeded(const float* weight, int n) {
    unsigned bits = 0;
    for (int c = 0; c < n; ++c)
        if (!(weight[c] >= 1)) bits |= 1u << c;
    return bits;
}

}  // namespace

int PropertyPose::Bind(SceneObject* root, const CurveBinding& b) {
    auto [property, channel] = Channel(Normalise(b.property));
    std::string key = b.path + '\n' + b.type + '\n' + property;
    if (auto it = index_.find(key); it != index_.end()) return it->second * 4 + channel;

    auto fail = [&](const std::string& why) {
        Log::Warning("Animation: cannot bind \"" + b.path + "\" " + b.type + "." + b.property + ": " + why);
        return -1;
    };
    SceneObject* o = !root ? nullptr : b.path.empty() ? root : root->FindChild(b.path);
    if (!o) return fail("no object at that path");

    Target t{};
    t.property = property;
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
            t.property = property.substr(9);
            auto* r = static_cast<Renderer*>(c);
            auto m = r->sharedMaterial();
            const ShaderInfo* shader = m ? m->shader() : nullptr;
            const ShaderProperty* sp = shader ? shader->Find(t.property) : nullptr;
            bool hadChannel = property != Normalise(b.property);
            bool isFloat = sp ? sp->type == ShaderPropertyType::Float : !hadChannel;
            t.kind = isFloat ? Kind::MaterialFloat : Kind::MaterialColor;
        } else {
            t.field = type->FindField(property);
            if (!t.field || !t.field->get || !t.field->set) return fail("no registered field \"" + property + "\"");
            t.kind = Kind::Field;
        }
    }
    int index = static_cast<int>(targets_.size());
    targets_.push_back(std::move(t));
    index_[key] = index;
    return index * 4 + channel;
}

void PropertyPose::Begin() {
    for (auto& t : targets_)
        if (t.touched) {
            for (int c = 0; c < 4; ++c) t.value[c] = t.weight[c] = 0;
            t.touched = false;
        }
}

void PropertyPose::Apply() {
    for (auto& t : targets_)
        if (t.touched) ApplyTarget(t);
}

void PropertyPose::ApplyTarget(Target& t) {
    Object* obj = t.object.get();
    if (!obj) return;
    auto blendInto = [&](auto& v, int n) {
        for (int c = 0; c < n; ++c)
            if (t.weight[c] > 0) v[c] = Blend(v[c], t.value[c], t.weight[c]);
    };
    switch (t.kind) {
        case Kind::Position: {
            auto* tr = static_cast<Transform*>(obj);
            Vector3 v = tr->localPosition();
            blendInto(v, 3);
            tr->SetLocalPosition(v);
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
            Vector3 v = tr->localRotation().eulerAngles(CurrentNeeded(t.weight, 3));
            blendInto(v, 3);
            tr->SetLocalEulerAngles(v);
            break;
        }
        case Kind::Rotation: {
            auto* tr = static_cast<Transform*>(obj);
            Quaternion q = tr->localRotation();
            blendInto(q, 4);
            tr->SetLocalRotation(q);
            break;
        }
        case Kind::Active: {
            auto* o = static_cast<SceneObject*>(obj);
            float v = Blend(o->activeSelf() ? 1.0f : 0.0f, t.value[0], t.weight[0]);
            if ((v > 0.5f) != o->activeSelf()) o->SetActive(v > 0.5f);
            break;
        }
        case Kind::MaterialColor: {
            auto m = static_cast<Renderer*>(obj)->material();
            Color c = m->GetColor(t.property);
            blendInto(c, 4);
            m->SetColor(t.property, c);
            break;
        }
        case Kind::MaterialFloat: {
            auto m = static_cast<Renderer*>(obj)->material();
            m->SetFloat(t.property, Blend(m->GetFloat(t.property), t.value[0], t.weight[0]));
            break;
        }
        case Kind::Field: {
            void* self = obj;
            Value cur = t.field->get(self);
            auto setVec = [&](auto v, int n) {
                blendInto(v, n);
                t.field->set(self, Value(v));
            };
            if (auto* f = cur.Get<float>()) t.field->set(self, Value(Blend(*f, t.value[0], t.weight[0])));
            else if (auto* i = cur.Get<int>()) t.field->set(self, Value(static_cast<int>(Mathf::Round(Blend(static_cast<float>(*i), t.value[0], t.weight[0])))));
            else if (auto* b = cur.Get<bool>()) t.field->set(self, Value(Blend(*b ? 1.0f : 0.0f, t.value[0], t.weight[0]) > 0.5f));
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
