#pragma once
// Dialogs over the interface: alerts, messages, OK/cancel questions and custom dialogs, each a
// template of the dialog style folder instantiated under the overlay canvas.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/layout/Canvas.h"

namespace tomo {

class UIMessager : public eng::Behaviour {
    TOMO_COMPONENT(UIMessager)
    using Action = std::function<void()>;

    // The style folder of new instances, "Style-Default" at start; kept for the run.
    static std::string& defaultStyle();
    static inline const std::string templateAlert = "UIMessageAlert";
    static inline const std::string templateAlertB = "UIMessageAlertBlock";
    static inline const std::string templateOk = "UIMessageOk";
    static inline const std::string templateOkB = "UIMessageOkBlock";
    static inline const std::string templateOkCancel = "UIMessageOkCancel";
    static inline const std::string templateOkCancelB = "UIMessageOkCancelBlock";
    // The last overridable alert shown, and whether the next dialog becomes it; kept for the run.
    static eng::Ref<eng::SceneObject>& currentAlertGO();
    static bool& shouldRegisterAlert();

    std::string currentStyle;
    eng::Ref<eng::Canvas> targetCanvas;

    // The scene's instance on an object "UIMessageManager", made on first use.
    static UIMessager& Instance();

    // Each returns the dialog shown, or null when nothing could be shown.
    static eng::SceneObject* ShowAlert(const std::string& text, bool block);
    static eng::SceneObject* ShowAlert(const std::string& text, Action action, bool block);
    static eng::SceneObject* ShowAlert(const std::string& text, bool block, bool overridable);
    static eng::SceneObject* ShowAlert(const std::string& text, Action action, bool block, bool overridable);
    static eng::SceneObject* ShowMessage(const std::string& text, bool block);
    static eng::SceneObject* ShowMessage(const std::string& text, const std::string& ok, bool block);
    static eng::SceneObject* ShowMessage(const std::string& text, const std::string& ok, Action action, bool block);
    static eng::SceneObject* ShowOkCancel(const std::string& title, const std::string& text, const std::string& okText,
                                          const std::string& cancelText, Action okAction, Action cancelAction,
                                          bool block);
    static eng::SceneObject* ShowCustomMessage(const std::vector<std::string>& texts, std::vector<Action> actions,
                                               const std::string& templateName);
    static eng::SceneObject* ShowCustomMessage(const std::vector<std::string>& texts, std::vector<Action> actions,
                                               const std::string& templateName, const std::string& style);

    static void SetStyle(const std::string& style);
    static void SetDefaultStyle(const std::string& style);
};

}  // namespace tomo
