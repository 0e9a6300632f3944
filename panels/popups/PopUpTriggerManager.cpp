/*
 * Links the lesson's current step to the pop-ups it offers. StepWasSelected looks the step up in
 * the map read by Initialize, records which triggers apply, rebinds and shows or hides the tip and
 * pedagogical buttons, and passes know-more text straight to ContentMenu. A click goes through
 * TipClicked or PedagogicalClicked to InitializePopUp, which fetches the translated message,
 * splits it and loads it into a fresh window. These steps share the fields of one manager, made on
 * first use by Instance(); popUpHandler holds the open window until HidePopUp destroys it.
 */
#include "panels/popups/PopUpTriggerManager.h"

#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/controls/Selectable.h"
#include "objects/menus/MOMenuButton.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/popups/PopUpTextFormat.h"
#include "shell/files/BookWarnings.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/scenes/QorResources.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(PopUpTrigger, void, fields(id, type))
TOMO_REGISTER(PopUpTriggerManager, eng::Behaviour,
              fields(btnTip, btnPedagogical, popUpHandler, currentStep, pedagogicalShown, tipShown, knowMoreAllowed,
                     tipTrigger, pedagogicalTrigger, pedagogicalIcon, openedTrigger),
              methods(PedagogicalClicked, TipClicked))

namespace {

constexpr const char* kTipIcon = "PopUpTip";
// Only the starting icon: StepWasSelected swaps in the one for the trigger's type.
constexpr const char* kPedagogicalIcon = "PopUpPedagogical";

std::string TriggerMessage(const std::string& id) {
    return LanguageManager::GetMessage(PopUpTriggerManager::textFilePrefix + QorSceneManager::loadedLevelName(), id,
                                       "Translation");
}

// The translation file of the triggers' texts, for messages ("Translation/PopUpTriggersTextLab.xml").
std::string TextFileName() {
    const std::string resource =
        std::string("Translation/") + PopUpTriggerManager::textFilePrefix + QorSceneManager::loadedLevelName();
    return eng::Resources::ResolveFile(resource, "text").value_or(resource + " (no such file)");
}

void SetShown(eng::SceneObject* button, bool shown) {
    if (button) button->SetActive(shown);
}

// Replaces the button's click listeners with one calling `action` on the manager.
void Bind(eng::SceneObject* button, PopUpTriggerManager* owner, void (PopUpTriggerManager::*action)()) {
    auto* b = button ? button->GetComponent<eng::Button>() : nullptr;
    if (!b) return;
    // StepWasSelected binds again on each matching step; without the removal one click would run
    // the action once per earlier binding.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(owner, [owner, action] { (owner->*action)(); });
}

}  // namespace

// Callers must expect null: Instance() then builds a manager, while HidePopUp and the Simulate
// calls do nothing.
PopUpTriggerManager* PopUpTriggerManager::instance() { return eng::FindOrCreate<PopUpTriggerManager>({}); }

PopUpTriggerManager* PopUpTriggerManager::Instance() {
    if (auto* live = instance()) return live;
    LessonInterface* init = interface_hooks::Instance();
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName, init ? init->InterfaceObject() : nullptr);
    if (!o) return nullptr;
    auto* m = o->AddComponent<PopUpTriggerManager>();
    eng::RememberInstance(m);
    m->Initialize();
    return m;
}

void PopUpTriggerManager::StartUp() { Instance(); }

// Runs once for a manager made by Instance(), so the map stays that of the level loaded then.
// Without a trigger file it stays empty, and every step hides both buttons.
void PopUpTriggerManager::Initialize() {
    const std::string file = triggerFilePrefix + QorSceneManager::loadedLevelName();
    if (auto xml = QorResources::LoadText(file)) triggersByStep = ReadPopUpTriggers(*xml, bookwarnings::TextFile(file));
    btnTip = MakeButton(tipButtonName, kTipIcon);
    btnPedagogical = MakeButton(pedagogicalButtonName, kPedagogicalIcon);
}

// Returns null without the template, the top menu's holder or a clone; the code using the buttons
// tests for that, so step selection still works without them.
eng::SceneObject* PopUpTriggerManager::MakeButton(const char* name, const char* icon) {
    auto tmpl = StyleManager::GetTemplate(buttonTemplate);
    eng::RectTransform* holder = TopMenu::GetSpecialButtonsHolder();
    if (!tmpl || !holder) return nullptr;
    eng::SceneObject* button = eng::Instantiate(*tmpl, holder->gameObject(), false);
    if (!button) return nullptr;
    button->name = name;
    if (auto* look = button->GetComponent<MOMenuButton>()) look->SetIconSprite(icon);
    return button;
}

void PopUpTriggerManager::StepWasSelected(const std::string& stepId) {
    PopUpTriggerManager* m = Instance();
    if (!m) return;
    m->currentStep = stepId;
    // Cleared before the lookup, so a step without triggers hides both buttons. The ids of earlier
    // steps stay, which is why the click methods test these flags.
    m->pedagogicalShown = m->tipShown = m->knowMoreAllowed = false;
    auto it = m->triggersByStep.find(stepId);
    if (it != m->triggersByStep.end()) {
        // Each button holds one trigger: with the tips "a" and then "b" on a step, b replaces a.
        for (const PopUpTrigger& t : it->second) {
            switch (KindOf(t)) {
                case TriggerKind::Pedagogical:
                    m->pedagogicalShown = true;
                    m->pedagogicalTrigger = t.id;
                    m->pedagogicalIcon = PedagogicalIcon(t.type);
                    if (auto* look = m->btnPedagogical ? m->btnPedagogical->GetComponent<MOMenuButton>() : nullptr)
                        look->SetIconSprite(m->pedagogicalIcon);
                    Bind(m->btnPedagogical.get(), m, &PopUpTriggerManager::PedagogicalClicked);
                    break;
                case TriggerKind::KnowMore:
                    m->knowMoreAllowed = true;
                    if (std::string text = TriggerMessage(t.id); !text.empty())
                        ContentMenu::SetKnowMoreContent(text);
                    else
                        eng::Log::Warning("Know-more text " + t.id + " is missing from " + TextFileName());
                    break;
                case TriggerKind::Tip:
                    m->tipShown = true;
                    m->tipTrigger = t.id;
                    Bind(m->btnTip.get(), m, &PopUpTriggerManager::TipClicked);
                    break;
            }
        }
    }
    SetShown(m->btnTip.get(), m->tipShown);
    SetShown(m->btnPedagogical.get(), m->pedagogicalShown);
    // The tab follows whether the menu holds text, not knowMoreAllowed; with no menu there is
    // nothing to update.
    if (ContentMenu::HasInstance()) ContentMenu::AllowKnowMoreTabToBeVisible(!ContentMenu::KnowMoreContentIsEmpty());
}

void PopUpTriggerManager::PedagogicalClicked() {
    if (pedagogicalShown) ShowTriggerPopUp(pedagogicalTrigger, pedagogicalIcon);
}

void PopUpTriggerManager::TipClicked() {
    if (tipShown) ShowTriggerPopUp(tipTrigger, "");
}

// A button made from the template is clicked as a user would; without one (no template) the
// recorded state stands for it.
void PopUpTriggerManager::Click(eng::SceneObject* button, bool shown, void (PopUpTriggerManager::*fallback)()) {
    PopUpTriggerManager* m = instance();
    if (!m) return;
    if (button) {
        if (button->activeInHierarchy())
            if (auto* b = button->GetComponent<eng::Button>()) b->onClick.Invoke();
        // Reached for a hidden button too, so the recorded state and the fallback count only when
        // there is no button at all.
        return;
    }
    if (shown && m->gameObject()->activeInHierarchy()) (m->*fallback)();
}

void PopUpTriggerManager::SimulateTipClick() {
    if (auto* m = instance()) Click(m->btnTip.get(), m->tipShown, &PopUpTriggerManager::TipClicked);
}

void PopUpTriggerManager::SimulatePedagogicalClick() {
    if (auto* m = instance())
        Click(m->btnPedagogical.get(), m->pedagogicalShown, &PopUpTriggerManager::PedagogicalClicked);
}

void PopUpTriggerManager::ShowTriggerPopUp(const std::string& triggerID, const std::string& iconSprite) {
    Instance()->InitializePopUp(triggerID, iconSprite);
}

void PopUpTriggerManager::HidePopUp() {
    auto* m = instance();
    if (!m || !m->popUpHandler) return;
    eng::Destroy(m->popUpHandler->gameObject());
    // Cleared at once, so that DebugState reports "none" and a second call returns early.
    m->popUpHandler = nullptr;
}

void PopUpTriggerManager::InitializePopUp(const std::string& triggerID, const std::string& iconSprite) {
    // Recorded before the checks, so it names the last trigger asked for even when no window
    // opens.
    openedTrigger = triggerID;
    std::string message = TriggerMessage(triggerID);
    // Exactly 65536 bytes still pass. A refusal returns before HidePopUp, so a window already open
    // stays.
    if (message.size() > kMaxTriggerTextBytes) {
        eng::Log::Error("Pop-up text " + triggerID + " is larger than 64 KB and was not shown");
        return;
    }
    // A text missing from the translation opens the pop-up empty.
    if (message.empty()) eng::Log::Warning("Pop-up text " + triggerID + " is missing from " + TextFileName());
    auto tmpl = StyleManager::GetTemplate(windowTemplate);
    eng::SceneObject* window = tmpl ? eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false) : nullptr;
    auto* handler = window ? window->GetComponentInChildren<PopUpHandler>(true) : nullptr;
    // A window without a handler could be neither filled nor closed from here, so the clone is
    // destroyed and the one open before is kept.
    if (!handler) {
        eng::Log::Error("The style has no pop-up window template with a PopUpHandler");
        if (window) eng::Destroy(window);
        return;
    }
    // One window at a time: the one open before would be left with dead buttons.
    HidePopUp();
    window->name = "PopUpHandler";
    // Set only after HidePopUp, which destroys the window this field points to; the other order
    // would remove the new one.
    popUpHandler = handler;
    handler->RegisterReturn([] { HidePopUp(); });
    TriggerText text = SplitTriggerText(message);
    // Loaded here to see whether a sprite exists; a path that gives none is dropped, and the text
    // opens without a side image.
    if (!text.sideImage.empty() && !QorResources::Load<eng::Sprite>(text.sideImage)) text.sideImage.clear();
    handler->LoadText("", text.body, text.title, iconSprite, text.sideImage);
}

// Step s2 with only the tip t1 and no window gives "step=s2 tip=t1 pedagogical=- knowMore=no
// popup=none"; a trigger p1 of the type "pedagogical" would read "p1(DiveBtn)".
std::string PopUpTriggerManager::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << "step=" << currentStep << " tip=" << (tipShown ? tipTrigger : "-")
      << " pedagogical=" << (pedagogicalShown ? pedagogicalTrigger + "(" + pedagogicalIcon + ")" : "-")
      << " knowMore=" << (knowMoreAllowed ? "yes" : "no") << " popup=" << (popUpHandler ? "open" : "none");
    return s.str();
}

}  // namespace tomo
