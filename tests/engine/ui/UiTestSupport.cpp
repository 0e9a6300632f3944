/*
 * Builds a user interface from JSON for a test and answers where its parts lie on an 800 by 600
 * screen. Load comes first: it instantiates the tree, fails the test on log entries other than
 * Info, and updates the canvases so that the rectangle queries read a finished layout.
 */
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {

UiTest::UiTest() {
    ui::SetScreenSize({800, 600}, 96);
    events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

SceneObject* UiTest::Load(const std::string& json) {
    Template t{"test.tpl.json", Json::parse(json)};
    SceneObject* o = Instantiate(t);
    for (auto& e : log.entries())
        if (e.level != LogLevel::Info) ADD_FAILURE() << e.text;
    Canvas::ForceUpdateCanvases();
    return o;
}

RectTransform* UiTest::Rt(SceneObject* root, const std::string& path) {
    SceneObject* o = path.empty() ? root : root->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? dynamic_cast<RectTransform*>(o->transform()) : nullptr;
}

Rect UiTest::WorldRect(SceneObject* root, const std::string& path) {
    auto c = Rt(root, path)->GetWorldCorners();
    // Corners 0 and 2 serve as minimum and maximum, which holds for an unrotated rectangle.
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

std::string CanvasJson(const std::string& name, int sortingOrder, const std::string& children,
                       const std::string& extraComponents) {
    // extraComponents lands right after the ray caster, so it has to begin with a comma.
    return R"({"name": ")" + name + R"(", "transform": {"type": "RectTransform"}, "components": [
        {"type": "Canvas", "sortingOrder": )" + std::to_string(sortingOrder) + R"(},
        {"type": "GraphicRaycaster"})" + extraComponents + R"(], "children": )" + children + "}";
}

}  // namespace eng::test
