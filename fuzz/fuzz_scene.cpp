// Scene and template files: any bytes must load (or be reported) without a crash. Where the
// entry-by-entry reader takes a file, the whole-document parser must take it too and read each
// entry to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/scenes/SceneText.h"

namespace {

// Json's own equality treats 1 and 1.0 as equal, also deep inside lists and objects, so types are
// compared first and then again for each child. Once a == b holds, both sides have the same keys
// and sizes, which is why b.at and b[i] cannot miss.
bool SameValue(const eng::Json& a, const eng::Json& b) {
    if (a.type() != b.type() || a != b) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!SameValue(it.value(), b.at(it.key()))) return false;
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
    }
    return true;
}

// The check goes one way: when FindEntries refuses the text nothing is asked of doc, even if doc
// parsed well.
void CheckEntries(std::string_view text, const eng::Json& doc) {
    auto entries = eng::scenetext::FindEntries(text);
    if (!entries) return;
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects")) __builtin_trap();
    const eng::Json& objects = doc["objects"];
    if (!objects.is_array() || objects.size() != entries->size()) __builtin_trap();
    for (size_t i = 0; i < entries->size(); ++i)
        if (!SameValue(eng::scenetext::ReadEntry((*entries)[i]), objects[i])) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The last argument turns exceptions off, so bad input gives a discarded value that is tested
    // below.
    eng::Json doc = eng::Json::parse(data, data + size, nullptr, false);
    CheckEntries(text, doc);
    eng::Engine engine;
    eng::Scene fromText("fuzz", 0);
    eng::SceneLoader::LoadSceneText(text, "fuzz.json", fromText);
    // LoadSceneText has already had the raw text by now; LoadScene needs a parsed document.
    if (doc.is_discarded()) return 0;
    eng::Scene scene("fuzz", 0);
    eng::SceneLoader::LoadScene(doc, "fuzz.json", scene);
    if (doc.is_object()) {
        eng::Template t{"fuzz", doc};
        eng::Instantiate(t);
    }
    // One frame of 1/60 s is run so that faults appearing after loading are reached too.
    engine.Frame(1.0f / 60);
    return 0;
}
