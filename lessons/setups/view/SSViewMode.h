#pragma once
// Step set-up offering view modes of a step in a bottom toggle menu: each mode enters set-up
// holders of its own and may select an object on the camera. The menu is made once, with the
// holder; entering the step shows it and enters the starting mode, leaving hides it and exits
// the holders of the mode shown last, which stays remembered (the next mode shown exits them
// again before entering its own).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/ViewMode.h"
#include "panels/menus/ContextMenuManager.h"

namespace tomo {

class SSViewMode : public StepSetupObj {
    TOMO_COMPONENT(SSViewMode)

    static constexpr const char* defaultMenuID = "Default";

    int startingMode = 0;
    std::vector<ViewMode> views;
    std::string commonDictionary;
    std::string menuID = defaultMenuID;
    bool hideBottonMenu = false;

    void EnterStep() override;
    void ExitStep() override;
    void InterruptStep() override { ExitStep(); }
    void RefreshStep() override {}

    // The menu's id: `menuID`, or the holder's name when that is empty or "Default".
    std::string MenuName() const;
    // The menu's click listener.
    void MenuItemClicked(const std::string& btnId);
    void ShowMode(const ViewMode& mode);
    void ShowMode(int index);
    // Every mode labelled `menuName`, in list order.
    void ShowMode(const std::string& menuName);
    // Marks, entering nothing, the button of the first mode whose `ToSelect` is `item`; an object
    // no mode selects changes nothing.
    void SetItem(eng::SceneObject* item);
    // Exits the holders of the mode shown last.
    void ResetLast();
    // Authoring: every mode takes `commonDictionary` as its translation file.
    void SetDictios();
    // Gives the modes their ids and makes the menu; only the first call does anything.
    void CreateMenu();

    const std::optional<ViewMode>& lastShown() const { return lastView; }
    const std::vector<ToggleMenuButtonSpec>& buttons() const { return specs; }
    std::string DebugState() const override;

protected:
    // Made when the holder is read, active or not: the step set-up manager enters holders that
    // never woke.
    void OnLoaded() override { CreateMenu(); }

private:
    void Run(const ViewMode& mode, void (StepSetupObj::*op)());
    void Select(eng::SceneObject* item);

    std::optional<ViewMode> lastView;
    std::map<std::string, size_t> viewRefs;  // button id -> index into views
    std::vector<ToggleMenuButtonSpec> specs;
    bool menuMade_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace tomo
