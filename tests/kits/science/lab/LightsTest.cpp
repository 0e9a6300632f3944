/*
 * Checks the lab's light components by running frames and reading light intensities, the ambient
 * light and lamp materials. LightMarker fades a light by a factor of its starting intensity, and
 * the LabLuminaires presets combine such fades with ambient light and a material per lamp.
 * Stances, transitions, flicker and fade are tested on lights without a marker. Several
 * expectations rest on the intensity a light had at the start, so it is set before the first
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/science/lab/AmbientLightStances.h"
#include "kits/science/lab/LabLuminaires.h"
#include "kits/science/lab/LightEffects.h"
#include "kits/science/lab/LightSwitch.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

class LightsTest : public eng::test::EngineTest {
protected:
    // Pass false for `marked` where the component under test gets its lights from a list or from
    // its own object; the preset test names no lights and relies on marked ones.
    eng::Light* MakeLight(const char* name, float intensity, bool marked = true) {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        auto* l = o->AddComponent<eng::Light>();
        l->intensity = intensity;
        if (marked) o->AddComponent<LightMarker>();
        return l;
    }
    static LightMarker* Marker(eng::Light* l) { return l->GetComponent<LightMarker>(); }
};

TEST_F(LightsTest, FadeRestartsFromReachedFactorAndLandsExactly) {
    eng::Light* l = MakeLight("Lamp", 2);
    LightMarker* m = Marker(l);
    m->SetIntensity(0);  // before the light's first frame: the start intensity is read now
    // Ten steps from 1 to 0.5 make 0.05 per step. The second fade needs the same ten steps back to
    // 1 because it sets out from 0.5.
    Frames(9);           // the first step ran at once: ten steps
    EXPECT_NEAR(m->multiplier(), 0.5f, 1e-5);
    m->SetIntensity(1);
    Frames(9);
    EXPECT_NEAR(m->multiplier(), 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(l->intensity, 2);
    EXPECT_FALSE(m->fading());
}

TEST_F(LightsTest, PresetsSetAmbientLightsAndBlinds) {
    eng::Light* a = MakeLight("A", 1);
    eng::Light* b = MakeLight("B", 3);
    eng::SceneObject* room = eng::SceneObject::Create("Room");
    auto* sw = room->AddComponent<LightSwitch>();
    auto* lab = room->AddComponent<LabLuminaires>();
    lab->switcher = sw;
    lab->offMaterial = std::make_shared<eng::Material>("Unlit/Color");
    lab->onMaterial = std::make_shared<eng::Material>("Standard");
    eng::SceneObject* lamp = eng::SceneObject::Create("Luminaire");
    auto* r = lamp->AddComponent<eng::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<eng::Material>("Standard"));
    lab->luminaires = {eng::Ref(lamp)};
    Frames(1);  // starts on
    // Ambient light is 0.23 times the factor, for example 0.23 * 0.4 = 0.092 for HalfLit, except
    // for SwitchOff, which keeps 2 / 255 instead of going dark. SwitchOn comes last so that it has
    // to climb from 0 and bring the lit material back.
    struct Case {
        void (LabLuminaires::*preset)();
        float ambient, factor;
        const char* shader;
        float body;
    } cases[] = {
        {&LabLuminaires::HalfLit, 0.092f, 0.4f, "Unlit/Color", 0x22 / 255.0f},
        {&LabLuminaires::BareLit, 0.161f, 0.7f, "Unlit/Color", 0x22 / 255.0f},
        {&LabLuminaires::LowLit, 0.0575f, 0.25f, "Unlit/Color", 0x44 / 255.0f},
        {&LabLuminaires::SwitchOff, 2 / 255.0f, 0, "Unlit/Color", 0x22 / 255.0f},
        {&LabLuminaires::SwitchOn, 0.23f, 1, "Standard", 1},
    };
    const eng::Material* body = nullptr;
    for (const Case& c : cases) {
        (lab->*c.preset)();
        // The longest fade, from 0 to 1, takes 20 steps of 0.05, so 30 frames let it finish.
        Frames(30);
        EXPECT_NEAR(eng::RenderSettings::ambientLight().r, c.ambient, 1e-4) << lab->preset();
        EXPECT_NEAR(a->intensity, c.factor, 1e-4) << lab->preset();
        EXPECT_NEAR(b->intensity, 3 * c.factor, 1e-4) << lab->preset();
        ASSERT_EQ(r->sharedMaterials.size(), 2u);
        EXPECT_EQ(r->sharedMaterials[1]->shaderName(), c.shader);
        EXPECT_NEAR(r->sharedMaterials[1]->color().r, c.body, 1e-4);
        // Remembers the material of the first preset. Later presets must change the shader and
        // colour of that same object, not put a new one in the slot.
        if (!body) body = r->sharedMaterials[1].get();
        EXPECT_EQ(r->sharedMaterials[1].get(), body) << "one material per luminaire";
    }
}

TEST_F(LightsTest, StanceWithFewerIntensitiesUsesTheFirst) {
    eng::Light* lights[] = {MakeLight("A", 1, false), MakeLight("B", 1, false), MakeLight("C", 1, false)};
    eng::SceneObject* o = eng::SceneObject::Create("Stances");
    auto* st = o->AddComponent<AmbientLightStances>();
    LightStance dim;
    dim.state = "Dim";
    dim.changeLights = true;
    for (auto* l : lights) dim.targetLights.emplace_back(l);
    // Two values for three lights: the list is not matched up as far as it goes, so the second
    // light gets 0.3 as well, not 0.6.
    dim.targetIntensity = {0.3f, 0.6f};
    st->stances = {dim};
    Frames(1);
    EXPECT_TRUE(log.Contains("The number of lights and values are diferent"));
    // An unknown name is still stored as the current stance, but no light changes.
    st->ActivateStance("Missing");
    EXPECT_EQ(st->currentStance, "Missing");
    EXPECT_FLOAT_EQ(lights[2]->intensity, 1);
    st->ActivateStance("Dim");
    for (auto* l : lights) EXPECT_FLOAT_EQ(l->intensity, 0.3f);
}

TEST_F(LightsTest, TransitionReappliesItsOperation) {
    // The operation works on the starting intensity of 2. Subtracting 3 would give -1 and is held
    // at 0, dividing by 0 leaves 2, and OneMinus ignores the light: 1 - 0.25 = 0.75.
    struct Case {
        Operation op;
        float factor, expected;
    } cases[] = {{Operation::SetTo, 5, 5},    {Operation::Multiply, 2, 4}, {Operation::Add, 1, 3},
                 {Operation::Subtract, 3, 0}, {Operation::Divide, 4, 0.5f}, {Operation::Divide, 0, 2},
                 {Operation::OneMinus, 0.25f, 0.75f}};
    for (const Case& c : cases) {
        eng::Light* l = MakeLight("Lamp", 2, false);
        auto* t = l->gameObject()->AddComponent<LightTransition>();
        t->lights = {eng::Ref(l)};
        t->operation = c.op;
        t->factor = c.factor;
        Frames(1);
        // The next frame must undo this and calculate from 2 again: Multiply gives 4, not 1.2 * 2
        // = 2.4.
        l->intensity = 1.2f;  // dimmed elsewhere
        Frames(1);
        EXPECT_FLOAT_EQ(l->intensity, c.expected) << static_cast<int>(c.op) << " " << c.factor;
        eng::Destroy(l->gameObject());
    }
    EXPECT_TRUE(log.Contains("division by 0"));
}

TEST_F(LightsTest, FlickerStaysInItsBandAndFadeClimbs) {
    eng::Light* l = MakeLight("Flicker", 0.4f, false);
    auto* f = l->gameObject()->AddComponent<LightInstability>();
    Frames(1);
    EXPECT_FLOAT_EQ(f->min(), 0);  // never below dark
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(l->intensity, 0);
        EXPECT_LE(l->intensity, 1.0f + 1e-5f);
    }
    eng::Light* g = MakeLight("Fade", 5, false);
    auto* fade = g->gameObject()->AddComponent<LightFade>();
    fade->speed = 2;
    Frames(1, 0.25f);  // set to 0 at start, then one step
    EXPECT_FLOAT_EQ(g->intensity, 0.5f);
    // Another second at speed 2 would lead to 2.5, but the climb stops at 1, not at the 5 the
    // light was created with.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(g->intensity, 1);
}

}  // namespace
}  // namespace tomo::test
