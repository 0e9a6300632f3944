/*
 * Offers several views as a toggle menu and makes one of them current at a time. CreateMenu gives
 * each view an id and maps it to an index, so it has to run before ids are used to mark or click a
 * button. A click goes through that map to ShowMode, which leaves the last view, enters the new
 * view's holders and queues the camera selection. lastView is a copy, so the view can still be
 * left after `views` has changed.
 */
#include "lessons/setups/view/SSViewMode.h"

#include <locale>
#include <sstream>

#include "camera/core/MCam.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SSViewMode, StepSetupObj, fields(startingMode, views, commonDictionary, menuID, hideBottonMenu),
              methods(EnterStep, ExitStep, MenuItemClicked, ResetLast, SetDictios))

std::string SSViewMode::MenuName() const {
    // Set-ups left at the default id use their object's name, so they do not all share one menu.
    return menuID.empty() || menuID == defaultMenuID ? gameObject()->name : menuID;
}

void SSViewMode::CreateMenu() {
    if (menuMade_) return;
    menuMade_ = true;
    specs.clear();
    viewRefs.clear();
    for (size_t i = 0; i < views.size(); ++i) {
        ViewMode& mode = views[i];
        if (mode.dictionaryFileName.empty()) mode.dictionaryFileName = commonDictionary;
        mode.id = "vm" + std::to_string(i);
        // Three views get vm0, vm1 and vm2; EnterStep builds the same text from startingMode to
        // name the button to preselect.
        viewRefs[mode.id] = i;
        specs.emplace_back(mode.id, mode.usingName());
    }
    ContextMenuManager::CreateToggleGroup(MenuName(), specs, [this](const std::string& id) { MenuItemClicked(id); }, this);
}

void SSViewMode::EnterStep() {
    if (!hideBottonMenu) ContextMenuManager::ShowToggleGroup(MenuName(), "vm" + std::to_string(startingMode));
    // With three views, a startingMode of -1 or 3 enters no view, although the menu is still
    // requested.
    if (startingMode >= 0 && startingMode < static_cast<int>(views.size())) ShowMode(startingMode);
}

void SSViewMode::ExitStep() {
    ContextMenuManager::HideMenu(MenuName());
    ResetLast();
}

void SSViewMode::ResetLast() {
    // lastView is kept after the exit, so the next ShowMode runs ExitStep on the same holders
    // again; their set-ups have to tolerate a repeated leaving.
    if (!lastView) return;
    const ViewMode last = *lastView;  // a holder's exit may show another mode
    Run(last, &StepSetupObj::ExitStep);
}

void SSViewMode::ShowMode(const ViewMode& shown) {
    const ViewMode mode = shown;  // `shown` may be an element of `views` or `lastView`
    // Leaving comes before entering, so set-ups that save a value on entry save the restored one
    // and not what the old view had put there.
    ResetLast();
    ContextMenuManager::ResetToggleGroup(MenuName(), mode.id);
    Run(mode, &StepSetupObj::EnterStep);
    lastView = mode;
    if (eng::SceneObject* item = mode.ToSelect.get()) Select(item);
}

void SSViewMode::ShowMode(int index) {
    if (index >= 0 && index < static_cast<int>(views.size())) ShowMode(views[index]);
}

void SSViewMode::ShowMode(const std::string& menuName) {
    // Iterates over a copy, because entering a view runs set-ups that may change `views`. Views
    // sharing the name are shown in turn, and the last match stays current.
    const std::vector<ViewMode> modes = views;
    for (const ViewMode& mode : modes)
        if (mode.menuName == menuName) ShowMode(mode);
}

void SSViewMode::MenuItemClicked(const std::string& btnId) {
    auto it = viewRefs.find(btnId);
    // The index is checked too, since `views` may have shrunk after the map was built.
    if (it == viewRefs.end() || it->second >= views.size()) {
        eng::Log::Warning("Key not found on ViewMode " + btnId + " [" + MenuName() + "]");
        return;
    }
    ShowMode(views[it->second]);
}

void SSViewMode::SetItem(eng::SceneObject* item) {
    if (!item) return;
    for (const ViewMode& mode : views)
        if (mode.ToSelect.get() == item) {
            // Only the button is marked; no view is entered or left.
            ContextMenuManager::ResetToggleGroup(MenuName(), mode.id);
            return;
        }
}

void SSViewMode::SetDictios() {
    for (ViewMode& mode : views) mode.dictionaryFileName = commonDictionary;
}

void SSViewMode::Run(const ViewMode& mode, void (StepSetupObj::*op)()) {
    for (const auto& ref : mode.otherActives) {
        eng::SceneObject* holder = ref.get();
        if (!holder) {
            eng::Log::Warning("NULL GO " + gameObject()->name);
            continue;
        }
        // Refs are gathered before the first call, because one set-up's step may remove another;
        // those gone by their turn are skipped.
        std::vector<eng::Ref<StepSetupObj>> setups;
        for (StepSetupObj* s : holder->GetComponents<StepSetupObj>()) setups.emplace_back(s);
        for (const auto& s : setups)
            if (StepSetupObj* live = s.get()) (live->*op)();
    }
}

void SSViewMode::Select(eng::SceneObject* item) {
    MCam* cam = MCam::GetInstance();
    if (!cam) {
        if (!warnedNoCamera_) eng::Log::Warning("SSViewMode on " + gameObject()->name + ": no camera to select " + item->name);
        warnedNoCamera_ = true;
        return;
    }
    eng::Ref<MCam> camRef(cam);
    eng::Ref<eng::SceneObject> itemRef(item);
    // The selection may run later, so it captures refs and checks both instead of holding raw
    // pointers.
    cam->QueueSelection([camRef, itemRef] {
        if (camRef && itemRef) camRef->Select(itemRef.get());
    });
}

std::string SSViewMode::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << "menu=" << MenuName() << " modes=" << views.size() << " last=" << (lastView ? lastView->id : "-");
    return s.str();
}

}  // namespace tomo
