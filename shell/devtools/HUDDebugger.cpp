/*
 * Shows live pointer input on the developer overlay and logs a text when a press begins, moves or
 * ends. Update picks the touch or the mouse path by platform and stores the state in fields;
 * OnOverlay turns those fields into text when the overlay repaints. The message texts live in one
 * engine subsystem shared by all instances, and Start fills it from the texts set in the scene.
 * Start must also settle which instance survives, since the other callbacks do nothing once
 * removed_ is set.
 */
#include "shell/devtools/HUDDebugger.h"

#include "shell/devtools/FloatText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/ui/UiSystem.h"

namespace tomo {

TOMO_REGISTER(HUDDebugger, eng::Behaviour,
              fields(numberOfTouches, firstTouchPhase, firstTouchPosition, currentMessage, defaultOnPressDownMessage,
                     defaultOnPressUpMessage, defaultMoveMessage, defaultGenericMessage1, defaultGenericMessage2))

namespace {

// The names are indexed by the phase's numeric value, so their order must follow the engine's
// enumeration.
const char* PhaseName(eng::TouchPhase p) {
    static const char* const names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(p)];
}

// The shared text a touch phase shows; null for phases that show none.
const std::string* PhaseText(eng::TouchPhase p) {
    auto& t = HUDDebugger::texts();
    switch (p) {
        case eng::TouchPhase::Began: return &t.onPressDownMessage;
        case eng::TouchPhase::Moved: return &t.onMoveMessage;
        case eng::TouchPhase::Ended: return &t.onPressUpMessage;
        default: return nullptr;
    }
}

// An empty text counts as not set, so it leaves a shared text given by an earlier instance in
// place.
void Replace(std::string& shared, const std::string& own) {
    if (!own.empty()) shared = own;
}

}  // namespace

HUDDebugger::Texts& HUDDebugger::texts() { return eng::Subsystem<Texts>(); }

// The texts are handed over before the search for another instance, so an instance that then
// removes itself still updates what the surviving one shows.
void HUDDebugger::Start() {
    auto& t = texts();
    Replace(t.onPressDownMessage, defaultOnPressDownMessage);
    Replace(t.onPressUpMessage, defaultOnPressUpMessage);
    Replace(t.onMoveMessage, defaultMoveMessage);
    Replace(t.genericMessage1, defaultGenericMessage1);
    Replace(t.genericMessage2, defaultGenericMessage2);
    eng::SceneObject* first = eng::SceneObject::FindIncludingInactive(objectName);
    if (first && first != gameObject()) {
        // Set along with Destroy so that any callback still reaching this object draws and records
        // nothing.
        removed_ = true;
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    // The name is what a later instance searches for, so without this line its Start would not
    // find this object.
    gameObject()->name = objectName;
}

void HUDDebugger::Update() {
    if (removed_) return;
    std::string platform = eng::Device::platform();
    if (platform == "Android" || platform == "iOS") UpdateTouches();
    else UpdateMouse();
}

void HUDDebugger::UpdateTouches() {
    if (eng::Input::touchCount() == 0) {
        firstTouchPhase = "No touches";
        firstTouchPosition = {};
        return;
    }
    eng::Touch touch = eng::Input::GetTouch(0);
    // A text is logged on a change of phase, not on each frame: Began, Moved, Moved, Ended logs
    // three times. Stationary and Canceled give no text, so currentMessage keeps the last one, but
    // they still become currentPhase below.
    if (touch.phase != currentPhase) {
        if (const std::string* text = PhaseText(touch.phase)) {
            eng::Log::Info(*text);
            currentMessage = *text;
        }
    }
    currentPhase = touch.phase;
    numberOfTouches = eng::Input::touchCount();
    firstTouchPhase = PhaseName(touch.phase);
    firstTouchPosition = {touch.position.x, touch.position.y, 0};
}

void HUDDebugger::UpdateMouse() {
    bool left = eng::Input::GetMouseButton(0), right = eng::Input::GetMouseButton(1);
    // Ranges from 0 to 2, as only the left and right buttons are counted.
    numberOfTouches = (left ? 1 : 0) + (right ? 1 : 0);
    // When both buttons go down in the same frame, only the left one is logged.
    if (eng::Input::GetMouseButtonDown(0)) eng::Log::Info("Mouse Left Button Down");
    else if (eng::Input::GetMouseButtonDown(1)) eng::Log::Info("Mouse Right Button Down");
    if (!left && !right) {
        firstTouchPhase = "Not Pressed";
        const std::string& up = texts().onPressUpMessage;
        if (!up.empty()) {
            eng::Log::Info(up);
            currentMessage = up;
        }
    } else {
        // While a button is held the read-out says so, rather than keeping "Not Pressed".
        firstTouchPhase = "Pressed";
    }
    firstTouchPosition = eng::Input::mousePosition();
}

std::string HUDDebugger::ReadOut() const {
    return "Phase: " + firstTouchPhase + "; Touches: " + std::to_string(numberOfTouches) + "\nPosition: (x: " +
           FloatText(firstTouchPosition.x) + "; y: " + FloatText(firstTouchPosition.y) +
           "); " + currentMessage;
}

void HUDDebugger::OnOverlay() {
    if (removed_ || eng::ui::Overlay::current().type != eng::ui::OverlayEventType::Repaint) return;
    eng::Vector2 screen = eng::ui::ScreenSize();
    // The half width is cut to a whole number first: a screen 1281 wide gives 640 + 80 = 720.
    float x = static_cast<float>(static_cast<int>(screen.x) / 2 + 80);
    eng::Rect top{x, 0, 300, 60};
    eng::ui::Overlay::Box(top);
    eng::ui::Overlay::Label(top, ReadOut());
    const Texts& t = texts();
    // The lower box is drawn when at least one generic text is set; it sits against the bottom
    // edge, at y 1020 on a screen 1080 high.
    if (t.genericMessage1.empty() && t.genericMessage2.empty()) return;
    eng::Rect bottom{x, screen.y - 60, 300, 60};
    eng::ui::Overlay::Box(bottom);
    eng::ui::Overlay::Label(bottom, t.genericMessage1 + "\n" + t.genericMessage2);
}

}  // namespace tomo
