#pragma once
// A fresh engine with an 800 x 600 screen, an event system, and templates from JSON text.
#include <string>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/support/TestSupport.h"

namespace eng::test {

class UiTest : public EngineTest {
protected:
    UiTest();
    // Instantiates a template written as JSON and lays the interface out.
    SceneObject* Load(const std::string& json);
    RectTransform* Rt(SceneObject* root, const std::string& path);
    // World-space rectangle from the corners.
    Rect WorldRect(SceneObject* root, const std::string& path);
    EventSystem* events = nullptr;
};

// A full-screen overlay canvas with a ray caster, holding `children` (a JSON array).
std::string CanvasJson(const std::string& name, int sortingOrder, const std::string& children,
                       const std::string& extraComponents = "");

}  // namespace eng::test
