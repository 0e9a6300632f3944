/*
 * Runs a list of text-driven instructions on a copy of a renderer's material at a fixed interval.
 * Reload makes the copy and starts the timer; each tick TextureAnimation passes the copy through
 * every entry of functions and assigns it to the renderer. An entry parses its input strings on
 * each run, reads the material's present value, and writes the new one back, so changes such as
 * panning build up from tick to tick. An entry with unusable inputs logs or returns without
 * touching the material.
 */
#include "kits/science/images/TextureEffects.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(TextureParameter, void, fields(instruction, input1, input2, input3, input4, input5, textures, colors))
TOMO_REGISTER(TextureEffects, eng::Behaviour, fields(functions, target, isFramed, FramesPerSecond),
              methods(Reload, TargetSelf, TextureAnimation))

namespace {

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Some other character is known to exist here, so the search from the end must succeed: " xy "
    // gives "xy".
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A decimal number written with ".", whatever the locale; a text that is not one is logged.
template <class T>
std::optional<T> Number(const std::string& text) {
    // from_chars does not skip leading blanks, so they are cut off beforehand.
    const std::string s = Trimmed(text);
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must use up the whole text: "0.5x" stops at the x and is refused, as is "1.5" when
    // T is int.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        eng::Log::Warning("TextureParameter: \"" + text + "\" is not a number; instruction skipped");
        return std::nullopt;
    }
    return v;
}

// The five arithmetic operations by name; nothing for another name.
std::optional<float> Operate(const std::string& op, float value, float v) {
    if (op == "add") return value + v;
    if (op == "multiply") return value * v;
    if (op == "subtract") return value - v;
    if (op == "divide") {
        // Refusing 0 keeps infinities and NaN from division by zero out of the material; the
        // caller then leaves the property as it was.
        if (v == 0) {
            eng::Log::Warning("TextureParameter: divide by 0 skipped");
            return std::nullopt;
        }
        return value / v;
    }
    if (op == "setto") return v;
    return std::nullopt;
}

const char* const kPannerAxis =
    " add the desired axis at Input1 : \"x\" for X axis only, \"y\" for Y axis only, \"xy\" for both,  enter X  on "
    "Input3, and Y at Input4";
const char* const kPannerProperty =
    "no material instruction found in Input2,  try adding the desired command like \"_MainTexture\" and make sure it "
    "does exist in the material";
const char* const kAlphaOperation =
    " add the desired operation at Input1 : \"add\" to add (+), \"multiply\" to multiply (*), \"subtract\" to "
    "subtract (-), \"divide\" to subtract (/), \"setto\" to set to the deisred value,  enter the value  at Input3, ";
const char* const kColorOperation =
    " add the desired operation at Input1 : \"add\" to add (+), \"multiply\" to multiply (*), \"subtract\" to "
    "subtract (-), \"divide\" to subtract (/), \"setto\" to set to the deisred value, values : r= input3, g=input4, "
    "b=input5";
const char* const kColorProperty = " add the desired attribute to Input2 , exemploe \"_MainColor\" ";
const char* const kTextureSlot = " add the equivalent texture array slot to input 1 ";
const char* const kTextureProperty = " add the desired attribute to Input2 , example \"_MainTexture\" ";

}  // namespace

void TextureParameter::Execute(eng::Material& mat) const {
    switch (instruction) {
        case Instruction::Panner: Panner(mat); break;
        case Instruction::SetAlpha: SetAlpha(mat); break;
        case Instruction::SetColor: SetColor(mat); break;
        case Instruction::SetTexture: SetTexture(mat); break;
    }
}

void TextureParameter::Panner(eng::Material& mat) const {
    if (input1.empty()) return eng::Log::Info(kPannerAxis);
    if (input2.empty()) return eng::Log::Info(kPannerProperty);
    const std::string axis = Lower(Trimmed(input1));
    if (axis != "x" && axis != "y" && axis != "xy") return eng::Log::Info("Invalid Operation");
    const auto first = Number<float>(input3);
    if (!first) return;
    // A single axis takes its step from input3, for "y" as well as "x"; input4 is read just for
    // "xy".
    eng::Vector2 step{axis == "y" ? 0 : *first, axis == "y" ? *first : 0};
    if (axis == "xy") {
        const auto second = Number<float>(input4);
        if (!second) return;
        step.y = *second;
    }
    // The step is added to the offset already in the material, which is what makes the texture
    // move over repeated runs.
    eng::Vector2 o = mat.GetTextureOffset(input2) + step;
    // Keeps the offset from growing without bound. fmod keeps the sign, so 1.25 becomes 0.25 and
    // -1.25 becomes -0.25, while exactly 1 or -1 stays.
    if (std::fabs(o.x) > 1) o.x = std::fmod(o.x, 1.0f);
    if (std::fabs(o.y) > 1) o.y = std::fmod(o.y, 1.0f);
    mat.SetTextureOffset(input2, o);
}

void TextureParameter::SetAlpha(eng::Material& mat) const {
    if (input1.empty()) return eng::Log::Info(kAlphaOperation);
    if (input2.empty()) return eng::Log::Info(kColorProperty);
    const auto v = Number<float>(input3);
    if (!v) return;
    eng::Color c = mat.GetColor(input2);
    const auto alpha = Operate(Lower(Trimmed(input1)), c.a, *v);
    if (!alpha) return;
    // Alpha above 1 wraps around instead of stopping: 0.75 plus 0.5 gives 1.25, stored as 0.25.
    // Exactly 1 stays, and values below 0 are stored unchanged.
    c.a = *alpha > 1 ? std::fmod(*alpha, 1.0f) : *alpha;
    mat.SetColor(input2, c);
}

void TextureParameter::SetColor(eng::Material& mat) const {
    if (input1.empty()) return eng::Log::Info(kColorOperation);
    if (input2.empty()) return eng::Log::Info(kColorProperty);
    // All three texts are parsed before the check, so each bad one gets its own warning.
    const auto r = Number<float>(input3), g = Number<float>(input4), b = Number<float>(input5);
    if (!r || !g || !b) return;
    const std::string op = Lower(Trimmed(input1));
    eng::Color c = mat.GetColor(input2);
    const auto nr = Operate(op, c.r, *r), ng = Operate(op, c.g, *g), nb = Operate(op, c.b, *b);
    // The colour changes as a whole or not at all: dividing by 1, 0, 1 leaves red and blue
    // untouched too. Unlike alpha in SetAlpha, the results are not wrapped.
    if (!nr || !ng || !nb) return;
    mat.SetColor(input2, eng::Color{*nr, *ng, *nb, c.a});
}

void TextureParameter::SetTexture(eng::Material& mat) const {
    if (input1.empty()) return eng::Log::Info(kTextureSlot);
    if (input2.empty()) return eng::Log::Info(kTextureProperty);
    const auto index = Number<int>(input1);
    if (!index) return;
    // Slots count from 0, so a list of 3 textures accepts 0, 1 and 2.
    if (*index < 0 || *index >= static_cast<int>(textures.size())) {
        eng::Log::Warning("TextureParameter: texture slot " + std::to_string(*index) + " is not in the list of " +
                          std::to_string(textures.size()));
        return;
    }
    mat.SetTexture(input2, textures[*index]);
}

std::shared_ptr<eng::Material> TextureEffects::CopyMaterial(const eng::Material& m) {
    return std::make_shared<eng::Material>(m);
}

void TextureEffects::TargetSelf() { target = gameObject(); }

eng::Renderer* TextureEffects::TargetRenderer() const {
    return target ? target->GetComponent<eng::Renderer>() : nullptr;
}

float TextureEffects::Interval() const {
    if (!isFramed) return 0.03f;
    // The interval is slightly shorter than a true frame: 30 frames per second gives 0.033 s.
    if (FramesPerSecond > 0) return 0.99f / FramesPerSecond;
    return 0.03f;
}

void TextureEffects::Start() {
    if (isFramed && !(FramesPerSecond > 0))
        eng::Log::Warning("TextureEffects on \"" + gameObject()->name + "\": FramesPerSecond " +
                          std::to_string(FramesPerSecond) + " is not above 0; running every 0.03 s");
    Reload();
}

void TextureEffects::Reload() {
    // The old timer is stopped first, so repeated calls do not leave several running and speed the
    // effect up.
    CancelInvoke("TextureAnimation");
    // Dropping the old copy makes TextureAnimation return early if no new one can be made below.
    appliedMaterial_.reset();
    eng::Renderer* renderer = TargetRenderer();
    if (!renderer || !renderer->sharedMaterial()) {
        eng::Log::Warning("TextureEffects on \"" + gameObject()->name + "\": the target has no renderer with a material");
        return;
    }
    appliedMaterial_ = CopyMaterial(*renderer->sharedMaterial());
    // The method is started by its name as text, so renaming it means changing this string, the
    // CancelInvoke above and the registration together.
    InvokeRepeating("TextureAnimation", 0, Interval());
}

void TextureEffects::TextureAnimation() {
    eng::Renderer* renderer = TargetRenderer();
    if (!renderer || !appliedMaterial_) return;
    // Entries run in list order on the same copy, so a later one sees what an earlier one wrote:
    // "setto" 0.5 followed by "add" 0.25 on one alpha gives 0.75.
    for (const TextureParameter& f : functions) f.Execute(*appliedMaterial_);
    // Assigned on each tick, so a renderer whose material was replaced in between gets this copy
    // back.
    renderer->SetMaterial(appliedMaterial_);
}

}  // namespace tomo
