// A press and the movement after it, reported by the window in the same pump, reach the scene as
// a press where the button went down: a quick drag still grabs the object under the press.
#include <gtest/gtest.h>

#include "camera/drag/DragObjectAlongPlane.h"
#include "engine/window/Events.h"
#include "tests/camera/drag/DragFixture.h"

namespace tomo::test {
namespace {

class PressPosition : public DragTest {
protected:
    PressPosition() { map.SetSize(1280, 720, 1280, 720); }

    // SDL reports window points from the top-left corner.
    static SDL_Event Mouse(Uint32 type, eng::Vector2 screen) {
        SDL_Event e{};
        e.type = type;
        int x = static_cast<int>(screen.x), y = 719 - static_cast<int>(screen.y);
        if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
        else e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, eng::Vector2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = screen.x / 1280.0f;
        e.tfinger.y = 1.0f - screen.y / 720.0f;
        return e;
    }
    // One pump of the window's events, then a frame.
    void Pump(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) map.Handle(e);
        map.EndFrame();
        Frames(1);
    }
    eng::SceneObject* Draggable() {
        eng::SceneObject* o = Cube("Candle");
        o->AddComponent<DragObjectAlongPlane>()->planeNormal = eng::Vector3::back;
        Frames(1);
        return o;
    }

    eng::window::EventMapper map;
};

TEST_F(PressPosition, AQuickMouseDragGrabsTheObjectUnderThePress) {
    eng::SceneObject* candle = Draggable();
    eng::Vector2 on = ScreenOf(eng::Vector3::zero), by{60, 0};
    Pump({Mouse(SDL_MOUSEMOTION, on)});
    // Down, and already 60 px away, before the next frame.
    Pump({Mouse(SDL_MOUSEBUTTONDOWN, on), Mouse(SDL_MOUSEMOTION, on + by)});
    Pump({Mouse(SDL_MOUSEMOTION, on + by * 2), Mouse(SDL_MOUSEBUTTONUP, on + by * 2)});
    Frames(2);
    EXPECT_NEAR(ScreenOf(Pos(candle)).x, (on + by * 2).x, 2.0f);
}

TEST_F(PressPosition, AQuickTouchDragGrabsTheObjectUnderTheTouch) {
    eng::SceneObject* candle = Draggable();
    eng::Vector2 on = ScreenOf(eng::Vector3::zero), by{0, 50};
    Pump({Finger(SDL_FINGERDOWN, on), Finger(SDL_FINGERMOTION, on + by)});
    Pump({Finger(SDL_FINGERMOTION, on + by * 2)});
    Pump({Finger(SDL_FINGERUP, on + by * 2)});
    Frames(2);
    EXPECT_NEAR(ScreenOf(Pos(candle)).y, (on + by * 2).y, 2.0f);
}

}  // namespace
}  // namespace tomo::test
