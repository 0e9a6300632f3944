#pragma once
// A small list of instructions (scroll a texture, change an alpha or a colour, swap a texture)
// run at a fixed rate on a copy of a target renderer's material, which the renderer then shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

struct TextureParameter {
    TOMO_RECORD(TextureParameter)
    enum class Instruction { Panner = 0, SetAlpha = 1, SetColor = 2, SetTexture = 3 };

    Instruction instruction = Instruction::Panner;
    std::string input1 = "Axis";        // the axis, operation or texture index
    std::string input2 = "_Property";   // the material property
    std::string input3 = "firstValue";  // numbers, written with "."
    std::string input4;
    std::string input5;
    std::vector<std::shared_ptr<eng::Texture2D>> textures;
    std::vector<eng::Color> colors;  // kept for scene files; not read

    // Runs the instruction on `mat`. Missing inputs, and numbers or indices that do not read,
    // are logged and the instruction does nothing.
    void Execute(eng::Material& mat) const;

private:
    void Panner(eng::Material& mat) const;
    void SetAlpha(eng::Material& mat) const;
    void SetColor(eng::Material& mat) const;
    void SetTexture(eng::Material& mat) const;
};

TOMO_ENUM(TextureParameter::Instruction, Panner, SetAlpha, SetColor, SetTexture)

class TextureEffects : public eng::Behaviour {
    TOMO_COMPONENT(TextureEffects)

    std::vector<TextureParameter> functions;
    eng::Ref<eng::SceneObject> target;  // the object whose renderer shows the result
    bool isFramed = false;              // true: FramesPerSecond runs a second; false: every 0.03 s
    float FramesPerSecond = 0;

    // Starts again from a new copy of the target's material; the earlier repetition stops and its
    // copy goes.
    void Reload();
    void TargetSelf();
    // One run of the instruction list on the copy, which the target's renderer then shows.
    void TextureAnimation();
    static std::shared_ptr<eng::Material> CopyMaterial(const eng::Material& m);
    const std::shared_ptr<eng::Material>& appliedMaterial() const { return appliedMaterial_; }
    // Seconds between runs.
    float Interval() const;

protected:
    void Start() override;

private:
    eng::Renderer* TargetRenderer() const;
    std::shared_ptr<eng::Material> appliedMaterial_;
};

}  // namespace tomo
