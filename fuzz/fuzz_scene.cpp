// Scene and template files: any bytes must load (or be reported) without a crash.
#include <cstddef>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    eng::Json doc = eng::Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    eng::Engine engine;
    eng::Scene scene("fuzz", 0);
    eng::SceneLoader::LoadScene(doc, "fuzz.json", scene);
    if (doc.is_object()) {
        eng::Template t{"fuzz", doc};
        eng::Instantiate(t);
    }
    engine.Frame(1.0f / 60);
    return 0;
}
