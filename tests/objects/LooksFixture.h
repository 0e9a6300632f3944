/*
 * Base for tests of behaviours that change how a model's parts look. The constructor registers the
 * interface templates and then creates the model, so a derived test can start by adding parts. It
 * then runs a behaviour and compares the material a part shows, the depth of its material stack or
 * the buttons of the submenu. The readers are static and change nothing, so they can be called
 * between any two operations.
 */
#pragma once
// A model object "Model" whose parts each have a mesh renderer showing an opaque "Standard"
// material of their own colour; small menu templates and the default style's colour picker, so the
// behaviours build their submenus; reads of what a part shows and of a submenu's buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Renderers.h"
#include "objects/MOMaterialHandler.h"
#include "objects/MOMenu.h"  // MOMenuBehaviour::menu() needs it complete
#include "objects/MOMenuBehaviour.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// The three colour channels differ, so swapped channels fail in ExpectColor.
inline const eng::Color kGrey{0.25f, 0.5f, 0.75f, 1};

class LooksTest : public ShellTest {
protected:
    LooksTest() {
        Style("OverlayCanvas", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        Style("EventSystem", R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})");
        // The "." reference means the button object's own Image, while "Icon" names the child's,
        // so the two can be told apart.
        Style("MOMenuButton", R"({"name": "MOMenuButton", "transform": {"type": "RectTransform"},
            "components": [{"type": "Image"}, {"type": "Button"},
                           {"type": "MOMenuButton", "icon": {"ref": "Icon", "component": "Image"},
                            "backgroud": {"ref": ".", "component": "Image"}}],
            "children": [{"name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]})");
        // Buttons() finds the submenu's buttons through the child named ButtonsHolder, so that
        // name must stay the same in both places.
        Style("HorizontaMOMenu", R"({"name": "HorizontaMOMenu", "transform": {"type": "RectTransform"},
            "components": [{"type": "Toggle"}, {"type": "MOMenuHorizontal"}],
            "children": [{"name": "MenuIconImg", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
                         {"name": "ButtonsHolder", "transform": {"type": "RectTransform"}}]})");
        Style("VerticalMOMenuHolder", R"({"name": "VerticalMOMenuHolder", "transform": {"type": "RectTransform"},
            "components": [{"type": "Toggle"}],
            "children": [{"name": "MenusHolder", "transform": {"type": "RectTransform"}},
                         {"name": "ObjectName", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
                         {"name": "MenuIcon", "transform": {"type": "RectTransform"}}]})");
        const char* picker = "Style-Default/ColorPickerPanel.tpl.json";
        // An unreadable file becomes an empty resource and raises no error here; the trouble would
        // show up later, where the picker is needed.
        Resource(picker, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / picker).value_or(""));
        model = eng::SceneObject::Create("Model");
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }

    // Without a parent the part goes directly under the model; pass another part to build a deeper
    // tree.
    eng::SceneObject* Part(const std::string& name, eng::Color c = kGrey, eng::SceneObject* parent = nullptr) {
        auto* part = eng::SceneObject::Create(name, parent ? parent : model);
        // Each part gets a material object of its own, so altering one in place leaves the other
        // parts alone, even those of equal colour.
        part->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Opaque(c));
        return part;
    }
    static std::shared_ptr<eng::Material> Opaque(eng::Color c) {
        auto material = std::make_shared<eng::Material>("Standard");
        material->SetColor(c);
        return material;
    }
    // Returns the renderer's shared material itself, so tests can compare identity as well as
    // colour. The part must have a renderer, as the result of GetComponent is not checked.
    static std::shared_ptr<eng::Material> Shown(eng::SceneObject* part) {
        return part->GetComponent<eng::Renderer>()->sharedMaterial();
    }
    // Gives 0 both for a part without a handler and for one whose stack is empty; a test that must
    // tell them apart has to look for the handler itself.
    static size_t Depth(eng::SceneObject* part) {
        auto* handler = part->GetComponent<MOMaterialHandler>();
        return handler ? handler->stack().size() : 0;
    }
    // The buttons of a behaviour's submenu, in order.
    static std::vector<eng::SceneObject*> Buttons(const MOMenuBehaviour& behaviour) {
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

// Compares alpha too, and allows 1e-5 per channel for rounding; the text in what is added to each
// failure message.
inline void ExpectColor(eng::Color actual, eng::Color expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace tomo::test
