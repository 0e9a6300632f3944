#pragma once
// Gives a scene object a persistent identifier, so that saved states can find it again after a
// scene change or in a class file. Scenes store the identifier; one drawn at run time differs
// from run to run.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"

namespace eng {
class SceneObject;
}

namespace tomo {

class PObjectReference : public eng::Behaviour {
    TOMO_COMPONENT(PObjectReference)

    std::string IdU;

    static constexpr int IdUSize = 12;
    static constexpr std::string_view charSet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // The target's reference, added (with a new identifier) when it has none.
    static PObjectReference* GetIdU(eng::SceneObject* target);
    std::string NewIdU() const { return RandomString(IdUSize); }
    // `size` characters drawn independently and uniformly from charSet.
    static std::string RandomString(int size);

    // Which object holds each identifier, for the engine's run (keeps them unique).
    static const std::unordered_map<std::string, eng::Ref<eng::SceneObject>>& referenceObjects();

protected:
    void OnEnable() override;
    void Start() override;
    void OnRead(const eng::ReadContext& ctx) override;
    void OnLoaded() override;

private:
    eng::ReadPlace read_;  // where a scene or template file gave the identifier
    // Draws an identifier when there is none, with the error that says what the scene file lacks:
    // the component itself (`added`, just added by GetIdU) or its IdU.
    void EnsureIdentifier(bool added = false);
    static std::unordered_map<std::string, eng::Ref<eng::SceneObject>>& Claims();
};

}  // namespace tomo
