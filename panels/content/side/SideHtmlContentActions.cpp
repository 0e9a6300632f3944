// The step content manager's link actions and font size steps.
#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/text/Strings.h"
#include "engine/ui/layout/RectTransform.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "lessons/UniqueLessonManager.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/content/media/ImageViewer.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "services/AnalyticsManager.h"
#include "shell/scenes/QorResources.h"

namespace tomo {
namespace {

// The click is reported to analytics after the selection call, whatever that call made of the id.
void SelectStep(const std::string& id) {
    TrackManager::SelectStepById(id, false);
    AnalyticsManager::OnSelectStep(id, StepSelectType::DirectClick);
}

// Serves both lesson and part links: the breadcrumbs scroll to the id, and no step is selected
// here.
void ScrollBreadcrumbs(const std::string& elementId) { BreadcrumbsMenu::ScrollMenuToElement(elementId); }

void OpenImage(const std::string& path, const std::string& action) {
    // The load only tests that the path leads to a texture; the viewer gets the path. When it
    // fails, the viewer is left alone.
    if (QorResources::Load<eng::Texture2D>(path)) {
        ImageViewer::SetSprite(path);
        return;
    }
    eng::Log::Error("Requested to see image in fullscreen, but could not find path on action " + action);
}

void EnterSetups(const std::string& id) { StepSetupManager::ExecuteSSEnterOutsideCycle(id); }

// Pairs a marker with its handler, which gets the action without the marker as argument and the
// full action for messages.
struct ActionKind {
    std::string_view marker;
    std::function<void(const std::string& argument, const std::string& action)> run;
};

// In test order: the first marker the action contains decides.
const ActionKind kActions[] = {
    {"selectStep:", [](const std::string& arg, const std::string&) { SelectStep(arg); }},
    {"selectPart:", [](const std::string& arg, const std::string&) { ScrollBreadcrumbs(arg); }},
    {"selectLesson:", [](const std::string& arg, const std::string&) { ScrollBreadcrumbs(arg); }},
    {"ImageViewer:", [](const std::string& arg, const std::string& action) { OpenImage(arg, action); }},
    {"SS:", [](const std::string& arg, const std::string&) { EnterSetups(arg); }},
};

}  // namespace

void SideHtmlContentManager::ExecuteUniqueAction(const std::string& action) {
    eng::Log::Info("Executing unique action: " + action);
    // The marker may stand anywhere in the action: "selectStep:cube" runs SelectStep with "cube".
    // "selectStep:SS:1" contains two markers, but the earlier entry wins, so the argument is
    // "SS:1".
    for (const ActionKind& kind : kActions) {
        if (action.find(kind.marker) == std::string::npos) continue;
        kind.run(eng::strings::ReplaceAll(action, kind.marker, ""), action);
        return;
    }
    // An action without a known marker goes on unchanged, or ends here when there is no instance.
    if (UniqueLessonManager* hook = UniqueLessonManager::Instance()) hook->ExecuteUniqueAction(action);
}

// ---- Font size.

eng::RectTransform* SideHtmlContentManager::GetFontSizeReference() const {
    if (!ContentMenu::HasInstance()) return nullptr;
    auto refs = ContentMenu::GetFontSizeReferences();
    // An empty list must leave here, because the clamp below needs an upper bound of at least 0.
    if (refs.empty()) return nullptr;
    // A stored index beyond the panel's references uses the nearest one.
    int i = std::clamp(fontSizeIndex, 0, static_cast<int>(refs.size()) - 1);
    return refs[static_cast<size_t>(i)];
}

// A stored index beyond the references is brought back first, so one click always shows.
void SideHtmlContentManager::IncreaseFontSize() {
    // The max keeps the clamp's bounds in order when there are no references. At the last
    // reference the index stays, and is applied and saved again.
    const int count = static_cast<int>(ContentMenu::GetFontSizeReferences().size());
    fontSizeIndex = std::clamp(fontSizeIndex, 0, std::max(count - 1, 0));
    if (fontSizeIndex < count - 1) ++fontSizeIndex;
    ApplyFontSize();
}

void SideHtmlContentManager::DecreaseFontSize() {
    const int count = static_cast<int>(ContentMenu::GetFontSizeReferences().size());
    // With three references a stored 7 becomes 2, then 1; without the clamp it would drop to 6 and
    // still show the last reference.
    fontSizeIndex = std::clamp(fontSizeIndex, 0, std::max(count - 1, 0));
    if (fontSizeIndex > 0) --fontSizeIndex;
    ApplyFontSize();
}

void SideHtmlContentManager::ApplyFontSize() {
    eng::RectTransform* ref = GetFontSizeReference();
    // Reaches rows already on the panel, inactive ones included; SetStepContent passes the same
    // reference to the rows it builds later.
    if (eng::RectTransform* holder = ContentMenu::GetContentHolder())
        for (auto* copy : holder->GetComponentsInChildren<CopyFontSize>(true)) copy->referenceHeight = ref;
    if (eng::RectTransform* notes = ContentMenu::GetNotesHolder())
        for (auto* copy : notes->GetComponentsInChildren<CopyFontSize>(true))
            if (copy->gameObject()->name != "BtnText") copy->referenceHeight = ref;
    eng::Prefs::SetInt(fontSizePref, fontSizeIndex);
    eng::Prefs::Save();
    eng::Log::Info("Font pref set to " + std::to_string(fontSizeIndex));
}

}  // namespace tomo
