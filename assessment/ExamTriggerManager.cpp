/*
 * Offers a game-show exam on the lesson steps that have one. Hooks registered at program start
 * create the manager, which reads the scene's triggers and adds a hidden button to the top bar.
 * Each step selection then looks up the step's bank, stores it in currentExamID and shows or hides
 * the button. The button opens a confirmation pop-up, and confirming builds the game canvas and
 * hands it the stored bank. Since the pop-up keeps no bank of its own, the game uses whatever
 * currentExamID holds at the moment of confirming.
 */
#include "assessment/ExamTriggerManager.h"

#include "assessment/game/ExamGameShowHandler.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "lessons/StepSelectionHooks.h"
#include "panels/bars/TopMenu.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/scenes/QorResources.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(ExamTriggerManager, eng::Behaviour, fields(btnExam, currentExamID, popUp, game),
              methods(ShowExamPopUp, StartExam, HidePopup))

namespace {

// A null object or one without a Button is passed over silently, so this can be called on objects
// picked by name alone.
void Bind(eng::SceneObject* o, ExamTriggerManager* owner, void (ExamTriggerManager::*action)()) {
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    if (b) b->onClick.AddListener(owner, [owner, action] { (owner->*action)(); });
}

// A missing template and a missing parent both end in the logged error and null. Callers can
// therefore pass on a parent they have not checked, but must test the result.
eng::SceneObject* Make(const char* templateName, const char* name, eng::SceneObject* parent) {
    auto tmpl = StyleManager::GetTemplate(templateName);
    if (!tmpl || !parent) {
        eng::Log::Error(std::string("The style has no \"") + templateName + "\" template");
        return nullptr;
    }
    eng::SceneObject* o = eng::Instantiate(*tmpl, parent, false);
    if (o) o->name = name;
    return o;
}

// The exams' trigger starts with the full landscape interface and follows every step selection.
const bool kHooked = [] {
    // The lambda runs while the program's static objects are set up; kHooked exists only to make
    // that happen.
    interface_hooks::RegisterLandscapeStartUp(&ExamTriggerManager::StartUp);
    step_selection_hooks::Register(&ExamTriggerManager::StepWasSelected);
    return true;
}();

}  // namespace

ExamTriggerManager* ExamTriggerManager::instance() { return eng::FindOrCreate<ExamTriggerManager>({}); }

// Looks for a live manager first, so a repeated call does not build a second one. Initialize runs
// only on the creation path, which is why the trigger file is read once per manager. The result is
// null when the manager's object cannot be made.
ExamTriggerManager* ExamTriggerManager::Instance() {
    if (auto* live = instance()) return live;
    LessonInterface* init = interface_hooks::Instance();
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName, init ? init->InterfaceObject() : nullptr);
    if (!o) return nullptr;
    auto* m = o->AddComponent<ExamTriggerManager>();
    eng::RememberInstance(m);
    m->Initialize();
    return m;
}

void ExamTriggerManager::StartUp() { Instance(); }

// The file name is the prefix followed directly by the scene name: scene "Lab" reads
// "Translation/ExamTriggersLab". Without that file the map stays empty and no step shows the
// button. Without a holder in the top bar the triggers are still loaded, but btnExam stays null.
void ExamTriggerManager::Initialize() {
    const std::string file = triggerFilePrefix + QorSceneManager::loadedLevelName();
    if (auto xml = QorResources::LoadText(file)) examIDByStep = ReadExamTriggers(*xml, file);
    eng::RectTransform* holder = TopMenu::GetSpecialButtonsHolder();
    eng::SceneObject* button = Make(buttonTemplate, buttonName, holder ? holder->gameObject() : nullptr);
    if (!button) return;
    Bind(button, this, &ExamTriggerManager::ShowExamPopUp);
    button->SetActive(false);
    btnExam = button;
}

// With a single trigger from step s2 to bank "optics", selecting s2 stores "optics" and shows the
// button; selecting s3 then stores "" and hides it. Clearing the bank matters because StartExam
// reads it later.
void ExamTriggerManager::StepWasSelected(const std::string& stepId) {
    ExamTriggerManager* m = Instance();
    if (!m) return;
    auto it = m->examIDByStep.find(stepId);
    m->currentExamID = it != m->examIDByStep.end() ? it->second : "";
    if (auto* b = m->btnExam.get()) b->SetActive(!m->currentExamID.empty());
}

bool ExamTriggerManager::ButtonShown() const { return btnExam && btnExam->activeSelf(); }

// The pop-up is built and its buttons bound on first use, then kept and only shown or hidden.
// Binding inside this branch keeps a second opening from adding the listeners again.
void ExamTriggerManager::ShowExamPopUp() {
    if (!popUp) {
        eng::SceneObject* p = Make(popUpTemplate, popUpTemplate, CanvasManager::GetOverlayCanvasGO());
        if (!p) return;
        popUp = p;
        p->Walk([this](eng::SceneObject* o) {
            // Make gave the pop-up's root the template's name, so a Button on an object of that
            // name dismisses the pop-up just as CancelBtn does.
            if (o->name == "CancelBtn" || o->name == popUpTemplate) Bind(o, this, &ExamTriggerManager::HidePopup);
            if (o->name == "OkBtn") Bind(o, this, &ExamTriggerManager::StartExam);
            return true;
        });
    }
    popUp->SetActive(true);
}

void ExamTriggerManager::HidePopup() {
    if (auto* p = popUp.get()) p->SetActive(false);
}

// The bank and the question count are set before the canvas is activated here, so the handler has
// them by then. If the copy has no handler it is destroyed, and `game` keeps its earlier value.
void ExamTriggerManager::StartExam() {
    HidePopup();
    eng::SceneObject* canvas = Make(gameTemplate, gameName, CanvasManager::GetOverlayCanvasGO());
    auto* handler = canvas ? canvas->GetComponentInChildren<ExamGameShowHandler>(true) : nullptr;
    if (!handler) {
        eng::Log::Error("The game template has no ExamGameShowHandler");
        if (canvas) eng::Destroy(canvas);
        return;
    }
    handler->examName = currentExamID;
    handler->sizeInQuestions = gameSizeInQuestions;
    canvas->SetActive(true);
    game = handler;
}

// With no bank selected, a hidden button and two triggers this gives "exam=- button=hidden
// triggers=2".
std::string ExamTriggerManager::DebugState() const {
    return "exam=" + (currentExamID.empty() ? std::string("-") : currentExamID) +
           " button=" + (ButtonShown() ? "shown" : "hidden") + " triggers=" + std::to_string(examIDByStep.size());
}

}  // namespace tomo
