// glTF and GLB models: any bytes must load (or be reported) without a crash, a hang or a throw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    auto model = eng::Model::Load(std::vector<uint8_t>(data, data + size), "fuzz.gltf");
    if (!model) return 0;
    (void)model->bounds();
    (void)model->vertexCount();
    for (auto& targets : model->meshTargets)
        for (auto& t : targets) (void)model->FindMorphTarget(t.name)->bounds();
    model->Instantiate();
    engine.Frame(1.0f / 60);
    return 0;
}
