/*
 * Builds the lesson's top bar from a style template and answers questions about it. The first call
 * that finds no bar makes a manager object, and Initialize() copies the template under the overlay
 * canvas, then walks the copy once to fill the holder references and bind the buttons by object
 * name. The static getters, Show, Hide and the screen-share queries go through instance(), so each
 * of them can build the bar as a side effect. The shown state lives in both the flag `showing` and
 * an animator bool: SetShowing() writes the two, and readers prefer the animator once it has the
 * parameter.
 */
#include "panels/bars/TopMenu.h"

#include <array>
#include <locale>
#include <sstream>
#include <utility>

#include "camera/viewports/T110Hacker.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/controls/Selectable.h"
#include "lessons/TrackManager.h"
#include "panels/settings/ConfigMenu.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(TopMenu, eng::Behaviour,
              fields(myCanvas, topMenuGO, myTransform, myAnimator, breadcrumbsHolder, bottomAnchor, btnsHolder,
                     rightSideExtraHolder, extraButtonsHolder, showing),
              methods(NextButtonClicked, PrevButtonClicked, HomeButtonClicked))

namespace {

using HolderField = eng::Ref<eng::RectTransform> TopMenu::*;

// The rectangles the bar keeps, by object name.
const std::array<std::pair<const char*, HolderField>, 5> kHolders{{
    {"BreadcrumbsAnchor", &TopMenu::breadcrumbsHolder},
    {"BottomAnchor", &TopMenu::bottomAnchor},
    {"BtnsHolder", &TopMenu::btnsHolder},
    {"RightSideExtraHolder", &TopMenu::rightSideExtraHolder},
    {"ExtraButtonsHolder", &TopMenu::extraButtonsHolder},
}};

// The buttons the bar answers, by object name.
const std::array<std::pair<const char*, void (TopMenu::*)()>, 4> kButtons{{
    {"NextButton", &TopMenu::NextButtonClicked},
    {"PrevButton", &TopMenu::PrevButtonClicked},
    {"TopLogo", &TopMenu::HomeButtonClicked},
    {"CallMenuBtn", &TopMenu::HomeButtonClicked},
}};

eng::RectTransform* Holder(HolderField field) { return (TopMenu::instance().*field).get(); }

// The controller's "Showing" parameter (readable before the animator's first frame).
const eng::AnimatorController::Parameter* ShowingParameter(const eng::Animator* a) {
    if (!a || !a->controller) return nullptr;
    // Name and type must both match: a trigger or float called "Showing" counts as no parameter,
    // and SetShowing() then leaves the animator alone.
    for (const auto& p : a->controller->parameters)
        if (p.name == TopMenu::showingParameter && p.type == eng::AnimatorParameterType::Bool) return &p;
    return nullptr;
}

// The animator's value once it runs, else the flag the bar keeps.
bool ShownState(const eng::Animator* a, bool fallback) {
    // The && binds tighter than the ?:, so a null animator takes the fallback, and GetBool() is
    // reached only when the parameter exists.
    return a && a->HasParameter(TopMenu::showingParameter) ? a->GetBool(TopMenu::showingParameter) : fallback;
}

}  // namespace

// Looked up by type: the bar's template instance carries the same object name.
TopMenu* TopMenu::Existing() { return eng::FindOrCreate<TopMenu>({}); }

TopMenu& TopMenu::instance() {
    if (TopMenu* live = Existing()) return *live;
    LessonInterface* init = interface_hooks::Instance();
    // This object only carries the component. The visible bar is the separate template copy that
    // Initialize() makes and keeps in topMenuGO. Without a lesson interface the manager object
    // gets no parent from here.
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName, init ? init->InterfaceObject() : nullptr);
    TopMenu* bar = o->AddComponent<TopMenu>();
    eng::RememberInstance(bar);
    bar->Initialize();
    return *bar;
}

void TopMenu::Initialize() {
    eng::SceneObject* canvas = CanvasManager::GetOverlayCanvasGO();
    myCanvas = canvas ? static_cast<eng::RectTransform*>(canvas->transform()) : nullptr;
    topMenuPrefab = StyleManager::GetTemplate(objectName);
    // Without a template the component stays with its references null: the holder getters return
    // null, both screen shares are 0, and Show() and Hide() change only the flag.
    if (!topMenuPrefab) {
        eng::Log::Warning("No style template TopMenu: the lesson has no top bar");
        return;
    }
    eng::SceneObject* bar = eng::Instantiate(*topMenuPrefab, canvas, false);
    if (!bar) return;
    bar->name = objectName;
    topMenuGO = bar;
    myTransform = dynamic_cast<eng::RectTransform*>(bar->transform());
    myAnimator = bar->GetComponent<eng::Animator>();
    // The flag starts from the controller's default (nonzero means shown), so IsShowing() agrees
    // with the template even before the animator has its parameters. With no such parameter the
    // flag keeps its initial true.
    if (const auto* p = ShowingParameter(myAnimator.get())) showing = p->defaultValue != 0;
    FindParts();
}

void TopMenu::FindParts() {
    topMenuGO->Walk([this](eng::SceneObject* o) {
        auto* rect = dynamic_cast<eng::RectTransform*>(o->transform());
        if (!rect) return true;
        // If several rectangles share a holder name, the last one visited is kept. Buttons differ:
        // each object with a matching name gets its own listener.
        for (const auto& [name, field] : kHolders)
            if (o->name == name) this->*field = rect;
        for (const auto& [name, action] : kButtons)
            if (o->name == name) BindClick(o, action);
        if (o->name == "FullscreenBtn" && T110Hacker::ShouldUseBackgroundCameraHack()) o->SetActive(false);
        return true;
    });
}

// An object that came without a Button component is given one, so the template only has to name it
// correctly. The member pointer is captured by value, which lets one function bind every entry of
// kButtons.
void TopMenu::BindClick(eng::SceneObject* button, void (TopMenu::*action)()) {
    auto* b = button->GetComponent<eng::Button>();
    if (!b) b = button->AddComponent<eng::Button>();
    b->onClick.AddListener(this, [this, action] { (this->*action)(); });
}

eng::RectTransform* TopMenu::GetBreadcrumbsHolder() { return Holder(&TopMenu::breadcrumbsHolder); }
eng::RectTransform* TopMenu::GetBottomAnchor() { return Holder(&TopMenu::bottomAnchor); }
eng::RectTransform* TopMenu::GetSpecialButtonsHolder() { return Holder(&TopMenu::btnsHolder); }
eng::RectTransform* TopMenu::GetExtraButtonsHolder() { return Holder(&TopMenu::extraButtonsHolder); }
eng::RectTransform* TopMenu::GetRightSideExtraHolder() { return Holder(&TopMenu::rightSideExtraHolder); }

// The flag is written in every case, so a template without an animator still reports the right
// state. The parameter lookup also covers a null animator, which makes the SetBool() call behind
// it valid.
void TopMenu::SetShowing(bool show) {
    showing = show;
    if (eng::Animator* a = myAnimator.get(); ShowingParameter(a)) a->SetBool(showingParameter, show);
}

void TopMenu::Show() { instance().SetShowing(true); }
void TopMenu::Hide() { instance().SetShowing(false); }

bool TopMenu::IsShowing() {
    TopMenu& bar = instance();
    return ShownState(bar.myAnimator.get(), bar.showing);
}

float TopMenu::GetTopMenuBaseInPercentage() {
    float h = static_cast<float>(eng::Screen::height());
    eng::RectTransform* rect = instance().myTransform.get();
    if (!rect || h <= 0) return 0;
    rect->SyncChain();
    // Measured down from the top of the screen: with a height of 1080 and the rectangle's position
    // at y = 1000, the result is 80 / 1080, about 0.074.
    return (h - rect->position().y) / h;
}

float TopMenu::GetTopMenuHeightInPercentage() {
    float h = static_cast<float>(eng::Screen::height());
    eng::RectTransform* rect = instance().myTransform.get();
    if (!rect || h <= 0) return 0;
    // The height on screen: a canvas scaler makes the rectangle's own units differ from pixels.
    const auto corners = rect->GetWorldCorners();
    // Corners at y = 1000 and y = 1080 on a screen 1080 high give 80 / 1080, about 0.074. The
    // early return above keeps a zero height out of the division.
    return (corners[1].y - corners[0].y) / h;
}

void TopMenu::NextButtonClicked() { TrackManager::SelectNextStep(); }

void TopMenu::PrevButtonClicked() { TrackManager::SelectPreviousStep(); }

// The portrait and simplified interfaces have no settings menu: the logo leads back to the
// scenes' menu.
void TopMenu::HomeButtonClicked() {
    bool simplified = StyleManager::currentStyle() == StyleManager::Style::SimpleHorizontal;
    if (interface_hooks::IsVertical() || simplified) {
        QorSceneManager::LoadMainScene();
        return;
    }
    ConfigMenu::ShowConfigMenu();
}

// Reads this object's own members instead of going through instance(), so asking for the debug
// text does not build a bar.
std::string TopMenu::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << (topMenuGO ? "bar" : "no bar") << (ShownState(myAnimator.get(), showing) ? " showing" : " hidden");
    return s.str();
}

}  // namespace tomo
