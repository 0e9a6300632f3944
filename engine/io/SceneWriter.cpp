#include "engine/io/SceneWriter.h"

#include <system_error>

#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneFiles.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"

namespace eng {
namespace {

// References as index paths from the root that holds their target.
class RootsWriter : public WriteContext {
public:
    RootsWriter(const std::vector<const SceneObject*>& roots, std::vector<std::string>* warnings)
        : roots_(roots), warnings_(warnings) {}


    Json Reference(const Object* target) override {
        // A component is located through its owner. A null target, or one that is neither an
        // object nor a component, becomes null without a warning.
        const auto* o = dynamic_cast<const SceneObject*>(target);
        const auto* c = o ? nullptr : dynamic_cast<const Component*>(target);
        if (c) o = c->gameObject();
        if (!o) return nullptr;
        for (size_t r = 0; r < roots_.size(); ++r) {
            if (!o->IsChildOf(roots_[r])) continue;
            // The walk goes upward, so each index is put in front: child 2 of child 0 gives
            // "/0/2", written as "#0/2". The root itself gives "#".
            std::string path;
            for (const SceneObject* x = o; x != roots_[r]; x = x->parent())
                path = "/" + std::to_string(IndexReadBack(*x)) + path;
            Json spec{{"ref", "#" + (path.empty() ? std::string() : path.substr(1))}};
            // Left out for root 0, so a reference without it stands for the first root.
            if (r > 0) spec["root"] = r;
            if (c) spec["component"] = c->GetType().name();
            return spec;
        }
        if (warnings_) warnings_->push_back("a reference to \"" + o->name + "\", which is not in the file, was dropped");
        return nullptr;
    }

private:
    // The child's index once the file is read back: the children an entry key stands for are
    // rebuilt first, the others after them in their order.
    static size_t IndexReadBack(const SceneObject& child) {
        auto i = static_cast<size_t>(child.GetSiblingIndex());
        // The parent is not checked for null: the walk in Reference stops at the root, before an
        // object without a parent.
        auto saved = scenefiles::SavedKeyOf(*child.parent());
        if (!saved) return i;
        size_t first = saved->second.firstChild, count = saved->second.childCount;
        // With firstChild 2 and childCount 3, live children 2 to 4 become 0 to 2, children 0 and 1
        // become 3 and 4, and child 5 stays 5.
        if (i < first) return i + count;
        if (i < first + count) return i - first;
        return i;
    }

    // Held by reference, so the list must outlive the writer.
    const std::vector<const SceneObject*>& roots_;
    std::vector<std::string>* warnings_;
};

}  // namespace

std::vector<const SceneObject*> SceneWriter::Roots(const std::vector<std::unique_ptr<SceneObject>>& trees) {
    std::vector<const SceneObject*> out;
    // Null trees are skipped and take no root number. The pointers are borrowed from the trees.
    for (auto& t : trees)
        if (t) out.push_back(t.get());
    return out;
}

std::vector<const SceneObject*> SceneWriter::Roots(const Scene& scene) {
    std::vector<const SceneObject*> out;
    for (SceneObject* r : scene.GetRootObjects()) out.push_back(r);
    return out;
}

Json SceneWriter::ToDocument(const std::vector<const SceneObject*>& roots, std::vector<std::string>* warnings) {
    RootsWriter w(roots, warnings);
    Json objects = Json::array();
    for (const SceneObject* r : roots) objects.push_back(scenefiles::Save(*r, w, true));
    return Json{{"objects", std::move(objects)}};
}

std::string SceneWriter::ToText(const std::vector<const SceneObject*>& roots, std::vector<std::string>* warnings) {
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    return ToDocument(roots, warnings).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool SceneWriter::Write(const std::vector<const SceneObject*>& roots, const std::filesystem::path& file,
                        std::string* why, std::vector<std::string>* warnings) {
    std::error_code error;
    if (Files::WriteText(file, ToText(roots, warnings), error)) return true;
    // A failure may leave the error code unset, so the path serves as the reason then.
    if (why) *why = error ? error.message() : "could not write " + file.string();
    return false;
}

}  // namespace eng
