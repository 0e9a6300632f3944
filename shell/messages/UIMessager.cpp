/*
 * Shows dialogs by instantiating a template from a style folder, placing it under the overlay
 * canvas and filling it through its UIMHolder. The alert, message and question calls only choose a
 * template and arrange texts and actions; they all end in ShowCustomMessage. The default style,
 * the current overridable alert and the flag that registers the next dialog belong to the engine,
 * while the current style and the canvas belong to the UIMessager instance. An overridable alert
 * sets the flag, and the dialog shown next clears it.
 */
#include "shell/messages/UIMessager.h"

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "shell/interface/CanvasManager.h"
#include "shell/messages/UIMHolder.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

TOMO_REGISTER(UIMessager, eng::Behaviour, fields(currentStyle))

namespace {

struct MessagerState {
    std::string defaultStyle = "Style-Default";
    eng::Ref<eng::SceneObject> currentAlertGO;
    bool shouldRegisterAlert = false;
};

MessagerState& State() { return eng::Subsystem<MessagerState>(); }

}  // namespace

std::string& UIMessager::defaultStyle() { return State().defaultStyle; }
eng::Ref<eng::SceneObject>& UIMessager::currentAlertGO() { return State().currentAlertGO; }
bool& UIMessager::shouldRegisterAlert() { return State().shouldRegisterAlert; }

UIMessager& UIMessager::Instance() {
    auto [m, origin] = eng::FindOrCreateInstance<UIMessager>({.objectName = "UIMessageManager", .create = true});
    // Only a newly made component is set up here; one found in the scene keeps its own canvas and
    // style.
    if (origin == eng::InstanceOrigin::CreatedObject || origin == eng::InstanceOrigin::AddedComponent) {
        m->targetCanvas = CanvasManager::GetOverlayCanvas();
        m->currentStyle = defaultStyle();
        if (!m->gameObject()->GetComponent<eng::GraphicRaycaster>())
            m->gameObject()->AddComponent<eng::GraphicRaycaster>();
    }
    return *m;
}

// Actions are numbered by button, texts by the holder's text codes. With UIMSimple, the holder
// must have scanned its hierarchy before the calls below, since codes beyond its lists are ignored
// without a message.
eng::SceneObject* UIMessager::ShowCustomMessage(const std::vector<std::string>& texts, std::vector<Action> actions,
                                                const std::string& templateName, const std::string& style) {
    UIMessager& self = Instance();
    auto t = QorResources::LoadTemplate(style + "/" + templateName);
    if (!t) {
        eng::Log::Error("Dialog template " + style + "/" + templateName + " not found");
        // Cleared on failure too, or an unrelated later dialog would be registered as the
        // overridable alert.
        shouldRegisterAlert() = false;
        return nullptr;
    }
    eng::SceneObject* dialog = eng::Instantiate(*t);
    UIMHolder* holder = dialog ? dialog->GetComponent<UIMHolder>() : nullptr;
    if (!holder) {
        eng::Log::Error("The dialog template " + templateName + " of " + style + " has no dialog holder");
        // Nothing is shown: no copy stays behind, and the next dialog is not registered by mistake.
        if (dialog) eng::DestroyImmediate(dialog);
        shouldRegisterAlert() = false;
        return nullptr;
    }
    // Takes the flag before anything else can show a dialog, so one request registers exactly one
    // dialog.
    if (shouldRegisterAlert()) {
        currentAlertGO() = dialog;
        shouldRegisterAlert() = false;
    }
    if (auto* canvas = self.targetCanvas.get()) dialog->SetParent(canvas->gameObject(), false);
    // Buttons before texts: SetButton also writes the caption, here "", and would wipe captions
    // that SetText had already set.
    for (size_t i = 0; i < actions.size(); ++i) holder->SetButton(std::move(actions[i]), "", static_cast<int>(i));
    if (!texts.empty()) {
        dialog->name = "UIM_" + texts[0];
        for (size_t i = 0; i < texts.size(); ++i) holder->SetText(texts[i], static_cast<int>(i));
    } else {
        dialog->name = "UIMessage";
    }
    return dialog;
}

eng::SceneObject* UIMessager::ShowCustomMessage(const std::vector<std::string>& texts, std::vector<Action> actions,
                                                const std::string& templateName) {
    return ShowCustomMessage(texts, std::move(actions), templateName, Instance().currentStyle);
}

// An overridable alert first removes the previous overridable one. Dialogs shown without that
// option are not registered, so they stay open beside it.
eng::SceneObject* UIMessager::ShowAlert(const std::string& text, Action action, bool block, bool overridable) {
    if (overridable) {
        if (auto* old = currentAlertGO().get()) eng::Destroy(old);
        shouldRegisterAlert() = true;
    }
    std::vector<Action> actions;
    // An empty action is left out, so SetButton isn't called for the button; UIMSimple still
    // closes the dialog when it is pressed.
    if (action) actions.push_back(std::move(action));
    return ShowCustomMessage({text}, std::move(actions), block ? templateAlertB : templateAlert);
}

eng::SceneObject* UIMessager::ShowAlert(const std::string& text, bool block) { return ShowAlert(text, nullptr, block, false); }
eng::SceneObject* UIMessager::ShowAlert(const std::string& text, Action action, bool block) {
    return ShowAlert(text, std::move(action), block, false);
}
eng::SceneObject* UIMessager::ShowAlert(const std::string& text, bool block, bool overridable) {
    return ShowAlert(text, nullptr, block, overridable);
}

eng::SceneObject* UIMessager::ShowMessage(const std::string& text, bool block) { return ShowMessage(text, "Ok", block); }

eng::SceneObject* UIMessager::ShowMessage(const std::string& text, const std::string& ok, bool block) {
    // With a UIMSimple template that has one text, ok gets code 1, which is the caption of the
    // first button.
    return ShowCustomMessage({text, ok}, {}, block ? templateOkB : templateOk);
}

eng::SceneObject* UIMessager::ShowMessage(const std::string& text, const std::string& ok, Action action, bool block) {
    std::vector<Action> actions;
    if (action) actions.push_back(std::move(action));
    return ShowCustomMessage({text, ok}, std::move(actions), block ? templateOkB : templateOk);
}

eng::SceneObject* UIMessager::ShowOkCancel(const std::string& title, const std::string& text, const std::string& okText,
                                           const std::string& cancelText, Action okAction, Action cancelAction,
                                           bool block) {
    // Both actions go in even when empty, because the position is the button number: leaving out
    // an empty okAction would move cancelAction to button 0.
    std::vector<Action> actions;
    actions.push_back(std::move(okAction));
    actions.push_back(std::move(cancelAction));
    return ShowCustomMessage({title, text, okText, cancelText}, std::move(actions),
                             block ? templateOkCancelB : templateOkCancel);
}

// Changes only the present instance; one made later starts from the default style again.
void UIMessager::SetStyle(const std::string& style) { Instance().currentStyle = style; }

void UIMessager::SetDefaultStyle(const std::string& style) {
    defaultStyle() = style;
    // The instance may already exist with another style, so the new default alone wouldn't reach
    // it.
    Instance().currentStyle = style;
}

}  // namespace tomo
