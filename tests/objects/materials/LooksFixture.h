/*
 * Puts a menu style and one root object in place for a test, then gives it short ways to make
 * parts and read their state. The style is written and copied before the resource root is set, and
 * the root object comes last, so derived fixtures and tests can add parts and behaviours at once.
 * The readers change nothing: they look at the renderer's material, the handler's stack or the
 * submenu as they stand at that moment.
 */
#pragma once
// A model object "Model" whose parts each have a mesh renderer showing an opaque "Standard"
// material of their own colour; the sample style's menu templates, icons and colour picker, so the
// behaviours build their submenus; reads of what a part shows and of a submenu's buttons.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/materials/MOMaterialHandler.h"
#include "objects/menus/MOMenuBehaviour.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// Red, green and blue differ, so a swapped channel fails the comparison.
inline const eng::Color kGrey{0.25f, 0.5f, 0.75f, 1};

class LooksTest : public ShellTest {
protected:
    LooksTest() {
        Style("OverlayCanvas", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        Style("EventSystem", R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})");
        // Each name must match a file of the sample book exactly; copy_file throws on a missing
        // source, so a wrong name fails in the constructor.
        for (const char* file : {"MOMenuButton.tpl.json", "HorizontaMOMenu.tpl.json", "VerticalMOMenuHolder.tpl.json",
                                 "ColorPickerPanel.tpl.json", "Alpha.png", "ObjectCutted.png", "IconObject.png",
                                 "More.png", "MenuIcon.png", "MenuButtonBackground.png"})
            FromBook(file);
        eng::Resources::SetRoot(resources());
        model = eng::SceneObject::Create("Model");
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }
    void FromBook(const std::string& file) {
        const auto to = resources() / "Style-Default" / file;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(eng::test::SourceDir() / "books/sample/resources/Style-Default" / file, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A null parent means model, not the scene root. Each part gets a material of its own, so
    // recolouring one cannot show on another.
    eng::SceneObject* Part(const std::string& name, eng::Color c = kGrey, eng::SceneObject* parent = nullptr) {
        auto* part = eng::SceneObject::Create(name, parent ? parent : model);
        part->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Opaque(c));
        return part;
    }
    static std::shared_ptr<eng::Material> Opaque(eng::Color c) {
        auto material = std::make_shared<eng::Material>("Standard");
        material->SetColor(c);
        return material;
    }
    static std::shared_ptr<eng::Material> Shown(eng::SceneObject* part) {
        return part->GetComponent<eng::Renderer>()->sharedMaterial();
    }
    // Zero means no handler or an empty stack. Once filled, the stack counts the part's own
    // material too, so one change gives 2.
    static size_t Depth(eng::SceneObject* part) {
        auto* handler = part->GetComponent<MOMaterialHandler>();
        return handler ? handler->stack().size() : 0;
    }
    // The buttons of a behaviour's submenu, in order.
    static std::vector<eng::SceneObject*> Buttons(const MOMenuBehaviour& behaviour) {
        // A missing menu and an empty one both give an empty list; read menuObject() to tell them
        // apart.
        eng::SceneObject* menu = behaviour.menuObject();
        eng::SceneObject* holder = menu ? menu->FindDescendant("ButtonsHolder", true) : nullptr;
        return holder ? holder->children() : std::vector<eng::SceneObject*>{};
    }
    static std::vector<std::string> Names(const std::vector<eng::SceneObject*>& objects) {
        std::vector<std::string> names;
        for (auto* o : objects) names.push_back(o->name);
        return names;
    }

    eng::SceneObject* model = nullptr;
};

// The tolerance takes up float rounding but stays far below one 8-bit step (1/255, about 0.0039),
// so neighbouring hexadecimal values still differ.
inline void ExpectColor(eng::Color actual, eng::Color expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace tomo::test
