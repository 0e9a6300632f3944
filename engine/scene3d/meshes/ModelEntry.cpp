// The "model" key of scene and template entries: { "name": "Earth", "model": "Models/Earth" }
// places a glTF model's node tree under the entry's object, ahead of the entry's own children.
#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/scenes/SceneFiles.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/Asset.h"
#include "engine/scene3d/meshes/Model.h"

namespace eng {
namespace {

// The objects that "model" entries built, so that a scene writer can write the key back: the
// model path and the range of children its root nodes took. Dead objects are pruned as it grows.
struct ModelEntries {
    struct Built {
        Ref<SceneObject> object;
        std::string path;
        size_t firstChild = 0, childCount = 0;
    };
    std::unordered_map<uint64_t, Built> byObject;
    size_t pruneAt = 64;

    static uint64_t Key(const SceneObject& o) { return (uint64_t{o.id().index} << 32) | o.id().generation; }
    void Add(SceneObject& o, std::string path, size_t first, size_t count) {
        if (byObject.size() >= pruneAt) {
            std::erase_if(byObject, [](const auto& kv) { return !kv.second.object.alive(); });
            pruneAt = std::max<size_t>(64, byObject.size() * 2);
        }
        byObject[Key(o)] = {Ref<SceneObject>(&o), std::move(path), first, count};
    }
};

std::optional<scenefiles::SavedKey> SaveModelEntry(const SceneObject& o) {
    auto* entries = Engine::Get().FindSubsystem<ModelEntries>();
    if (!entries) return std::nullopt;
    auto it = entries->byObject.find(ModelEntries::Key(o));
    if (it == entries->byObject.end() || it->second.object.get() != &o) return std::nullopt;
    const auto& b = it->second;
    if (b.firstChild + b.childCount > o.childCount()) return std::nullopt;  // its nodes were taken away
    return scenefiles::SavedKey{b.path, b.firstChild, b.childCount};
}

void BuildModelEntry(SceneObject& object, const Json& value, ReadContext& ctx) {
    if (!value.is_string()) {
        ctx.Error("expected a Model resource path");
        return;
    }
    const std::string& path = value.get_ref<const std::string&>();
    std::shared_ptr<Model> model = LoadAsset<Model>(path);
    if (!model) {
        // The decoder has logged why a file that exists could not be read.
        bool exists = Resources::ResolveFile(path, Resources::KindOf<Model>()).has_value();
        ctx.Error("model \"" + path + (exists ? "\" could not be read" : "\" not found"));
        return;
    }
    bool refused = false;  // past the load's object limit, which the loader reports
    size_t first = object.childCount();
    bool whole = model->BuildNodes(object, [&](std::string name, SceneObject& parent) {
        SceneObject* o = SceneLoader::AddDetachedChild(parent, std::move(name), ctx);
        refused = refused || !o;
        return o;
    });
    Subsystem<ModelEntries>().Add(object, path, first, object.childCount() - first);
    if (!whole && !refused)
        ctx.Error("model \"" + path + "\": nodes nested deeper than " + std::to_string(Model::kMaxNodeDepth) +
                  " are left out");
}

const bool kRegistered = [] {
    SceneLoader::RegisterEntryKey("model", BuildModelEntry);
    scenefiles::RegisterEntryKeySaver("model", SaveModelEntry);
    return true;
}();

}  // namespace
}  // namespace eng
