#pragma once
// Swaps a renderer's texture for the style's texture of the same name: on the first frame a copy
// of the material gets, in "_" + shaderCode, the resource "Style/Default/<name of sample>" (or,
// when the book keeps its styles flat, "Style-Default/<name>"). A missing style texture leaves
// the property empty.
#include <memory>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

class TextureByStyle : public eng::Behaviour {
    TOMO_COMPONENT(TextureByStyle)

    std::shared_ptr<eng::Texture2D> sample;
    std::string shaderCode = "MainTex";

    const std::string& sampleName() const { return sampleName_; }

protected:
    void Start() override;

private:
    std::string sampleName_;
};

}  // namespace tomo
