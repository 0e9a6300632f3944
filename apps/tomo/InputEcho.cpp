// `echo-input on|off`: prints, every frame, what the engine's input snapshot saw: buttons and
// keys that went down or up, typed text, wheel turns and touches that began or ended, with the
// interface object under the mouse at a press. Shows what a window (or a script) really delivered.
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/ui/EventSystem.h"

namespace tomo::app {
namespace {

using eng::Input;

std::string At(eng::Vector2 p) {
    return " at (" + eng::FixedList({p.x, p.y}, 0) + ")";
}

// " over NAME" for the interface object under the mouse, if any.
std::string ObjectUnderMouse() {
    auto* es = eng::EventSystem::current();
    auto* data = es ? es->pointerData(-1) : nullptr;
    eng::SceneObject* o = data ? data->pointerCurrentRaycast.gameObject.get() : nullptr;
    return o ? " over " + o->name : "";
}

void EchoMouse(std::ostream& out, const std::string& frame) {
    eng::Vector3 m = Input::mousePosition();
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b))
            out << frame << "mouse " << b << " down" << At({m.x, m.y}) << ObjectUnderMouse() << "\n";
        if (Input::GetMouseButtonUp(b)) out << frame << "mouse " << b << " up" << At({m.x, m.y}) << "\n";
    }
    eng::Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) out << frame << "wheel " << wheel.x << " " << wheel.y << "\n";
}

void EchoKeys(std::ostream& out, const std::string& frame) {
    for (int k = static_cast<int>(eng::KeyCode::Backspace); k < static_cast<int>(eng::KeyCode::Mouse0); ++k) {
        auto key = static_cast<eng::KeyCode>(k);
        if (Input::GetKeyDown(key)) out << frame << "key " << Input::KeyName(key) << " down\n";
        if (Input::GetKeyUp(key)) out << frame << "key " << Input::KeyName(key) << " up\n";
    }
    if (!Input::inputString().empty()) out << frame << "typed \"" << Input::inputString() << "\"\n";
}

void EchoTouches(std::ostream& out, const std::string& frame) {
    for (const eng::Touch& t : Input::touches()) {
        const char* what = t.phase == eng::TouchPhase::Began ? "began"
                           : t.phase == eng::TouchPhase::Ended ? "ended" : nullptr;
        if (what) out << frame << "touch " << t.fingerId << " " << what << At(t.position) << "\n";
    }
}

// The engine's echo hook, 0 while echo is off.
struct EchoHook {
    int id = 0;
};

bool EchoInput(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
    eng::Engine* engine = &ctx.engine;
    int& hook = engine->Subsystem<EchoHook>().id;
    if (hook) engine->RemovePhaseHook(hook);
    hook = 0;
    if (a[0] == "off") return true;
    std::ostream* out = &ctx.out;
    // After the updates, so the line shows the snapshot the book's code saw this frame.
    hook = engine->AddPhaseHook(eng::Phase::Layout, [out, engine] {
        std::string frame = "[frame " + std::to_string(engine->time().frameCount) + "] input: ";
        EchoMouse(*out, frame);
        EchoKeys(*out, frame);
        EchoTouches(*out, frame);
    });
    return true;
}

const CommandRegistrar command{"echo-input", "echo-input on|off", EchoInput};

}  // namespace
}  // namespace tomo::app
