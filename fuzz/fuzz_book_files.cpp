// A book's own JSON files: the first byte picks the reader (material, animation clip, animator
// controller or book.json), the rest is the file. Any bytes load or are reported, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Book.h"
#include "engine/scene3d/looks/Material.h"

namespace {

void LoadBookJson(std::string_view text) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz_book_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "book.json", std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    std::vector<eng::LoadError> errors;
    eng::Book::Load(folder, errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: eng::Material::FromJson(text, "fuzz.mat.json"); break;
        case 1: eng::AnimationClip::FromText(text, "fuzz.anim.json"); break;
        case 2: eng::AnimatorController::FromText(text, "fuzz.ctrl.json"); break;
        default: LoadBookJson(text); break;
    }
    return 0;
}
