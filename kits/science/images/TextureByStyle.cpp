/*
 * Looks up a replacement texture by the sample's name and puts it on a private copy of the
 * renderer's material, all in Start. The sample itself serves just as a source of the name, which
 * is kept for sampleName().
 */
#include "kits/science/images/TextureByStyle.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(TextureByStyle, eng::Behaviour, fields(sample, shaderCode))

void TextureByStyle::Start() {
    sampleName_ = sample ? sample->name : std::string();
    auto* renderer = GetComponent<eng::Renderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    auto copy = std::make_shared<eng::Material>(*renderer->sharedMaterial());
    std::shared_ptr<eng::Texture2D> styled;
    // With no sample, or a nameless one, both lookups are skipped and the property is set to null.
    if (!sampleName_.empty()) {
        styled = QorResources::Load<eng::Texture2D>("Style/Default/" + sampleName_);
        if (!styled) styled = QorResources::Load<eng::Texture2D>("Style-Default/" + sampleName_);
    }
    copy->SetTexture("_" + shaderCode, styled);
    renderer->SetMaterial(copy);
}

}  // namespace tomo
