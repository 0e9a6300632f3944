#pragma once
// A lesson scene "Lab" with the sample book's side panel and content row templates, an overlay
// canvas of one unit per pixel, a step content manager on "HtmlManager" and the track T
// (lesson L, part P, steps a b c in Lab, o in Other).
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

class PanelTest : public StepFlowTest {
protected:
    PanelTest() {
        Style("OverlayCanvas", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        Style("EventSystem", R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})");
        for (const char* name : {"ContentMenu", "ContentText", "ContentTextWithAction", "ContentTitle", "ContentIndexHeader",
                                 "ContentSDName", "ContentIndexLesson", "ContentIndexPart", "ContentIndexStep",
                                 "PageBreak", "ContentImage", "ContentTable", "ContentTableCell"})
            FromBook("Style-Default/" + std::string(name) + ".tpl.json");
        FromBook("Style-DefaultVertical/ContentMenu.tpl.json");
        FromBook("Translation/ContentMenu.xml");
        UseTrack();
        manager = eng::SceneObject::Create(SideHtmlContentManager::objectName)->AddComponent<SideHtmlContentManager>();
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }
    void FromBook(const std::string& file) {
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    // The texts of the content holder's rows, in order.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (eng::SceneObject* row : ContentMenu::GetContentHolder()->gameObject()->children()) {
            auto* text = row->GetComponentInChildren<eng::Text>(true);
            texts.push_back(text ? text->text : "<" + row->name + ">");
        }
        return texts;
    }
    eng::SceneObject* Part(const std::string& name) {
        return ContentMenu::instance().contentMenuGO->FindDescendant(name, true, false);
    }
    std::string Current() { return TrackManager::GetCurrentTrack()->CurrentStepIDIncludingInit(); }
    ContentMenu& Panel() {
        ContentMenu& m = ContentMenu::instance();
        m.panelLocked = false;
        return m;
    }

    SideHtmlContentManager* manager = nullptr;
};

}  // namespace tomo::test
