/*
 * Shows screen input live in text fields. Start() hooks handlers onto ScreenInput for two
 * colliders: one toggles an object, the other logs gestures through AddLine() or shows the
 * movement through ShowDrag(). Update() polls the touch count, cursor and GUI state each frame.
 * Text goes through SetText(), which skips fields that are not set.
 */
#include "camera/input/ScrInTest2.h"

#include <functional>

#include "camera/input/ScreenInput.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"

namespace tomo {

TOMO_REGISTER(ScrInTest2, eng::Behaviour,
              fields(toggleCollider, actionCollider, toggler, outputText, dragText, nTouches, cursor, cursorDelta,
                     validPos, lines),
              methods(AddLine))

namespace {

void SetText(const eng::Ref<eng::Text>& text, std::string value) {
    if (eng::Text* t = text.get()) t->SetText(std::move(value));
}

}  // namespace

void ScrInTest2::Start() {
    // Handlers stay registered after this component is gone, so they reach it through a handle.
    eng::Ref<ScrInTest2> self(this);
    // Wraps a handler so that it looks the component up at each call and does nothing once it is
    // gone; capturing this directly would leave a dangling pointer.
    auto with = [self](std::function<void(ScrInTest2&)> fn) {
        return [self, fn] {
            if (ScrInTest2* me = self.get()) fn(*me);
        };
    };
    // The pointer can be kept without a copy because the callers pass string literals, which last
    // for the whole program.
    auto line = [&](const char* text) { return with([text](ScrInTest2& me) { me.AddLine(text); }); };
    eng::Collider* action = actionCollider.get();
    ScreenInput::ShortClick(with([](ScrInTest2& me) { me.Toggle(); }), toggleCollider.get(), 0);
    ScreenInput::ShortClick(line("ShortClick"), action, 0);
    ScreenInput::LongClick(line("LongClick"), action, 0);
    ScreenInput::DragStart(line("DragStart"), action, 2);
    ScreenInput::DragEnd(line("DragEnd"), action, 2);
    ScreenInput::DoubleClick(line("DoubleClick"), action, 0);
    ScreenInput::Drag(with([](ScrInTest2& me) { me.ShowDrag("Drag:"); }), action, 2);
    ScreenInput::Hold(with([](ScrInTest2& me) { me.ShowDrag("Hold:"); }), action, 2);
}

void ScrInTest2::Toggle() {
    if (eng::SceneObject* o = toggler.get()) o->SetActive(!o->activeSelf());
}

void ScrInTest2::ShowDrag(const char* label) { SetText(dragText, label + ScreenInput::deltaPos().ToString()); }

void ScrInTest2::AddLine(const std::string& line) {
    // Dropping the oldest line once there are three keeps the log at three: with A, B, C stored,
    // adding D leaves B, C, D.
    if (lines.size() > 2) lines.erase(lines.begin());
    lines.push_back(line);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    SetText(outputText, all);
}

void ScrInTest2::Update() {
    if (eng::Toggle* t = validPos.get()) t->SetIsOnWithoutNotify(ScreenInput::overGui());
    SetText(nTouches, std::to_string(eng::Input::touchCount()));
    SetText(cursor, ScreenInput::lastPos().ToString());
    eng::Vector2 d = ScreenInput::deltaPos();
    // Frames without movement are left out, so the last real movement stays readable.
    if (d != eng::Vector2::zero) SetText(cursorDelta, d.ToString() + " " + eng::FixedText(d.magnitude(), 6));
}

}  // namespace tomo
