/*
 * Records named messages and stages pointer input for the message tests: presses are fed to the
 * input, then a frame runs so that they reach the cube under the pointer.
 */
#include "tests/objects/messages/MessageFixture.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"

namespace tomo::test {

// A method has to be listed here for a message to find it by name, so a new recorder method needs
// its entry too.
TOMO_REGISTER(MessageRecorder, eng::Behaviour, methods(Ping, Pong, DoUpdate, Take, Enter, Leave, Take2))

namespace {

std::string ValueText(const eng::Value& v) { return std::string(v.KindName()) + " " + v.ToString(); }

}  // namespace

void MessageRecorder::Take(const eng::Value& v) { calls.push_back("Take(" + ValueText(v) + ")"); }
void MessageRecorder::Take2(const eng::Value& v) { calls.push_back("Take2(" + ValueText(v) + ")"); }

MessageRecorder* MessageTest::Recorder(const char* name) {
    return eng::SceneObject::Create(name)->AddComponent<MessageRecorder>();
}

eng::SceneObject* MessageTest::PointerScene() {
    eng::Screen::Reset();
    eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<eng::Camera>();
    eng::SceneObject* cube = eng::CreatePrimitive(eng::PrimitiveType::Cube);
    cube->transform()->SetPosition({0, 0, 5});
    // Points at the centre of the screen as Reset leaves it, where the cube stands in front of the
    // camera.
    eng::Input::Feed().PointerMove({640, 360});
    Frames(1);
    return cube;
}

void MessageTest::Press(bool down) {
    eng::Input::Feed().PointerButton(0, down);
    Frames(1);
}

}  // namespace tomo::test
