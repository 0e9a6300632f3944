/*
 * Builds trees of scene objects from JSON entries and writes such trees back as JSON. Scenes,
 * templates and copies share one path: `BuildEntry` makes a detached tree, its context collects
 * the references, `ResolveDeferred` settles them once the trees are there, and the finished trees
 * are then placed. A copy is a save followed by a build. Shared loader state counts the objects of
 * the outermost load and holds the chain of nested templates. A prepared template checks its entry
 * once and builds from that plan, or falls back to the ordinary build when the plan is declined.
 */
#include "engine/core/scenes/SceneLoader.h"

#include "engine/core/scenes/SceneFiles.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/ObjectBudget.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneText.h"
#include "engine/core/types/JsonRead.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {
namespace {

// The engine's template lookup, the chain of template instances being built right now, and
// how many objects the current load has made.
struct LoaderState {
    std::function<const Template*(std::string_view)> source;
    std::vector<std::string> templateChain;
    int loads = 0;
    size_t created = 0;
    // Stays set until the next outermost load begins, so a refused load reports once and builds
    // nothing further.
    bool overLimit = false;
};
LoaderState& Loader() { return Subsystem<LoaderState>(); }

// One load: a scene, a template instance or a copy, with the templates inside it. Nested
// scopes belong to the outermost.
struct LoadScope {
    LoadScope() {
        auto& s = Loader();
        // Only the outermost scope clears the counts. A scene holds one scope while `Build` opens
        // another for an entry, so `loads` goes from 1 to 2 and `created` keeps counting across
        // the entries and the templates inside them.
        if (s.loads++ == 0) {
            s.created = 0;
            s.overLimit = false;
        }
    }
    ~LoadScope() { --Loader().loads; }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
};

std::string TemplateChain() {
    std::string out;
    // Outermost template first: a chain of a and b reads "a" > "b".
    for (auto& t : Loader().templateChain) out += (out.empty() ? "\"" : " > \"") + t + "\"";
    return out.empty() ? "no template" : out;
}

// Counts one more object of this load; past the load's cap, or with the engine at its budget of
// live objects, reports once and refuses the rest of the load. The budget's refusal is reported
// by the first load it stops while the engine stays full.
bool MayCreateObject(ReadContext& ctx) {
    auto& s = Loader();
    if (s.overLimit) return false;
    // Asked before the cap is tested because the message depends on it: with no room left the
    // budget is named as the reason, even if the load's own cap is reached too.
    const bool room = objectbudget::HasRoom();
    if (s.created < kMaxObjectsPerLoad && room) {
        ++s.created;
        return true;
    }
    s.overLimit = true;
    if (room)
        ctx.Error("more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one load, in " + TemplateChain());
    else if (objectbudget::FirstRefusal())
        ctx.Error(objectbudget::RefusalReason() + ", in " + TemplateChain());
    return false;
}
std::function<const Template*(std::string_view)>& TemplateSource() { return Loader().source; }

}  // namespace

// Runs after the component's fields have been read, in both the ordinary and the planned build.
// References put off until `ResolveDeferred` are not settled yet at this point.
void NotifyRead(Component& c, const ReadContext& ctx) { c.OnRead(ctx); }

namespace {

// Resolves references against the trees built from one file.
class TreeContext : public ReadContext {
public:
    using ReadContext::ReadContext;
    // Borrowed pointers: the trees belong to the caller and must live until `ResolveDeferred` has
    // run. The order matters, since "root" is an index into this list.
    std::vector<SceneObject*> roots;
    // Name paths are then tried below the single root first, so a template can name its children
    // without naming itself.
    bool isTemplate = false;

    Object* Resolve(const Json& spec, const std::string& wanted) override {
        if (!spec.is_object() || !spec.contains("ref") || !spec["ref"].is_string())
            return ReadContext::Resolve(spec, wanted);
        const std::string& path = spec["ref"].get_ref<const std::string&>();
        SceneObject* o = FindObject(path, RootIndex(spec));
        if (!o) return nullptr;
        WarnSharedName(path, *o);
        auto component = spec.find("component");
        // Without a component name the reference means the object itself; with one that is not
        // registered it resolves to null.
        if (component == spec.end() || !component->is_string()) return o;
        const TypeInfo* type = Registry::Find(component->get<std::string>());
        return type ? o->GetComponent(*type) : nullptr;
    }

private:
    // "root": N picks the root object an index path starts from (0, the first, by default);
    // -1 for a bad value, which names nothing.
    static long long RootIndex(const Json& spec) {
        auto it = spec.find("root");
        if (it == spec.end()) return 0;
        return it->is_number_integer() && it->get<long long>() >= 0 ? it->get<long long>() : -1;
    }

    SceneObject* FindObject(const std::string& path, long long root) {
        if (roots.empty()) return nullptr;
        // With "root" 1, the path "#0/2" starts at `roots[1]`, takes its child 0 and then that
        // object's child 2. A bare "#" leaves no steps and means the root itself.
        if (!path.empty() && path[0] == '#') {
            if (root < 0 || static_cast<size_t>(root) >= roots.size()) return nullptr;
            return ByIndex(path.substr(1), roots[static_cast<size_t>(root)]);
        }
        if (path == ".") return roots.front();
        if (isTemplate)
            if (SceneObject* o = roots.front()->FindChild(path)) return o;
        // "Robot/Arm/Hand" splits into "Robot", matched against the roots, and "Arm/Hand", looked
        // up below the match. The first root of that name decides; later ones of the same name are
        // not tried.
        std::string first = path.substr(0, path.find('/'));
        std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : "";
        for (SceneObject* r : roots)
            if (r->name == first) return rest.empty() ? r : r->FindChild(rest);
        return nullptr;
    }

    // A name path takes the first object of each name it passes: when another object beside it
    // bears the same name, the reference may not mean the one it gets.
    void WarnSharedName(const std::string& path, const SceneObject& found) {
        // Index paths and "." do not go by name. With ".." in it, a path's parts no longer match
        // the ancestors of the object found, which the walk below relies on.
        if (path.empty() || path[0] == '#' || path == "." || path.find("..") != std::string::npos) return;
        std::vector<const SceneObject*> chain;  // the objects the path passes, last first
        // "A/B/C" has two slashes and so three parts: the chain becomes C, B, A. Stopping at that
        // count keeps out ancestors the path did not name, such as a template's root.
        const size_t parts = static_cast<size_t>(std::count(path.begin(), path.end(), '/')) + 1;
        for (const SceneObject* o = &found; o && chain.size() < parts; o = o->parent()) chain.push_back(o);
        // Walked backwards, from the outermost name in, so the one warning given is about the
        // first step of the path that is ambiguous.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const SceneObject* parent = (*it)->parent();
            size_t same = 0;
            if (parent) {
                for (size_t i = 0; i < parent->childCount(); ++i) same += parent->GetChild(i)->name == (*it)->name;
            } else {
                for (const SceneObject* r : roots) same += r->name == (*it)->name;
            }
            // The object itself is among those counted, so 1 means the name is unique.
            if (same < 2) continue;
            WarnReference("reference \"" + path + "\" takes the first of " + std::to_string(same) + " objects named \"" +
                          (*it)->name + "\"" + (parent ? " in \"" + parent->name + "\"" : std::string(" at the top")) +
                          ": give each its own name");
            return;
        }
    }

    SceneObject* ByIndex(const std::string& path, SceneObject* o) {
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            size_t index = 0;
            for (size_t i = start; i < end; ++i) {
                if (path[i] < '0' || path[i] > '9') return nullptr;
                index = index * 10 + static_cast<size_t>(path[i] - '0');
                // Checked after each digit, so a long run of digits is turned down well before
                // `index` could overflow.
                if (index > 1000000) return nullptr;
            }
            o = o->GetChild(index);
            if (!o) return nullptr;
            start = end + 1;
        }
        return o;
    }
};

const Json* Member(const Json& entry, const char* key) {
    // The result points into `entry` and lasts only as long as it does.
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// The values of an object entry's own keys, found in one pass over the entry.
struct EntryKeys {
    // Null means that the entry lacks the key. These pointers borrow from the entry's JSON, which
    // must outlive them; a prepared template keeps them for its whole life and so holds on to its
    // `Template`.
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* layer = nullptr;
    const Json* hidden = nullptr;
    const Json* active = nullptr;
    const Json* transform = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* templ = nullptr;
    bool hasBuilderKey = false;  // some key another module builds
};

struct ObjectKey {
    std::string_view name;
    // A pointer to member, so that a table row can say which slot of `EntryKeys` it fills.
    const Json* EntryKeys::*slot;
};
constexpr ObjectKey kObjectKeys[] = {
    {"name", &EntryKeys::name},           {"tag", &EntryKeys::tag},
    {"layer", &EntryKeys::layer},         {"hidden", &EntryKeys::hidden},
    {"active", &EntryKeys::active},       {"transform", &EntryKeys::transform},
    {"components", &EntryKeys::components}, {"children", &EntryKeys::children},
    {"template", &EntryKeys::templ},
};

// The key that names a component's type: "component" when the entry has it (so a field that is
// itself called "type", such as a light's, can be set), else "type".
const char* TypeKey(const Json& entry) { return entry.contains("component") ? "component" : "type"; }

bool ReadComponentFields(Component& c, const Json& entry, ReadContext& ctx) {
    bool ok = true;
    // Field readers take an untyped pointer, so it has to be the address of the `Object` base; the
    // planned reader and the writer pass the same one. Another base's address could differ and
    // would make them touch the wrong memory.
    void* self = static_cast<Object*>(&c);
    const std::string_view typeKey = TypeKey(entry);
    const TypeInfo& type = c.GetType();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == typeKey) continue;
        PathScope scope(ctx, key);
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            // An unknown key is reported and passed over; the remaining fields are still read.
            ctx.Error("unknown field \"" + key + "\" of " + type.name());
            ok = false;
            continue;
        }
        // The read stands before `&& ok` on purpose: the other way round, one failed field would
        // keep the later ones from being read.
        ok = f->read(self, it.value(), ctx) && ok;
    }
    NotifyRead(c, ctx);
    return ok;
}

// Null means a plain `Transform`, either because no type is named or because the named one was
// refused; the second case has left an error in `ctx`, which is how `PlanTransform` tells them
// apart.
const TypeInfo* TransformType(const Json* t, ReadContext& ctx) {
    if (!t || !t->is_object()) return nullptr;
    const Json* type = Member(*t, "type");
    if (!type) return nullptr;
    PathScope s(ctx, "transform");
    PathScope s2(ctx, "type");
    const TypeInfo* info = type->is_string() ? Registry::Find(type->get_ref<const std::string&>()) : nullptr;
    if (!info || !info->IsA(TypeOf<Transform>())) {
        ctx.Error("unknown transform type " + type->dump());
        return nullptr;
    }
    return info;
}

// The object's own header keys: what each holds and how it is set once it holds that.
struct HeaderKey {
    const char* name;
    const Json* EntryKeys::*slot;
    bool (*valid)(const Json&);
    void (*set)(SceneObject&, const Json&);
    const char* expected;
};

// Shared by the ordinary and the planned build, so both accept the same values. `set` converts
// without checking, so `valid` must have passed first: layer 31 gets through, 32 and "3" do not.
constexpr HeaderKey kHeaderKeys[] = {
    {"name", &EntryKeys::name, [](const Json& j) { return j.is_string(); },
     [](SceneObject& s, const Json& j) { s.name = j.get_ref<const std::string&>(); }, "a string"},
    {"tag", &EntryKeys::tag, [](const Json& j) { return j.is_string(); },
     [](SceneObject& s, const Json& j) { s.tag = j.get_ref<const std::string&>(); }, "a string"},
    {"layer", &EntryKeys::layer,
     [](const Json& j) { return j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 31; },
     [](SceneObject& s, const Json& j) { s.layer = j.get<int>(); }, "a layer from 0 to 31"},
    {"hidden", &EntryKeys::hidden, [](const Json& j) { return j.is_boolean(); },
     [](SceneObject& s, const Json& j) { s.hidden = j.get<bool>(); }, "true or false"},
};

void ReadObjectHeader(SceneObject& o, const EntryKeys& keys, ReadContext& ctx) {
    for (const auto& k : kHeaderKeys) {
        const Json* v = keys.*k.slot;
        // A missing key leaves the object's value alone. On a template instance this is what keeps
        // the template's name, tag or layer unless the entry gives its own.
        if (!v) continue;
        PathScope scope(ctx, k.name);
        if (k.valid(*v)) k.set(o, *v);
        else ctx.Error(std::string("expected ") + k.expected);
    }
}

// The keys other modules build, in registration order. Filled by static initialisers, as the
// type registry is, and read only afterwards.
std::vector<std::pair<std::string, SceneLoader::KeyBuilder>>& KeyBuilders() {
    // A local static is made on first use, so registrations from static initialisers in other
    // source files work whatever order those files are initialised in.
    static std::vector<std::pair<std::string, SceneLoader::KeyBuilder>> builders;
    return builders;
}

std::vector<std::pair<std::string, scenefiles::KeySaver>>& KeySavers() {
    static std::vector<std::pair<std::string, scenefiles::KeySaver>> savers;
    return savers;
}

// Sorts an entry's keys into their slots and reports each key nobody reads, in key order.
EntryKeys ReadEntryKeys(const Json& entry, ReadContext& ctx) {
    EntryKeys keys;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (auto& k : kObjectKeys)
            if (key == k.name) {
                keys.*k.slot = &it.value();
                known = true;
                break;
            }
        // The value itself is not stored: `BuildEntry` looks it up again when it runs the
        // builders, and the plan needs just the flag, to decline the entry.
        for (auto& [k, build] : KeyBuilders())
            if (key == k) known = keys.hasBuilderKey = true;
        if (!known) {
            PathScope scope(ctx, key);
            ctx.Error("unknown key \"" + key + "\"");
        }
    }
    return keys;
}

// Builds a template's tree (or a copy's) with `build` in a context of its own, then resolves the
// references inside the tree and logs the errors.
template <class Build>
std::unique_ptr<SceneObject> BuildTemplateTree(const std::string& path, Build&& build) {
    // A separate context makes index and name paths start from this tree's root instead of the
    // including file's roots, and keeps its errors under the template's own path.
    TreeContext ctx(path);
    ctx.isTemplate = true;
    std::unique_ptr<SceneObject> tree = build(ctx);
    // The root is known only once `build` returns, so references that look for it have to wait for
    // `ResolveDeferred`. Without a tree the list stays empty and the errors are logged all the
    // same.
    if (tree) ctx.roots.push_back(tree.get());
    ctx.ResolveDeferred();
    LogErrors(ctx);
    return tree;
}

// Templates inside templates, across files: a template that includes itself stops here.
constexpr size_t kMaxTemplateNesting = 16;

std::unique_ptr<SceneObject> BuildTemplateInstance(const std::string& path, ReadContext& ctx) {
    auto& chain = Loader().templateChain;
    // For a template that includes itself, the chain grows by one name per level; with 16 names in
    // it the next inclusion is refused, which ends the recursion.
    if (chain.size() >= kMaxTemplateNesting) {
        ctx.Error("templates nested too deeply at \"" + path + "\"");
        return nullptr;
    }
    // Takes the name off again on whichever way the function is left, including the return for a
    // template that is not found. A name left behind would count against the nesting limit of
    // later loads.
    struct Nest {
        std::vector<std::string>& chain;
        Nest(std::vector<std::string>& c, const std::string& path) : chain(c) { chain.push_back(path); }
        ~Nest() { chain.pop_back(); }
    } nest(chain, path);
    const Template* t = SceneLoader::FindTemplate(path);
    if (!t) {
        ctx.Error("template \"" + path + "\" not found");
        return nullptr;
    }
    return BuildTemplateTree(t->path, [t](TreeContext& inner) { return SceneLoader::Build(t->root, inner); });
}

std::unique_ptr<SceneObject> BuildEntry(const Json& entry, ReadContext& ctx, int depth);

// The registered component type a component entry names; reported, and null, when there is none.
const TypeInfo* ComponentType(const Json& c, ReadContext& ctx) {
    const Json* type = c.is_object() ? Member(c, TypeKey(c)) : nullptr;
    if (!type || !type->is_string()) {
        ctx.Error("a component needs a \"type\" (or \"component\")");
        return nullptr;
    }
    const std::string& name = type->get_ref<const std::string&>();
    const TypeInfo* info = Registry::Find(name);
    // Being registered is not enough, as the registry also knows records and types that are not
    // components.
    if (!info || info->isRecord() || !info->IsA(TypeOf<Component>())) {
        ctx.Error("unknown component type \"" + name + "\"");
        return nullptr;
    }
    return info;
}

void BuildComponents(SceneObject& o, const Json& list, ReadContext& ctx) {
    PathScope scope(ctx, "components");
    if (!list.is_array()) {
        ctx.Error("expected an array of components");
        return;
    }
    // A faulty entry is reported and skipped, and the ones after it are still added. `PathScope`
    // keeps the index in the list, so an error in the third entry is reported at 2.
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(ctx, i);
        const TypeInfo* info = ComponentType(list[i], ctx);
        Component* added = info ? o.AddComponent(*info) : nullptr;
        if (added) ReadComponentFields(*added, list[i], ctx);
    }
}

// Returns null when the entry is not an object, lies too deep, or no object could be made for it.
// Other mistakes are reported to `ctx` and the object is built without the faulty part.
std::unique_ptr<SceneObject> BuildEntry(const Json& entry, ReadContext& ctx, int depth) {
    if (!entry.is_object()) {
        ctx.Error("expected an object entry");
        return nullptr;
    }
    // The root has depth 0, so 65 levels can be built. A template starts again at 0, because it
    // comes in through `Build`; its nesting is bounded by the template chain instead.
    if (depth > 64) {
        ctx.Error("objects nested too deeply");
        return nullptr;
    }
    // Comes before the keys are read, so that the rest of a refused load adds no further errors.
    if (Loader().overLimit) return nullptr;
    const EntryKeys keys = ReadEntryKeys(entry, ctx);
    std::unique_ptr<SceneObject> o;
    // The instance takes the place of a new object, and the entry's other keys are then applied on
    // top of it. Its objects were counted while it was built, so the count below is skipped.
    if (const Json* t = keys.templ) {
        PathScope scope(ctx, "template");
        if (t->is_string()) o = BuildTemplateInstance(t->get_ref<const std::string&>(), ctx);
        else ctx.Error("expected a template path");
    }
    // Also reached when a template failed. A plain object then stands in for it, which still takes
    // the entry's name, components and children and keeps the index paths of its siblings
    // unchanged.
    if (!o) {
        if (!MayCreateObject(ctx)) return nullptr;
        o = SceneObjectFactory::Detached("", TransformType(keys.transform, ctx));
        if (!o) return nullptr;
    }
    ReadObjectHeader(*o, keys, ctx);
    ObjectScope building(ctx, *o);
    if (const Json* t = keys.transform) {
        PathScope scope(ctx, "transform");
        if (t->is_object()) ReadComponentFields(*o->transform(), *t, ctx);
        else ctx.Error("expected an object of transform fields");
    }
    if (const Json* c = keys.components) BuildComponents(*o, *c, ctx);
    // Must run before the entry's own children are built: children made by a key come first, and
    // both the saved form and index paths count on that order. Builders run in registration order,
    // not in the order of the entry's keys.
    if (keys.hasBuilderKey)
        for (auto& [key, build] : KeyBuilders())
            if (const Json* v = Member(entry, key.c_str())) {
                PathScope scope(ctx, key);
                build(*o, *v, ctx);
            }
    if (const Json* kids = keys.children) {
        PathScope scope(ctx, "children");
        if (!kids->is_array()) {
            ctx.Error("expected an array of children");
        } else {
            for (size_t i = 0; i < kids->size(); ++i) {
                PathScope item(ctx, i);
                // A child that could not be built is left out, and the loop goes on with the next
                // one.
                if (auto child = BuildEntry((*kids)[i], ctx, depth + 1))
                    SceneObjectFactory::AdoptDetached(*o, std::move(child));
            }
        }
    }
    // Applied last, when components and children are in place. Without the key, the state from the
    // object's creation or its template stands.
    if (const Json* a = keys.active) {
        PathScope scope(ctx, "active");
        if (a->is_boolean()) SceneObjectFactory::SetActiveDetached(*o, a->get<bool>());
        else ctx.Error("expected true or false");
    }
    return o;
}

// Writes references inside the saved tree as index paths from its root.
class TreeWriter : public WriteContext {
public:
    // Keeps a reference, so the root must outlive the writer.
    explicit TreeWriter(const SceneObject& root) : root_(root) {}
    Json Reference(const Object* target) override {
        // The target may be an object or a component. A component is written as the path of its
        // object plus its type name, the form `TreeContext::Resolve` reads.
        const SceneObject* o = ObjectCast<const SceneObject>(target);
        const Component* c = o ? nullptr : ObjectCast<const Component>(target);
        if (c) o = c->gameObject();
        // A target outside the saved tree has no path from its root, so the base writer decides
        // how to write it.
        if (!o || !o->IsChildOf(&root_)) return WriteContext::Reference(target);
        std::string path;
        // Built from the target upwards, each step put in front: for child 2 of the root's child 0
        // it goes "/2", then "/0/2", and ends as "#0/2" once the leading slash is cut.
        for (const SceneObject* x = o; x != &root_; x = x->parent())
            path = "/" + std::to_string(x->GetSiblingIndex()) + path;
        Json spec{{"ref", "#" + (path.empty() ? std::string() : path.substr(1))}};
        if (c) spec["component"] = c->GetType().name();
        return spec;
    }

private:
    const SceneObject& root_;
};

Json SaveEntry(const SceneObject& o, WriteContext& w, bool keepKeys) {
    Json entry{{"name", o.name}, {"active", o.activeSelf()}, {"tag", o.tag}, {"layer", o.layer}};
    if (o.hidden) entry["hidden"] = true;
    Json transform = WriteFields(o.transform()->GetType(), static_cast<const Object*>(o.transform()), w);
    transform["type"] = o.transform()->GetType().name();
    entry["transform"] = std::move(transform);
    Json comps = Json::array();
    for (auto& c : o.components()) {
        // The transform is in the component list too, but has been written under its own key;
        // writing it here as well would add it a second time on reading.
        if (c.get() == o.transform()) continue;
        Json cj = WriteFields(c->GetType(), static_cast<const Object*>(c.get()), w);
        // The counterpart of `TypeKey`: a type with a field called "type" needs that key for the
        // field, so its type name goes under "component".
        cj[c->GetType().FindField("type") ? "component" : "type"] = c->GetType().name();
        comps.push_back(std::move(cj));
    }
    entry["components"] = std::move(comps);
    size_t skipFrom = 0, skipCount = 0;
    if (keepKeys)
        if (auto saved = scenefiles::SavedKeyOf(o)) {
            entry[saved->first] = std::move(saved->second.value);
            skipFrom = saved->second.firstChild;
            skipCount = saved->second.childCount;
        }
    Json kids = Json::array();
    // Leaves out the children that the saved key will make again: with `firstChild` 0 and
    // `childCount` 2, an object of five children writes 2, 3 and 4. Without a saved key the count
    // is 0 and the whole list is written.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (i < skipFrom || i >= skipFrom + skipCount) kids.push_back(SaveEntry(*o.GetChild(i), w, keepKeys));
    entry["children"] = std::move(kids);
    return entry;
}

}  // namespace

void LogErrors(const ReadContext& ctx) {
    for (auto& e : ctx.errors()) Log::Error(e.ToString());
    for (auto& w : ctx.warnings()) Log::Warning(w.ToString());
}

void SceneLoader::SetTemplateSource(std::function<const Template*(std::string_view)> source) {
    TemplateSource() = std::move(source);
}

const Template* SceneLoader::FindTemplate(std::string_view path) {
    // With no source set, a template simply counts as not found.
    return TemplateSource() ? TemplateSource()(path) : nullptr;
}

std::unique_ptr<SceneObject> SceneLoader::Build(const Json& entry, ReadContext& ctx) {
    // Makes a lone call a load of its own. A caller that builds several entries opens a scope
    // around them, or the object cap would start afresh with each entry.
    LoadScope load;
    return BuildEntry(entry, ctx, 0);
}

SceneObject* SceneLoader::Place(std::unique_ptr<SceneObject> tree, SceneObject* parent,
                                bool worldPositionStays) {
    return SceneObjectFactory::Place(std::move(tree), parent, worldPositionStays);
}

void SceneLoader::RegisterEntryKey(std::string key, KeyBuilder build) {
    KeyBuilders().emplace_back(std::move(key), build);
}

void scenefiles::RegisterEntryKeySaver(std::string key, KeySaver save) {
    KeySavers().emplace_back(std::move(key), save);
}

std::optional<std::pair<std::string, scenefiles::SavedKey>> scenefiles::SavedKeyOf(const SceneObject& o) {
    // Savers are asked in registration order and the first to answer decides, so an object is
    // written back under one key at most.
    for (auto& [key, save] : KeySavers())
        if (auto saved = save(o)) return std::make_pair(key, std::move(*saved));
    return std::nullopt;
}

SceneObject* SceneLoader::AddDetachedChild(SceneObject& parent, std::string name, ReadContext& ctx) {
    // Objects added this way count against the same cap as those from entries. The result is null
    // once the load is refused, so callers have to test it.
    if (!MayCreateObject(ctx)) return nullptr;
    auto child = SceneObjectFactory::Detached(std::move(name), nullptr);
    // Taken before the move, after which the parent owns the child and the returned pointer is a
    // borrowed one.
    SceneObject* o = child.get();
    if (!o) return nullptr;
    SceneObjectFactory::AdoptDetached(parent, std::move(child));
    return o;
}

namespace {

// The root objects of a scene document, built and their references resolved.
std::vector<std::unique_ptr<SceneObject>> BuildSceneRoots(const Json& document, TreeContext& ctx) {
    // Opens no load scope itself: both callers hold one, so that the roots share a single object
    // count.
    std::vector<std::unique_ptr<SceneObject>> built;
    const Json* objects = document.is_object() ? Member(document, "objects") : nullptr;
    if (!objects || !objects->is_array()) {
        ctx.Error("a scene file needs an \"objects\" array");
    } else {
        PathScope scope(ctx, "objects");
        for (size_t i = 0; i < objects->size(); ++i) {
            PathScope item(ctx, i);
            if (auto o = SceneLoader::Build((*objects)[i], ctx)) {
                ctx.roots.push_back(o.get());
                built.push_back(std::move(o));
            }
        }
    }
    // Waits for the last root, so an object early in the file can refer to one that comes later.
    ctx.ResolveDeferred();
    return built;
}

}  // namespace

namespace {

// Builds the roots from the entries' texts, each entry parsed, built and let go before the next.
// False, with nothing built, should an entry not parse after all.
bool LoadSceneEntries(const std::vector<std::string_view>& entries, const std::string& file, Scene& scene) {
    LoadScope load;
    TreeContext ctx(file);
    std::vector<std::unique_ptr<SceneObject>> built;
    built.reserve(entries.size());
    {
        PathScope scope(ctx, "objects");
        for (size_t i = 0; i < entries.size(); ++i) {
            PathScope item(ctx, i);
            // Gone at the end of its turn in the loop, while references are resolved after it:
            // whatever is put off until then must not point into this value.
            const Json entry = scenetext::ReadEntry(entries[i]);
            // The trees built so far are dropped and the context's errors go unlogged. The caller
            // then reads the whole text as one document, and the reporting happens there.
            if (entry.is_discarded()) return false;
            if (auto o = SceneLoader::Build(entry, ctx)) {
                ctx.roots.push_back(o.get());
                built.push_back(std::move(o));
            }
        }
    }
    ctx.ResolveDeferred();
    LogErrors(ctx);
    // Comes after resolving, so no object enters the scene while references between the roots are
    // still open.
    SceneObjectFactory::PlaceRoots(std::move(built), scene);
    return true;
}

// A scene file's text as a whole document; on a parse error that error is logged and the
// document is a scene of no objects.
Json ReadSceneDocument(std::string_view text, const std::string& file) {
    std::string why;
    Json document = ParseBookJson(text, &why);
    if (!document.is_discarded()) return document;
    Log::Error(file + ": " + why);
    return SceneLoader::EmptySceneDocument();
}

// A view and not a copy, so it is good only while the bytes live.
std::string_view TextOf(const Json::binary_t& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void SceneLoader::LoadScene(const Json& document, const std::string& file, Scene& scene) {
    // Binary documents carry the file's text. The way back from `LoadSceneText` does not loop,
    // since parsing JSON text yields no binary value.
    if (document.is_binary()) {
        LoadSceneText(TextOf(document.get_binary()), file, scene);
        return;
    }
    LoadScope load;
    TreeContext ctx(file);
    auto built = BuildSceneRoots(document, ctx);
    LogErrors(ctx);
    SceneObjectFactory::PlaceRoots(std::move(built), scene);
}

void SceneLoader::LoadSceneText(std::string_view text, const std::string& file, Scene& scene) {
    // The entry by entry route avoids holding the whole parsed document in memory. If the entries
    // cannot be found, or one does not parse, the text is parsed as a whole, which also gives the
    // error to log.
    if (auto entries = scenetext::FindEntries(text))
        if (LoadSceneEntries(*entries, file, scene)) return;
    LoadScene(ReadSceneDocument(text, file), file, scene);
}

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent, bool worldPositionStays) {
    // Held from before the build until after placing; the scope that `Build` opens nests inside
    // it.
    LoadScope load;
    auto tree = BuildTemplateTree(tmpl.path, [&tmpl](TreeContext& ctx) { return SceneLoader::Build(tmpl.root, ctx); });
    if (!tree) return nullptr;
    return SceneLoader::Place(std::move(tree), parent, worldPositionStays);
}

// --- prepared templates ---------------------------------------------------------------------------

// One object entry, read: what BuildEntry would do with it when it reports nothing on its own.
struct PreparedTemplate::Entry {
    struct Field {
        // The plan copies no JSON: `key` and `value` here, and `entry` in `Part`, point into the
        // template's document, which must stay unchanged while the plan exists.
        const FieldInfo* info;
        std::string_view key;
        const Json* value;
    };
    struct Part {
        const TypeInfo* type;
        const Json* entry;
        std::vector<Field> fields;
    };
    EntryKeys keys;  // the entry's own keys, each holding what the reader accepts
    const TypeInfo* transformType = nullptr;
    std::vector<Field> transformFields;
    std::vector<Part> components;
    std::vector<Entry> children;
};

namespace {

using PlanEntry = PreparedTemplate::Entry;

// The fields of a component entry, every key but its type key known to the type; false otherwise.
bool PlanFields(const TypeInfo& type, const Json& entry, std::vector<PlanEntry::Field>& out) {
    const std::string_view typeKey = TypeKey(entry);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == typeKey) continue;
        const FieldInfo* f = type.FindField(key);
        // Only the key is checked here. A value of the wrong kind passes the plan and is reported
        // by the field's reader at each build.
        if (!f) return false;
        out.push_back({f, key, &it.value()});
    }
    return true;
}

bool PlanHeader(const EntryKeys& keys) {
    for (const auto& k : kHeaderKeys)
        if (keys.*k.slot && !k.valid(*(keys.*k.slot))) return false;
    // "active" is not in the header table, because it is applied after the children, so it needs
    // its own check.
    return !keys.active || keys.active->is_boolean();
}

bool PlanTransform(const Json& t, PlanEntry& e) {
    if (!t.is_object()) return false;
    // Its errors are read as a plain yes or no and then dropped. A declined template goes through
    // the ordinary build, which reports the same mistakes with their paths.
    ReadContext quiet;
    e.transformType = TransformType(&t, quiet);
    if (!quiet.errors().empty()) return false;
    return PlanFields(e.transformType ? *e.transformType : TypeOf<Transform>(), t, e.transformFields);
}

bool PlanComponents(const Json* list, PlanEntry& e) {
    if (!list) return true;
    if (!list->is_array()) return false;
    ReadContext quiet;
    for (const Json& c : *list) {
        const TypeInfo* info = ComponentType(c, quiet);
        if (!info) return false;
        auto& part = e.components.emplace_back(PlanEntry::Part{info, &c, {}});
        if (!PlanFields(*info, c, part.fields)) return false;
    }
    return true;
}

// Reads an entry into its plan; false for anything BuildEntry would report or hand elsewhere.
bool PlanObject(const Json& entry, int depth, PlanEntry& e) {
    if (!entry.is_object() || depth > 64) return false;
    ReadContext quiet;
    e.keys = ReadEntryKeys(entry, quiet);
    const EntryKeys& keys = e.keys;
    // Template and builder keys hand the work to other code at build time, so there is nothing
    // fixed to plan. One such entry anywhere in the tree declines the whole plan, as the recursion
    // passes the false upwards.
    if (!quiet.errors().empty() || keys.templ || keys.hasBuilderKey) return false;
    if (!PlanHeader(keys) || !PlanComponents(keys.components, e)) return false;
    if (keys.transform && !PlanTransform(*keys.transform, e)) return false;
    if (const Json* kids = keys.children) {
        if (!kids->is_array()) return false;
        // Sized before the recursion, so the references to the elements stay valid while they are
        // filled.
        e.children.resize(kids->size());
        for (size_t i = 0; i < kids->size(); ++i)
            if (!PlanObject((*kids)[i], depth + 1, e.children[i])) return false;
    }
    return true;
}

constexpr size_t kNoIndex = static_cast<size_t>(-1);

// Reads a component's fields at the path key (and index), entered only when something is read:
// nothing else in a planned build reports to the context. The fields were looked up on `type`: a
// component of another type reads its entry as it is.
void ReadPlannedFields(Component& c, const TypeInfo& type, const Json& entry,
                       const std::vector<PlanEntry::Field>& fields, ReadContext& ctx, std::string_view key,
                       size_t index = kNoIndex) {
    // A planned `FieldInfo` belongs to `type`; used on a component of another type it could write
    // to the wrong place. The fields are then looked up afresh on the type the component really
    // has.
    const bool other = &c.GetType() != &type;
    if (!other && fields.empty()) return;
    PathScope scope(ctx, key);
    // The index is a second path level that components have and the transform has not. Declared
    // after `scope`, it is also left first, which keeps the path's levels in order.
    std::optional<PathScope> item;
    if (index != kNoIndex) item.emplace(ctx, index);
    if (other) {
        ReadComponentFields(c, entry, ctx);
        return;
    }
    Object* self = &c;
    for (const auto& f : fields) {
        PathScope field(ctx, f.key);
        f.info->read(self, *f.value, ctx);
    }
    NotifyRead(c, ctx);
}

// Builds as BuildEntry builds the entry the plan was read from.
std::unique_ptr<SceneObject> BuildPlanned(const PlanEntry& e, ReadContext& ctx) {
    // Counted like an ordinary build, so planned objects fall under the same cap and budget.
    if (Loader().overLimit || !MayCreateObject(ctx)) return nullptr;
    auto o = SceneObjectFactory::Detached("", e.transformType);
    if (!o) return nullptr;
    for (const auto& k : kHeaderKeys)
        if (const Json* v = e.keys.*k.slot) k.set(*o, *v);
    ObjectScope building(ctx, *o);
    if (e.keys.transform)
        ReadPlannedFields(*o->transform(), e.transformType ? *e.transformType : TypeOf<Transform>(), *e.keys.transform,
                          e.transformFields, ctx, "transform");
    // Follows the order of `BuildEntry`: transform, components, children, then the active state. A
    // change to that order has to be made in both places.
    for (size_t i = 0; i < e.components.size(); ++i) {
        const auto& part = e.components[i];
        if (Component* added = o->AddComponent(*part.type))
            ReadPlannedFields(*added, *part.type, *part.entry, part.fields, ctx, "components", i);
    }
    if (e.keys.children) {
        PathScope scope(ctx, "children");
        for (size_t i = 0; i < e.children.size(); ++i) {
            PathScope item(ctx, i);
            if (auto child = BuildPlanned(e.children[i], ctx)) SceneObjectFactory::AdoptDetached(*o, std::move(child));
        }
    }
    if (e.keys.active) SceneObjectFactory::SetActiveDetached(*o, e.keys.active->get<bool>());
    return o;
}

}  // namespace

PreparedTemplate::PreparedTemplate(std::shared_ptr<const Template> tmpl) : tmpl_(std::move(tmpl)) {
    if (!tmpl_) return;
    auto root = std::make_unique<Entry>();
    // `root_` stays null when the entry is declined, which sends `Instantiate` to the ordinary
    // build. `tmpl_` is kept in either case: the plan points into it and the fallback builds from
    // it.
    if (PlanObject(tmpl_->root, 0, *root)) root_ = std::move(root);
}

PreparedTemplate::~PreparedTemplate() = default;
// Moving does not disturb the plan: its pointers lead into the shared `Template`, which stays
// where it is.
PreparedTemplate::PreparedTemplate(PreparedTemplate&&) noexcept = default;
PreparedTemplate& PreparedTemplate::operator=(PreparedTemplate&&) noexcept = default;

SceneObject* PreparedTemplate::Instantiate(SceneObject* parent, bool worldPositionStays) const {
    if (!tmpl_) return nullptr;
    // Reads the entry anew at each call, and so logs its errors again each time.
    if (!root_) return eng::Instantiate(*tmpl_, parent, worldPositionStays);
    LoadScope load;
    auto tree = BuildTemplateTree(tmpl_->path, [this](TreeContext& ctx) { return BuildPlanned(*root_, ctx); });
    if (!tree) return nullptr;
    return SceneLoader::Place(std::move(tree), parent, worldPositionStays);
}

Json SceneLoader::Save(const SceneObject& root) {
    // Index paths start from `root`, so the result can be built again on its own. With the last
    // argument false, children made by an entry key are written out as ordinary ones.
    TreeWriter w(root);
    return SaveEntry(root, w, false);
}

Json scenefiles::Save(const SceneObject& root, WriteContext& writer, bool keepEntryKeys) {
    return SaveEntry(root, writer, keepEntryKeys);
}

std::vector<std::unique_ptr<SceneObject>> scenefiles::BuildRoots(const Json& document, const std::string& file,
                                                             std::vector<LoadError>& errors) {
    LoadScope load;
    TreeContext ctx(file);
    auto built = BuildSceneRoots(document, ctx);
    // Handed to the caller instead of logged, errors before warnings, after whatever the list
    // already holds.
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    errors.insert(errors.end(), ctx.warnings().begin(), ctx.warnings().end());
    return built;
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    // The copy goes through JSON: references inside the original become index paths and so lead to
    // the copy's own objects when read back.
    Json saved = SceneLoader::Save(*original);
    // The saved transform is local to the original's parent. An original at local x 1 under an
    // unrotated, unscaled parent at x 10 is at world x 11, and 11 is what a copy without a parent
    // needs. With a parent and the flag off, the local values are kept and count from the new
    // parent.
    if (!parent || worldPositionStays) {
        // The copy takes the original's world placement.
        Transform* t = original->transform();
        saved["transform"]["localPosition"] = {t->position().x, t->position().y, t->position().z};
        Quaternion r = t->rotation();
        saved["transform"]["localRotation"] = {r.x, r.y, r.z, r.w};
    }
    auto tree = BuildTemplateTree("copy of " + original->name,
                                  [&saved](TreeContext& ctx) { return SceneLoader::Build(saved, ctx); });
    if (!tree) return nullptr;
    // Done after the build, since the saved entry carries the original's name.
    tree->name = original->name + "(Clone)";
    // Without a parent the local values set above already are the world ones, so the flag is
    // passed on only when there is a parent to adjust to.
    return SceneLoader::Place(std::move(tree), parent, parent && worldPositionStays);
}

}  // namespace eng
