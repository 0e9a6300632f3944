/*
 * Writes a small style folder of JSON templates and PNG sprites to disk, points the resource
 * system at it and creates the object that tests attach behaviours to. Derived fixtures and tests
 * then add files, child objects and, where wanted, a camera, and run frames to let the behaviours
 * act. The camera's listener appends to a shared list as selections happen, and tests compare that
 * list with the names or times they expect. The members are protected and may be reassigned, so a
 * test can swap in a fresh model and later helper calls follow it.
 */
#pragma once
// A model object "Model" in a scene whose default style has the object-menu templates, an overlay
// canvas and the sprites the behaviours name; helpers for parts and for a camera controller whose
// selections are recorded with their times.
#include <filesystem>
#include <string>
#include <vector>

#include "camera/core/MCam.h"
#include "engine/codec/Bitmap.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class BehaviourTest : public eng::test::EngineTest {
protected:
    // The name is copied when the selection happens, so a record stays readable after its target
    // has been destroyed.
    struct Selection {
        std::string name;  // "" for none
        float time = 0;
    };

    BehaviourTest() {
        std::filesystem::create_directories(resources());
        Style("OverlayCanvas", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}]})");
        // The "Icon" ref names the child and "." names the button object itself, so the two Image
        // fields get different components. The child must keep its Image, because the view mode
        // test reads the sprite and colour through `icon`.
        Style("MOMenuButton", R"({"name": "MOMenuButton", "transform": {"type": "RectTransform"},
            "components": [{"type": "Button"},
                           {"type": "MOMenuButton", "icon": {"ref": "Icon", "component": "Image"},
                            "backgroud": {"ref": ".", "component": "Image"}},
                           {"type": "Image"}],
            "children": [{"name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]})");
        // Tests look up "MenuIconImg" and "ButtonsHolder" by these names, so renaming a child here
        // breaks them.
        Style("HorizontaMOMenu", R"({"name": "HorizontaMOMenu", "transform": {"type": "RectTransform"},
            "components": [{"type": "MOMenuHorizontal"}, {"type": "Toggle"}],
            "children": [{"name": "MenuIconImg", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
                         {"name": "ButtonsHolder", "transform": {"type": "RectTransform"}}]})");
        // "ObjectName" must carry a Text, since the display name tests read the shown name from it
        // without a null check.
        Style("VerticalMOMenuHolder", R"({"name": "VerticalMOMenuHolder", "transform": {"type": "RectTransform"},
            "components": [{"type": "Toggle"}],
            "children": [{"name": "ObjectName", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
                         {"name": "MenuIcon", "transform": {"type": "RectTransform"}},
                         {"name": "MenusHolder", "transform": {"type": "RectTransform"}}]})");
        // "ShowView1" and "ShowView2" serve the two modes of the view mode tests, numbered from 1
        // while the modes count from 0.
        for (const char* sprite : {"Cutted", "ObjectCutted", "IconObject", "ChangeView", "ShowView1", "ShowView2"})
            Sprite(sprite);
        // The root is set once the templates and sprites are on disk, as Style and Sprite do not
        // set it themselves.
        eng::Resources::SetRoot(resources());
        model = eng::SceneObject::Create("Model");
    }

    std::filesystem::path resources() const { return data.path() / "resources"; }
    // Takes a path with its extension, relative to the root. It sets the root again after writing,
    // because derived constructors and tests call it when the base constructor has already set it.
    void Resource(const std::string& file, const std::string& text) {
        eng::Files::WriteText(resources() / file, text);
        eng::Resources::SetRoot(resources());
    }
    void Style(const std::string& name, const std::string& json) {
        eng::Files::WriteText(resources() / ("Style-Default/" + name + ".tpl.json"), json);
    }
    void Sprite(const std::string& name) {
        eng::Files::WriteBytes(resources() / ("Style-Default/" + name + ".png"), eng::EncodePng(eng::Bitmap(2, 2)));
    }

    // A null parent means whatever `model` points at now, so a test that replaces the model must
    // do so before adding parts.
    eng::SceneObject* Child(const std::string& name, eng::SceneObject* parent = nullptr, bool active = true) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent ? parent : model);
        o->SetActive(active);
        return o;
    }

    // A camera controller; every selection it makes is recorded in `selections`.
    MCam* Camera() {
        // Each call makes another controller and overwrites `cam`, which the listener reads when
        // it fires. Destroy the earlier camera before calling this again, or its selections would
        // be recorded with the newer camera's target.
        eng::SceneObject* o = eng::SceneObject::Create("Main Camera");
        cam = o->AddComponent<MCam>();
        cam->delayRestore = false;
        cam->onSelect.AddListener(cam, [this] {
            eng::SceneObject* target = cam->GetSelectedTargetObject();
            selections.push_back({target ? target->name : "", eng::Time::time()});
        });
        return cam;
    }
    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> names;
        for (const Selection& s : selections) names.push_back(s.name);
        return names;
    }

    eng::SceneObject* model = nullptr;
    MCam* cam = nullptr;
    std::vector<Selection> selections;
};

}  // namespace tomo::test
