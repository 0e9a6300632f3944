#pragma once
// A scene with an overlay canvas, the sample book's information templates and a translation
// file "MOObjectInfo" written by each test.
#include <string>

#include "engine/io/Files.h"
#include "engine/ui/layout/Canvas.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

class InfoTest : public ShellTest {
protected:
    InfoTest() {
        Style("OverlayCanvas", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        Style("EventSystem", R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})");
        for (const char* name : {"MOInfoPanel", "MOInfoButton", "MOInfoImage", "MOInfoSlider", "MOInfoCheckbox",
                                 "MOInfoText", "Blank"})
            FromBook("Style-Default/" + std::string(name) + ".tpl.json");
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }
    void FromBook(const std::string& file) {
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    // The translation file with one panel's title and lines (an empty text leaves the message out).
    void Texts(const std::string& objectID, const std::string& title, const std::string& info) {
        texts += Message(objectID + "_TITLE", title) + Message(objectID + "_INFO", info);
        Resource("Translation/MOObjectInfo.xml", "<messages>" + texts + "</messages>");
    }

private:
    static std::string Message(const std::string& id, const std::string& text) {
        return text.empty() ? std::string() : "<message id=\"" + id + "\"><language>" + text + "</language></message>";
    }
    std::string texts;
};

}  // namespace tomo::test
