// A sample-book picture shown through one image filter: on its first frame the renderer's own
// material gets the filtered copy of the picture its shared material shows (the optics lesson's
// filter row). An unknown filter name is logged and the picture stays as it is.
#include "apps/tomo/commands/kits/ImageFilters.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo::app {

class SampleFilteredPicture : public eng::Behaviour {
    TOMO_COMPONENT(SampleFilteredPicture)

    std::string filterName;
    float argument = 1;

protected:
    void Start() override {
        auto* renderer = GetComponent<eng::Renderer>();
        const auto shared = renderer ? renderer->sharedMaterial() : nullptr;
        auto picture = shared ? std::dynamic_pointer_cast<eng::Texture2D>(shared->mainTexture()) : nullptr;
        if (!picture) return eng::Log::Warning(gameObject()->name + " shows no picture to filter");
        const ImageFilter* filter = FindImageFilter(filterName);
        if (!filter) return eng::Log::Warning(gameObject()->name + ": unknown filter \"" + filterName + "\"");
        renderer->material()->SetMainTexture((*filter)(picture, argument));
    }
};

TOMO_REGISTER(SampleFilteredPicture, eng::Behaviour, fields(filterName, argument))

}  // namespace tomo::app
