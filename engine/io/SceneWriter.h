#pragma once
// Writes loaded root objects back as a scene file that the loader reads to the same objects,
// fields and references. Each object is written whole (a template instance becomes plain
// entries); an object built by an entry key such as "model" is written with that key again, not
// its model's nodes. A reference to an object of the file, in any root, is written as
// {"ref": "#i/j", "root": N} (child indexes from root N), with "component" for a component (the
// loader takes the object's first component of that type). A reference to anything outside the
// written roots cannot be kept: it is written as null and named in the warnings.
//
//   std::vector<eng::LoadError> errors;
//   auto roots = eng::scenefiles::BuildRoots(document, file, errors);   // detached, no callbacks
//   ... edit ...
//   eng::SceneWriter::Write(eng::SceneWriter::Roots(roots), file, &why);  // atomic
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/objects/SceneObject.h"

namespace eng {

class Scene;

class SceneWriter {
public:
    // The roots of detached trees, or of a live scene, in order.
    static std::vector<const SceneObject*> Roots(const std::vector<std::unique_ptr<SceneObject>>& trees);
    static std::vector<const SceneObject*> Roots(const Scene& scene);
    // {"objects": [...]}; `warnings` (optional) receives one line per reference that was dropped.
    static Json ToDocument(const std::vector<const SceneObject*>& roots, std::vector<std::string>* warnings = nullptr);
    // The document as text (two-space indentation, a final line feed).
    static std::string ToText(const std::vector<const SceneObject*>& roots, std::vector<std::string>* warnings = nullptr);
    // Writes the file atomically (a temporary file renamed into place); false with the reason.
    static bool Write(const std::vector<const SceneObject*>& roots, const std::filesystem::path& file,
                      std::string* why = nullptr, std::vector<std::string>* warnings = nullptr);
};

}  // namespace eng
