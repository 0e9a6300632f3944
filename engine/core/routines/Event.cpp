/*
 * Loads, saves and runs the persistent bindings of an event. ReadCalls turns a JSON array into
 * PersistentCall entries and leaves object references to be filled in later by the read context.
 * InvokePersistent looks up the receiver and method by name at each invoke, so bindings hold no
 * method pointers. A binding that finds no target or method is logged and skipped, and the rest
 * still run.
 */
#include "engine/core/routines/Event.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {

namespace {

// Either name sends a binding to the table below instead of the type registry.
bool IsObjectTypeName(std::string_view n) { return n == "SceneObject" || n == "GameObject"; }

// The scene object's own methods that bindings may call (it registers none of its own).
struct ObjectMethod {
    const char* name;
    void (*call)(SceneObject& o, const Value* arg);
};
const ObjectMethod kObjectMethods[] = {
    {"SetActive", [](SceneObject& o, const Value* arg) {
         // A missing argument and one that doesn't convert to bool both end in the error, leaving
         // the active state alone.
         auto v = arg ? ValueAs<bool>(*arg) : std::nullopt;
         if (v) o.SetActive(*v);
         else Log::Error("event binding: SceneObject.SetActive needs a true or false argument");
     }},
};

// Null for an object of neither kind; a binding can then reach only the target itself.
SceneObject* OwnerOf(Object* o) {
    if (auto* so = ObjectCast<SceneObject>(o)) return so;
    if (auto* c = ObjectCast<Component>(o)) return c->gameObject();
    return nullptr;
}

// The component that receives a binding, or null (logged).
Object* Receiver(const PersistentCall& call, Object* target, const MethodInfo*& method) {
    Name name(call.method);
    SceneObject* owner = OwnerOf(target);
    // Stores the match in `method`, so it has to be the last test before returning: the method
    // found then belongs to the object returned.
    auto accepts = [&](Object* o) {
        method = o->GetType().FindMethod(name);
        return method != nullptr;
    };
    if (!call.component.empty()) {
        const TypeInfo* type = Registry::Find(call.component);
        if (!type) {
            Log::Error("event binding: unknown component type \"" + call.component + "\"");
            return nullptr;
        }
        // The target is tried before its siblings, so when an object has two components of one
        // type, a binding aimed at the second reaches the second.
        if (target->GetType().IsA(*type) && accepts(target)) return target;
        if (owner)
            for (auto& c : owner->components())
                if (c->GetType().IsA(*type) && accepts(c.get())) return c.get();
    } else {
        if (accepts(target)) return target;
        if (owner)
            for (auto& c : owner->components())
                if (accepts(c.get())) return c.get();
    }
    Log::Error("event binding: no method " + (call.component.empty() ? "" : call.component + ".") +
               call.method + " on \"" + (owner ? owner->name : std::string("?")) + "\"");
    return nullptr;
}

void InvokeOne(const PersistentCall& call, const Value* eventArg) {
    Object* target = call.target.get();
    if (!target) {
        Log::Warning("event binding: the target of " + call.method + " is gone");
        return;
    }
    // The binding's constant wins: with "arg" 2, an event invoked with 5 still passes 2. The
    // result is null when neither exists.
    const Value* arg = call.arg ? &*call.arg : eventArg;
    // Needs the component to be named: "SetActive" with an empty component goes through Receiver
    // and is looked up among registered methods.
    if (IsObjectTypeName(call.component)) {
        SceneObject* owner = OwnerOf(target);
        for (auto& m : kObjectMethods)
            if (owner && call.method == m.name) return m.call(*owner, arg);
        Log::Error("event binding: no method SceneObject." + call.method);
        return;
    }
    const MethodInfo* method = nullptr;
    if (Object* receiver = Receiver(call, target, method)) method->invoke(receiver, arg);
}

// Null means the key is absent; a key holding JSON null still gives a pointer.
const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// An absent optional key succeeds and leaves `out` untouched. The path scope opens only once the
// key is found, so a missing one is reported at the binding itself.
bool ReadString(std::string& out, const Json& entry, const char* key, bool required, ReadContext& ctx) {
    const Json* v = Member(entry, key);
    if (!v) {
        if (required) ctx.Error(std::string("a binding needs \"") + key + "\"");
        return !required;
    }
    PathScope s(ctx, key);
    if (!v->is_string()) {
        ctx.Error("expected a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

void ReadArg(PersistentCall& call, const Json& entry, ReadContext& ctx) {
    const Json* a = Member(entry, "arg");
    if (!a) return;
    PathScope s(ctx, "arg");
    if (a->is_object() && a->contains("ref")) {
        // Set before the reference resolves, so the binding counts as having its own argument and
        // never falls back to the event's.
        call.arg = Value();
        // Holds the call by reference, so the entry must stay at its address until deferred
        // references are resolved.
        ctx.DeferReference(*a, "", [&call](Object* t) { call.arg = Value(t); });
        return;
    }
    // Arrays of 2 to 4 numbers become vectors, so [1, 2, 3] is a Vector3. Other lengths go to the
    // general Value reader below.
    if (a->is_array() && a->size() >= 2 && a->size() <= 4) {
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < a->size(); ++i) {
            if (!(*a)[i].is_number()) {
                ctx.Error("expected 2 to 4 numbers");
                return;
            }
            f[i] = (*a)[i].get<float>();
        }
        if (a->size() == 2) call.arg = Value(Vector2{f[0], f[1]});
        else if (a->size() == 3) call.arg = Value(Vector3{f[0], f[1], f[2]});
        else call.arg = Value(Vector4{f[0], f[1], f[2], f[3]});
        return;
    }
    Value v;
    if (FieldTraits<Value>::Read(v, *a, ctx)) call.arg = v;
}

void ReadCall(PersistentCall& call, const Json& entry, ReadContext& ctx) {
    if (!entry.is_object()) {
        ctx.Error("expected a binding object");
        return;
    }
    // Results are ignored on purpose of the flow: errors collect in the context, and reading goes
    // on so one load reports several problems. The component comes before the target because the
    // deferral takes it.
    ReadString(call.method, entry, "method", true, ctx);
    ReadString(call.component, entry, "component", false, ctx);
    if (const Json* t = Member(entry, "target")) {
        PathScope s(ctx, "target");
        ctx.DeferReference(*t, call.component, [&call](Object* o) { call.target = Ref<Object>(o); });
    } else {
        ctx.Error("a binding needs a \"target\"");
    }
    ReadArg(call, entry, ctx);
}

// Mirrors ReadArg: vectors become number arrays and object ids become references, so a saved
// argument takes the same branch when loaded.
Json ArgToJson(const Value& v, WriteContext& ctx) {
    const auto& s = v.storage();
    if (auto* v2 = std::get_if<Vector2>(&s)) return {v2->x, v2->y};
    if (auto* v3 = std::get_if<Vector3>(&s)) return {v3->x, v3->y, v3->z};
    if (auto* v4 = std::get_if<Vector4>(&s)) return {v4->x, v4->y, v4->z, v4->w};
    if (auto* id = std::get_if<ObjectId>(&s)) return ctx.Reference(Object::Find(*id));
    return FieldTraits<Value>::Write(v, ctx);
}

}  // namespace

// Bindings added during the run are first called by the next invoke, and removed ones still run in
// this one.
void EventBase::InvokePersistent(const Value* eventArg) const {
    auto calls = persistentCalls;  // a binding may change this event
    for (const auto& c : calls) InvokeOne(c, eventArg);
}

bool EventBase::ReadCalls(EventBase& out, const Json& j, ReadContext& ctx) {
    // Old bindings go first, so null input gives an empty list and a wrong type leaves one too.
    out.persistentCalls.clear();
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected an array of bindings");
        return false;
    }
    // ReadCall returns nothing, so success means the error count didn't grow: 3 before and 5 after
    // gives false. Entries with errors stay in the list, and references resolved later are not
    // covered by this result.
    size_t errors = ctx.errors().size();
    out.persistentCalls.resize(j.size());  // sized once: deferred references point into it
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope s(ctx, i);
        ReadCall(out.persistentCalls[i], j[i], ctx);
    }
    return ctx.errors().size() == errors;
}

Json EventBase::WriteCalls(const EventBase& e, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& c : e.persistentCalls) {
        Json entry = {{"target", ctx.Reference(c.target.get())}, {"method", c.method}};
        if (!c.component.empty()) entry["component"] = c.component;
        // Left out when unset, since on loading a missing "arg" means passing the event's own
        // argument.
        if (c.arg) entry["arg"] = ArgToJson(*c.arg, ctx);
        a.push_back(std::move(entry));
    }
    return a;
}

}  // namespace eng
