/*
 * Builds the lesson interface at scene start and then keeps the zoom slider and on-screen controls
 * in line with the user's wishes. Awake() fixes the style before the first template is placed,
 * Start() adds the remaining parts and applies the stored wishes, and Update() handles the keys.
 * Wishes live in fields and are mirrored to preferences, under rules that differ per control. A
 * screen turned the other way reloads the scene instead of rebuilding the layout, and a flag kept
 * outside this component tells the next start about it.
 */
#include "shell/interface/InterfaceInitializer.h"

#include <locale>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/cameras/ScreenTurn.h"
#include "lessons/TrackManager.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "panels/settings/ConfigMenu.h"
#include "panels/tips/InteractivityManager.h"
#include "services/AnalyticsManager.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "services/UserInfoHandler.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(InterfaceInitializer, eng::Behaviour,
              fields(vertical, simplified, userWantsZoom, userWantsController, userWantsLaser, zoomMenu,
                     controllerMenu, laserMenu))

namespace {

// Set while the scene reloads for a turned screen: the portrait start then keeps the stored wish
// for the navigation control, so turning back brings the control back.
struct ScreenTurnReload {
    bool pending = false;
};

// Reads and clears the flag in one step, so a turn affects just the one start that follows it.
bool TakeTurnReload() { return std::exchange(eng::Subsystem<ScreenTurnReload>().pending, false); }

// A style template under the overlay canvas, keeping its local layout, renamed; null (with a
// warning) when the style has no such template.
eng::SceneObject* PlaceTemplate(const char* templateName, const char* objectName) {
    auto t = StyleManager::GetTemplate(templateName);
    if (!t) {
        eng::Log::Warning(std::string("No style template ") + templateName);
        return nullptr;
    }
    eng::SceneObject* o = eng::Instantiate(*t, CanvasManager::GetOverlayCanvasGO(), false);
    if (o) o->name = objectName;
    ConfigMenu::KeepOnTop();  // a control turned on from the open settings menu stays under it
    return o;
}

void StorePref(const char* key, bool shown) { eng::Prefs::SetInt(key, shown ? 1 : 0); }

// The layout answer and the interface itself for the libraries below it.
const bool kLayoutRegistered = [] {
    interface_hooks::RegisterVerticalQuery(&InterfaceInitializer::isVertical);
    // The lambda is needed for the pointer conversion to LessonInterface: a function returning the
    // derived pointer does not fit InstanceQuery.
    interface_hooks::RegisterInstance([]() -> LessonInterface* { return InterfaceInitializer::instance(); },
                                      &InterfaceInitializer::HasInstance);
    return true;
}();

}  // namespace

InterfaceInitializer* InterfaceInitializer::instance() {
    auto found = eng::FindOrCreateInstance<InterfaceInitializer>({.objectName = objectName, .includeInactive = false});
    // Warns only when the object itself is missing; an object without a usable component gives
    // null with no warning from here.
    if (!found.instance && !eng::SceneObject::Find(objectName))
        eng::Log::Warning("Put the InterfaceInitializer scripts on a GO named Managers!");
    return found.instance;
}

bool InterfaceInitializer::HasInstance() { return eng::RememberedInstanceOf<InterfaceInitializer>() != nullptr; }

bool InterfaceInitializer::isVertical() {
    InterfaceInitializer* i = instance();
    return i && i->vertical;
}

void InterfaceInitializer::Awake() {
    if (gameObject()->name != objectName)
        eng::Log::Warning("Put the InterfaceInitializer scripts only on a GO named Managers!");
    eng::RememberInstance(this);
    eng::Application::SetTargetFrameRate(60);
    // Has to be set before ChooseStyle(), which reads it.
    simplified = QorGoogleAnalyticsHandler::forcedAppName().find("Orvalis") != std::string::npos;
    ChooseStyle();
    eng::ScreenTurned().AddListener(this, [this] { ScreenTurned(); });
    PlaceZoomSlider();
    AnalyticsManager::OnSelectScene(QorSceneManager::loadedLevelName());
}

// A square screen counts as landscape: 1080 by 1920 is portrait, 1000 by 1000 is not.
bool InterfaceInitializer::PortraitScreen() { return eng::Screen::width() < eng::Screen::height(); }

void InterfaceInitializer::ChooseStyle() {
    vertical = PortraitScreen();
    using S = StyleManager::Style;
    // Portrait takes precedence: a simplified app on a portrait screen still gets DefaultVertical.
    StyleManager::SetCurrentStyle(vertical ? S::DefaultVertical : simplified ? S::SimpleHorizontal : S::Default);
}

// The style is chosen once, at the scene's start: a screen turned the other way needs the scene
// again. A turn back before the scene was left changes nothing.
void InterfaceInitializer::ScreenTurned() {
    if (vertical == PortraitScreen()) return;
    // Set before the reload and kept outside this component, because the reloaded scene starts
    // with a new one; its ApplyStoredWishes() takes the flag.
    eng::Subsystem<ScreenTurnReload>().pending = true;
    TrackManager::ReloadScene();
}

void InterfaceInitializer::PlaceZoomSlider() {
    eng::SceneObject* slider = PlaceTemplate("ZoomSlider", "ZoomSlider");
    if (!slider) return;
    zoomMenu = slider;
    zoomHandler = slider->GetComponent<ZoomSliderHandler>();
    // Stays hidden until ApplyStoredWishes() decides in Start(); the handler is already held, so
    // the zoom calls work in the meantime.
    slider->SetActive(false);
}

void InterfaceInitializer::Start() {
    TrackManager::SetupTrack();
    if (SideHtmlContentManager* side = SideHtmlContentManager::instance()) side->Init();
    if (fullLandscape()) StartFullLandscape();
    InteractivityManager::Instance();
    ContentMenu::StartUp();
    // The routine waits some frames first, so the stored wishes below are applied before the panel
    // opens.
    StartRoutine(OpenPanelLater());
    ApplyStoredWishes();
}

void InterfaceInitializer::StartFullLandscape() {
    UserInfoHandler::TryToSendInfoOver(false);
    PlaceTemplate("AnnotationMenu", "AnnotationMenu");
    PopUpTriggerManager::StartUp();
    interface_hooks::RunLandscapeStartUps();
}

eng::Routine InterfaceInitializer::OpenPanelLater() {
    co_await eng::Frames(panelOpenFrames);
    ContentMenu::UnlockPanel();
    ContentMenu::Show();
}

void InterfaceInitializer::ApplyStoredWishes() {
    // Without a stored key the field keeps the value it already has; a stored number other than 1
    // counts as no.
    if (eng::Prefs::HasKey(zoomPref)) userWantsZoom = eng::Prefs::GetInt(zoomPref) == 1;
    if (eng::Prefs::HasKey(controllerPref)) userWantsController = eng::Prefs::GetInt(controllerPref) == 1;
    if (eng::Prefs::HasKey(laserPref)) userWantsLaser = eng::Prefs::GetInt(laserPref) == 1;
    // Taken whatever the layout is, so that a flag left over from a turn to landscape cannot reach
    // a later start.
    bool turned = TakeTurnReload();
    UserWantsZoom(userWantsZoom);
    // In portrait UserWantsController() would store 0 and lose the wish. With 1 stored, a turn to
    // portrait skips the call, the 1 survives, and the turn back places the control again. A
    // portrait start without a turn does make the call and stores 0.
    if (fullLandscape() || !turned) UserWantsController(userWantsController);
    UserWantsLaser(userWantsLaser);
}

void InterfaceInitializer::Update() {
    if (fullLandscape() && eng::Input::GetKeyDown(eng::KeyCode::Escape)) ConfigMenu::ToggleConfigMenu();
    ArrowKeys();
}

void InterfaceInitializer::ArrowKeys() {
    ZoomSliderHandler* handler = zoomHandler.get();
    if (!handler) return;
    // Both keys together cancel out (1 - 1 = 0). One key held moves the requested value by 1 per
    // second, so a frame of 0.02 s asks for a change of 0.02.
    float direction = (eng::Input::GetKey(eng::KeyCode::UpArrow) ? 1.0f : 0.0f) -
                      (eng::Input::GetKey(eng::KeyCode::DownArrow) ? 1.0f : 0.0f);
    if (eng::Input::GetKey(eng::KeyCode::UpArrow) || eng::Input::GetKey(eng::KeyCode::DownArrow))
        handler->ZoomSliderChanged(handler->GetValue() + direction * eng::Time::deltaTime());
}

void InterfaceInitializer::UserWantsZoom(bool wish) {
    userWantsZoom = wish;
    // The simplified landscape layout shows the slider too; only portrait hides it. The wish is
    // stored as given, so a portrait start does not erase it.
    if (auto* menu = zoomMenu.get()) menu->SetActive(wish && !vertical);
    StorePref(zoomPref, wish);
    eng::Prefs::Save();
}

void InterfaceInitializer::UserWantsController(bool wish) {
    userWantsController = wish;
    bool show = wish && fullLandscape();
    // Placed at the first showing and afterwards only switched on and off, so repeated wishes do
    // not stack up copies.
    if (show && !controllerMenu) controllerMenu = PlaceTemplate("NavigationControl", "NavigationMenu");
    if (auto* menu = controllerMenu.get()) menu->SetActive(show);
    // Stores what is really shown, not the wish: a yes in portrait, or with the template missing,
    // is written as 0.
    StorePref(controllerPref, show && controllerMenu);
    eng::Prefs::Save();
}

// A yes outside the full landscape layout changes only the field and leaves the stored value
// alone. With 1 stored, a portrait start passes true, takes neither branch, and the 1 is still
// there for the next landscape start; hence this control needs no exception for a turned screen.
void InterfaceInitializer::UserWantsLaser(bool wish) {
    userWantsLaser = wish;
    if (!wish) {
        if (auto* menu = laserMenu.get()) menu->SetActive(false);
        StorePref(laserPref, false);
    } else if (fullLandscape()) {
        if (!laserMenu) laserMenu = PlaceTemplate("LaserPointer", "LaserMenu");
        if (auto* menu = laserMenu.get()) menu->SetActive(true);
        // If the template was missing the reference is still empty and 0 is stored, so the next
        // start does not ask for the pointer again.
        StorePref(laserPref, static_cast<bool>(laserMenu));
    }
    eng::Prefs::Save();
}

// These three answer whether the control applies in the present layout, not the bare wish: with
// userWantsZoom true in portrait the answer is false, though the field stays true.
bool InterfaceInitializer::UserWantsZoom() const { return userWantsZoom && !vertical; }
bool InterfaceInitializer::UserWantsController() const { return userWantsController && fullLandscape(); }
bool InterfaceInitializer::UserWantsLaser() const { return userWantsLaser && fullLandscape(); }

eng::SceneObject* InterfaceInitializer::GetZoomBar() const { return zoomMenu.get(); }

float InterfaceInitializer::GetZoom() const {
    const ZoomSliderHandler* handler = zoomHandler.get();
    // Without a slider callers get 1 and no warning, unlike the setters below.
    return handler ? handler->GetValue() : 1.0f;
}

void InterfaceInitializer::SetZoom(float value, bool callback) {
    if (auto* handler = zoomHandler.get())
        handler->SetValue(value, callback);
    else
        eng::Log::Warning("Zoom failed to initilize");
}

void InterfaceInitializer::SetDeltaZoom(float delta, bool callback) {
    if (auto* handler = zoomHandler.get())
        handler->SetDeltaValue(delta, callback);
    else
        eng::Log::Warning("Zoom failed to initilize");
}

eng::ListenerId InterfaceInitializer::AddZoomListener(const eng::Object* owner,
                                                      ZoomSliderHandler::ZoomCallback callback) {
    // The callback is handed to the slider's handler. Without one it is dropped, not kept for
    // later, and 0 is returned.
    if (auto* handler = zoomHandler.get()) return handler->AddListener(owner, std::move(callback));
    eng::Log::Warning("Zoom failed to initilize");
    return 0;
}

// Reports each menu's own active flag rather than the wish, and a menu never placed reads as
// hidden. A plain landscape start with default wishes and its slider in place gives "landscape
// zoom=shown controller=hidden laser=hidden".
std::string InterfaceInitializer::DebugState() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << (vertical ? "vertical" : "landscape") << (simplified ? " simplified" : "")
      << " zoom=" << (zoomMenu && zoomMenu->activeSelf() ? "shown" : "hidden")
      << " controller=" << (controllerMenu && controllerMenu->activeSelf() ? "shown" : "hidden")
      << " laser=" << (laserMenu && laserMenu->activeSelf() ? "shown" : "hidden");
    return s.str();
}

}  // namespace tomo
