// The "model" key of scene and template entries: { "name": "Earth", "model": "Models/Earth" }
// places a glTF model's node tree under the entry's object, ahead of the entry's own children.
#include "engine/core/SceneLoader.h"
#include "engine/core/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/Asset.h"
#include "engine/scene3d/Model.h"

namespace eng {
namespace {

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
    bool whole = model->BuildNodes(object, [&](std::string name, SceneObject& parent) {
        SceneObject* o = SceneLoader::AddDetachedChild(parent, std::move(name), ctx);
        refused = refused || !o;
        return o;
    });
    if (!whole && !refused)
        ctx.Error("model \"" + path + "\": nodes nested deeper than " + std::to_string(Model::kMaxNodeDepth) +
                  " are left out");
}

const bool kRegistered = [] {
    SceneLoader::RegisterEntryKey("model", BuildModelEntry);
    return true;
}();

}  // namespace
}  // namespace eng
