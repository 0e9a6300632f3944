// Clip (.anim.json) and controller (.ctrl.json) resources.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"

namespace eng {
namespace {

// The view borrows the bytes and does not copy them, so it must not outlive the vector it was made
// from.
std::string_view Text(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The bool exists for its initialiser, which registers both loaders during static initialisation.
// The cast to a void pointer shares ownership, so the asset's own deleter still runs.
const bool kRegistered = [] {
    Resources::RegisterKind<AnimationClip>({".anim.json"}, [](const std::vector<uint8_t>& b, const std::string& path) {
        auto clip = AnimationClip::FromText(Text(b), path);
        return std::static_pointer_cast<void>(clip);
    });
    Resources::RegisterKind<AnimatorController>({".ctrl.json"}, [](const std::vector<uint8_t>& b, const std::string& path) {
        return std::static_pointer_cast<void>(AnimatorController::FromText(Text(b), path));
    });
    return true;
}();

}  // namespace
}  // namespace eng
