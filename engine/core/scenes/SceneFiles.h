#pragma once
// Reading a scene file without running it and writing loaded objects back (the scene writer,
// engine/io/SceneWriter.h, is built on these).
//
// References across the root objects of a file are { "ref": "#0/2", "root": 1 }: child indexes
// from the file's root object 1 ("root" defaults to 0, the form copies and templates use).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/Type.h"

namespace eng {

class WriteContext;

namespace scenefiles {

// The root objects of a scene document as detached trees (no callbacks, not in any scene),
// references across them resolved: for tools that edit a scene file. Errors are appended.
std::vector<std::unique_ptr<SceneObject>> BuildRoots(const Json& document, const std::string& file,
                                                     std::vector<LoadError>& errors);

// The entry of a tree with the writer deciding how references are written. With keepEntryKeys an
// object that an entry key built ("model") is written as that key again, without the children the
// key made (see SavedKeyOf).
Json Save(const SceneObject& root, WriteContext& writer, bool keepEntryKeys);

// How an object built by an entry key is written back as that key: the key's value and the
// children the key made, which the entry leaves out. Read back, the key's children come first,
// the entry's own children after them.
struct SavedKey {
    Json value;
    size_t firstChild = 0;
    size_t childCount = 0;
};
using KeySaver = std::optional<SavedKey> (*)(const SceneObject& object);
// From static initialisers, as entry keys are registered.
void RegisterEntryKeySaver(std::string key, KeySaver save);
// The key an object is written back as, with the children it stands for; none for most objects.
std::optional<std::pair<std::string, SavedKey>> SavedKeyOf(const SceneObject& object);

}  // namespace scenefiles
}  // namespace eng
