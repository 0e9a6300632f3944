#pragma once
// Object trees from JSON: scene files, templates and copies of live objects.
//
// An object entry:
//   { "name": "Panel", "active": true, "tag": "Untagged", "layer": 5,
//     "transform": { "type": "RectTransform", "anchorMin": [0, 0], ... },
//     "components": [ { "type": "Camera", "enabled": true, "fieldOfView": 60 } ],
//     "children": [ ... ],
//     "template": "Style-Default/ZoomSlider",       // optional: build that template here
//     "model": "Models/Earth" }                      // optional, a key another module builds
// A reference field names an object of the same file: { "ref": "Panel/Title" } (names from a
// root of the file; "." is a template's root), optionally with "component": "Text".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/Type.h"

namespace eng {

class Scene;

// A parsed template file: one object tree to instantiate.
struct Template {
    std::string path;
    Json root;
};

// The most objects one load (a scene, a template instance or a copy, templates inside included)
// may create: a template that instantiates itself several times would otherwise grow without end.
// Every load also stops where the engine holds kMaxLiveObjects (ObjectBudget.h), loaded and made
// at run time alike: the rest of the load is skipped with one error, as past this cap.
inline constexpr size_t kMaxObjectsPerLoad = 100000;

class SceneLoader {
public:
    // Builds every object of the document's "objects" into the scene, then activates them.
    // Errors are logged as "file: /json/path: reason"; bad parts are skipped.
    // A document that is a binary value holds the file's text unparsed: see LoadSceneText.
    static void LoadScene(const Json& document, const std::string& file, Scene& scene);
    // The same from a scene file's text. A well-formed file is read one object entry at a time,
    // each built as it is read; any other text is read as a whole document, its parse error
    // logged as "file: line L, column C: reason" and no objects built. The scene comes out the
    // same either way.
    static void LoadSceneText(std::string_view text, const std::string& file, Scene& scene);
    // A scene of no objects: what a file that can't be read or parsed loads as, once its error
    // is told.
    static Json EmptySceneDocument() { return Json{{"objects", Json::array()}}; }
    // Builds a tree detached from any scene (no callbacks yet). Errors go to the context.
    static std::unique_ptr<SceneObject> Build(const Json& entry, ReadContext& ctx);
    // Where "template" entries come from (the resource loader sets it).
    static void SetTemplateSource(std::function<const Template*(std::string_view path)> source);
    static const Template* FindTemplate(std::string_view path);
    // The JSON of a live tree; references inside it become "#i/j" index paths.
    static Json Save(const SceneObject& root);
    // Attaches a built tree under parent (or at the root of the active scene) and activates it.
    static SceneObject* Place(std::unique_ptr<SceneObject> tree, SceneObject* parent,
                              bool worldPositionStays = false);

    // Entry keys that other modules build (the 3D module's "model"), registered from static
    // initialisers and read only afterwards. A key's builder runs on the entry's detached object
    // after its components and before its children, with the context at the key's JSON pointer.
    using KeyBuilder = void (*)(SceneObject& object, const Json& value, ReadContext& ctx);
    static void RegisterEntryKey(std::string key, KeyBuilder build);
    // For key builders, during a load: a new detached object at the end of parent's children,
    // counted against the load's kMaxObjectsPerLoad and the engine's kMaxLiveObjects; null past
    // either (reported once, to ctx).
    static SceneObject* AddDetachedChild(SceneObject& parent, std::string name, ReadContext& ctx);
};

// Builds a template's tree under parent (or at the root of the active scene). Null when the
// template is missing or the engine holds kMaxLiveObjects already; content errors are logged.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);

// A template read once to build many instances: each Instantiate gives the tree, names, components,
// field values, logged errors and callbacks that eng::Instantiate of the template gives, without
// looking its keys and types up again. It holds the template, which must not change while the
// plan lives (the resource cache hands templates out unchangeable). A template the plan does not
// cover (nested templates, keys other modules build, any key or type the reader would report)
// is built by eng::Instantiate itself.
class PreparedTemplate {
public:
    explicit PreparedTemplate(std::shared_ptr<const Template> tmpl);
    ~PreparedTemplate();
    PreparedTemplate(PreparedTemplate&&) noexcept;
    PreparedTemplate& operator=(PreparedTemplate&&) noexcept;

    SceneObject* Instantiate(SceneObject* parent = nullptr, bool worldPositionStays = false) const;
    // Whether instances are built from the plan rather than by reading the template.
    bool planned() const { return root_ != nullptr; }

    struct Entry;

private:
    std::shared_ptr<const Template> tmpl_;
    std::unique_ptr<const Entry> root_;
};

// Logs each error, then each warning, of a context as one line.
void LogErrors(const ReadContext& ctx);

}  // namespace eng
