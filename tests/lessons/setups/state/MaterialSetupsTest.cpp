/*
 * Checks the set-ups that change a renderer's material, colour or main texture and put the old one
 * back on exit. The material and colour tests share a renderer with two slots and work on slot 1;
 * the texture tests load a small scene in which an inactive holder's set-up refers to the Sun.
 * Tables of phase words give the expected end state, and each row closes with one more exit so
 * that the shared renderer is back at its start for the next. The other tests cover bad slots,
 * refresh and the moment at which the original texture is taken.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/setups/state/looks/SSChangeMatColor.h"
#include "lessons/setups/state/looks/SSChangeMaterial.h"
#include "lessons/setups/state/looks/SSChangeTexture.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {
namespace {

class MaterialSetup : public StateSetupTest {
protected:
    MaterialSetup() {
        renderer = Make("Planet")->AddComponent<eng::MeshRenderer>();
        renderer->sharedMaterials = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
        // The tests compare this pointer with Slot(1), which reads sharedMaterials, so the copies
        // have to be in place there before a set-up runs; a copy made later would break the
        // comparison by identity.
        before = renderer->materials()[1];  // the renderer's own copy
        before->SetColor(eng::Color::white);
        swap = std::make_shared<eng::Material>();
    }
    // The index is not checked here; the constructor makes two slots, so i must be 0 or 1.
    std::shared_ptr<eng::Material> Slot(int i) const { return renderer->sharedMaterials[static_cast<size_t>(i)]; }
    eng::MeshRenderer* renderer;
    std::shared_ptr<eng::Material> before, swap;
};

TEST_F(MaterialSetup, ChangeMaterialTable) {
    struct Case {
        const char* phases;
        bool swapped;
    };
    // In "enter enter exit" the second entry finds swap already in the slot and must not save it
    // as the original. The lone "exit" has nothing saved and must leave the slot as it is.
    const Case cases[] = {
        {"enter", true},        {"enter exit", false},       {"enter refresh", true},   {"enter refresh refresh exit", false},
        {"enter interrupt", true}, {"enter exit exit", false}, {"enter enter exit", false}, {"exit", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        auto* s = Setup<SSChangeMaterial>(false);
        s->setup = {eng::Ref<eng::Renderer>(renderer), swap, 1};
        Run(*s, c.phases);
        EXPECT_EQ(Slot(1), c.swapped ? swap : before);
        // Rows such as "enter" end with swap in the slot; this exit puts the old material back, so
        // the next row's new set-up saves the right one.
        s->ExitStep();
    }
}

TEST_F(MaterialSetup, ChangeMaterialSkipsASlotOutsideTheArrayAndSaysSoOnce) {
    auto* s = Setup<SSChangeMaterial>();
    // With slots 0 and 1, index 2 is the first one past the end. The set-up must neither write
    // there nor lengthen the array to make room.
    s->setup = {eng::Ref<eng::Renderer>(renderer), swap, 2};
    Run(*s, "enter refresh exit enter");
    EXPECT_EQ(renderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(Slot(1), before);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no material slot 2"));
}

TEST_F(MaterialSetup, ChangeColourTable) {
    struct Case {
        const char* phases;
        eng::Color end;
    };
    const Case cases[] = {
        {"enter", eng::Color::green},        {"enter exit", eng::Color::white},      {"enter refresh", eng::Color::green},
        {"enter interrupt", eng::Color::green}, {"enter enter exit", eng::Color::white}, {"enter exit exit", eng::Color::white},
        {"exit", eng::Color::white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        auto* s = Setup<SSChangeMatColor>();
        // Two records on one material: the first saved colour stays, the last set colour shows.
        s->colors = {{eng::Ref<eng::Renderer>(renderer), 1, eng::Color::red},
                     {eng::Ref<eng::Renderer>(renderer), 1, eng::Color::green}};
        Run(*s, c.phases);
        EXPECT_EQ(before->color(), c.end);
        // After "enter" or "enter interrupt" the material is still green, and this exit must bring
        // it to white; after rows that have already left, it is a repeated exit that must keep
        // white.
        s->ExitStep();
        EXPECT_EQ(before->color(), eng::Color::white);
    }
}

TEST_F(MaterialSetup, ChangeColourRefreshLeavesColoursAloneAndBadSlotsAreReportedOnce) {
    auto* s = Setup<SSChangeMatColor>();
    // One usable record, one without a renderer and one with slot 7 of a two-slot renderer: the
    // bad ones must not keep the first from being set and restored.
    s->colors = {{eng::Ref<eng::Renderer>(renderer), 1, eng::Color::red}, {eng::Ref<eng::Renderer>(), 0, eng::Color::red},
                 {eng::Ref<eng::Renderer>(renderer), 7, eng::Color::red}};
    s->EnterStep();
    // Yellow is neither the saved nor the set colour. Refresh must keep it, and the second entry
    // below must not save it, or the exit would return yellow instead of white.
    before->SetColor(eng::Color::yellow);
    s->RefreshStep();
    EXPECT_EQ(before->color(), eng::Color::yellow);
    s->EnterStep();
    s->ExitStep();
    EXPECT_EQ(before->color(), eng::Color::white);
    // Two bad records met at two entries still make one warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

class TextureSetup : public StateSetupTest {
protected:
    TextureSetup() {
        // The scene text below refers to this file as Materials/Sun, without the extension. Its
        // white texture makes the change to black visible.
        Resource("Materials/Sun.mat.json", R"({"shader": "Standard", "textures": {"_MainTex": "builtin/White"}})");
    }
    // The Sun and an inactive holder whose set-up names it, read from one file.
    SSChangeTexture* LoadSun() {
        eng::SceneObject* root = Load(R"({"name": "Root", "children": [
            {"name": "Sun", "components": [{"type": "MeshRenderer", "materials": ["Materials/Sun"]}]},
            {"name": "Holder", "active": false, "components": [{"type": "SSChangeTexture",
              "targetMesh": {"ref": "Sun"}, "materialNumber": 0, "newTexture": "builtin/Black"}]}]})");
        sun = root->FindChild("Sun")->GetComponent<eng::MeshRenderer>();
        return root->FindChild("Holder")->GetComponent<SSChangeTexture>();
    }
    // Needs LoadSun to have run, since sun is null until then.
    std::shared_ptr<eng::Texture> Main() const { return sun->sharedMaterials[0]->mainTexture(); }
    eng::MeshRenderer* sun = nullptr;
};

TEST_F(TextureSetup, TheOriginalIsReadWithTheSceneOnAnInactiveHolder) {
    SSChangeTexture* s = LoadSun();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // Checked before any phase has run, so the original can only have been taken during loading.
    EXPECT_EQ(s->originalTexture, eng::Texture2D::whiteTexture());
    struct Case {
        const char* phases;
        bool black;
    };
    const Case cases[] = {{"enter", true},         {"enter exit", false},     {"enter refresh", true},
                          {"enter interrupt", true}, {"enter exit exit", false}, {"enter enter exit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phases);
        // One loaded set-up goes through the whole table, unlike the tables above that make one
        // per row, so its original has to outlast repeated entries and exits.
        Run(*s, c.phases);
        EXPECT_EQ(Main(), c.black ? eng::Texture2D::blackTexture() : eng::Texture2D::whiteTexture());
        s->ExitStep();
    }
}

TEST_F(TextureSetup, LeavingRestoresTheLoadTimeTextureWhateverTheSlotHeldAtEntry) {
    SSChangeTexture* s = LoadSun();
    // Empties the slot between loading and entry. A set-up that saved at entry would restore null
    // here, not the white texture.
    sun->sharedMaterials[0]->SetMainTexture(nullptr);
    Run(*s, "enter exit");
    EXPECT_EQ(Main(), eng::Texture2D::whiteTexture());
}

TEST_F(TextureSetup, ASetUpAddedInCodeTakesTheOriginalAtItsFirstEntry) {
    LoadSun();
    // The component is added before its target is known, so there is no original to read until the
    // first entry, when the slot still holds white.
    auto* s = Setup<SSChangeTexture>();
    s->targetMesh = eng::Ref(sun->gameObject());
    s->newTexture = eng::Texture2D::blackTexture();
    Run(*s, "enter exit");
    EXPECT_EQ(Main(), eng::Texture2D::whiteTexture());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace tomo::test
