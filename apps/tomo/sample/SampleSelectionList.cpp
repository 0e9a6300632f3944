// The sample book's developer scene: a selection list of the first field of each line of a
// text table, drawn on the developer overlay; it logs each new selection and each double click.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/Overlay.h"
#include "engine/ui/layout/OverlayLayout.h"
#include "shell/devtools/ContentFromText.h"
#include "shell/devtools/GUILayoutx.h"

namespace tomo::app {

class SampleSelectionList : public eng::Behaviour, public eng::IOverlayDrawer {
    TOMO_COMPONENT(SampleSelectionList)

    std::string table = "planets";
    eng::Rect area{10, 130, 160, 170};
    int selected = -1;

    void OnOverlay() override {
        eng::ui::OverlayLayout::BeginArea(area);
        int now = GUILayoutx::SelectionList(selected, names_, [this](int i) {
            eng::Log::Info("list: double click " + std::to_string(i) + " " + names_[static_cast<size_t>(i)]);
        });
        eng::ui::OverlayLayout::EndArea();
        if (now == selected) return;
        selected = now;
        eng::Log::Info("list: selected " + std::to_string(now) + " " + names_[static_cast<size_t>(now)]);
    }

protected:
    void Start() override {
        ContentFromText reader;
        reader.SetFile(table);
        for (int i = 0; i < reader.GetLineCount(); ++i)
            if (std::string name = reader.GetField(i, 0); !name.empty()) names_.push_back(name);
    }

private:
    std::vector<std::string> names_;
};

TOMO_REGISTER(SampleSelectionList, eng::Behaviour, fields(table, selected))

}  // namespace tomo::app
