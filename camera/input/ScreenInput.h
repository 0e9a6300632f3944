#pragma once
// The gesture layer: once per frame it folds the mouse buttons or the touches into three virtual
// buttons (0 primary / one finger, 1 secondary / two fingers, 2 middle / three or more), a
// pointer position, a movement and a wheel amount (a pinch counts as wheel), and turns presses
// into gestures for registered handlers: short, long and double click, drag start, drag, drag
// end, hold, hold-once and wheel. A handler may be tied to one collider (the press must begin on
// it) and one virtual button, and bound to an owner: it goes when the owner is destroyed.
//
// Path limits are pixels scaled by 0.1 x the screen's dpi for presses made with touches; the
// release of a touch press is judged with the same scale as the rest of the press.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo {

class ScreenInput : public eng::Behaviour {
    TOMO_COMPONENT(ScreenInput)

    using Callback = std::function<void()>;
    static constexpr int mouseButtons = 3;

    // Runs instead of a handler's callback when set.
    class ExecutorRelay {
    public:
        virtual ~ExecutorRelay() = default;
        virtual void CheckExecution() = 0;
    };

    // Calls its callback when `targetAmount` executions follow each other within `timeout`.
    class ClickRepeater : public ExecutorRelay {
    public:
        float timeout = 0.5f;
        int targetAmount = 2;
        int amount = 1;
        // No execution yet: the first one always starts a new count, even early in the game.
        float lastExecution = -std::numeric_limits<float>::infinity();
        Callback targetFunction;
        void CheckExecution() override;
    };

    // One registration and the state of its current press.
    class ClickEventHandler {
    public:
        Callback targetFunction;
        eng::Ref<eng::Collider> targetCollider;
        float minTime = 0, maxTime = 0, minDelta = 0, maxDelta = 0;
        int maximunDepth = 0;
        bool repeat = false;
        int targetButton = 0;
        bool continous = false;
        float startTime = 0;
        bool clicked = false;
        float totalPath = 0;
        int timesDone = 0;
        bool wheelMove = false;
        long lastCycle = -10;
        int delay = 0;
        long delayCycle = 0;
        bool touchPress = false;  // the press (or wheel step) came from touches
        std::shared_ptr<ExecutorRelay> relay;
        eng::Ref<ScreenInput> instance;
        // Set by the owner-bound registrations: once the owner is destroyed the handler is not
        // called and leaves the layer.
        eng::Ref<eng::Object> owner;
        bool bound = false;

        bool OwnerGone() const { return bound && !owner; }

        int index() const { return index_; }
        void SetDelay(int n) { delay = n; }
        void SetMaxDepth(int n) { maximunDepth = n; }
        void SetRelay(std::shared_ptr<ExecutorRelay> r) { relay = std::move(r); }
        bool CheckNullFunc() const { return !targetFunction; }
        float DownTime() const;
        bool MyClick(int button) const { return button < 0 || button == targetButton; }
        std::string ToString() const;

        // The steps the layer runs.
        void ClickStart(int button);
        void CursorMove(int button);
        void ClickEnd(int button);
        void MouseWheel();
        bool ValidEvent();

    private:
        friend class ScreenInput;
        bool ColliderTest() const;
        bool CheckDelay();
        void CallFunction();
        int index_ = 0;
    };
    using Handler = std::shared_ptr<ClickEventHandler>;

    // Gesture thresholds (seconds and pixels).
    float shortClick = 0.5f;
    float longClick = 2;
    float minDrag = 6;
    float maxDistance = 10000;
    int blocked = 0;
    eng::Ref<eng::Camera> targetCamera;

    // Registrations on the default camera's instance.
    static Handler ShortClick(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler LongClick(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler DoubleClick(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler DragStart(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler Drag(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler DragEnd(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler Hold(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler HoldOnce(Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler Wheel(Callback callback, eng::Collider* collider = nullptr);
    // The same, bound to an owner (a component or scene object): the handler goes with it, with
    // no code in the owner.
    static Handler ShortClick(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr,
                              int button = 0);
    static Handler LongClick(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr,
                             int button = 0);
    static Handler DoubleClick(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr,
                               int button = 0);
    static Handler DragStart(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr,
                             int button = 0);
    static Handler Drag(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler DragEnd(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr,
                           int button = 0);
    static Handler Hold(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr, int button = 0);
    static Handler HoldOnce(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr,
                            int button = 0);
    static Handler Wheel(const eng::Object* owner, Callback callback, eng::Collider* collider = nullptr);
    static Handler RegisterCustomEvent(Callback targetFunction, eng::Collider* targetCollider, float minTime,
                                       float maxTime, float minDelta, float maxDelta, int maximunDepth, bool repeat,
                                       int targetButton, bool continous, int minRepeats, float timeout, bool wheel);
    static void AddEvent(const Handler& handler);
    // A handler that is not registered is ignored; inside a cycle it takes effect next frame.
    static void RemoveEvent(const Handler& handler);
    // Adds directly to this instance (constant handlers get a move step every cycle).
    void Register(const Handler& handler, bool constantEvent);

    // Class-wide queries, answered by the default instance.
    static ScreenInput& Instance();
    static ScreenInput& Instance(eng::Camera* camera);
    static eng::Vector2 lastPos();
    static eng::Vector2 deltaPos();
    static float mouseWheel();
    // The hits under the pointer, nearest first (one physics query per frame and instance).
    static const std::vector<eng::RaycastHit>& GetHits();
    static bool overGui();
    static int nTouches();
    static bool isOnTouch();
    static float touchTolerance();
    static long cycle();
    static eng::Camera* defaultCamera();
    static void SetDefaultCamera(eng::Camera* camera);
    static void BlockInput();
    static void ForceUnblock();

    void BlockCycle() { blocked = 2; }
    bool TickBlock();
    // Handlers waiting in this instance whose owner (if bound) lives (tests and the player's dump).
    int handlerCount() const;
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FrameStep();
    void CheckCycle();
    void ReadPointer(eng::Vector2& position, bool down[mouseButtons]);
    void ReadTouches(eng::Vector2& position, bool down[mouseButtons]);
    void ProcessButton(int button, bool down);
    void ProcessWheel(bool valid);
    void Purge();
    void DropGone();
    void Remove(const Handler& handler);
    const std::vector<eng::RaycastHit>& Hits();
    template <class F>
    void Each(const std::vector<Handler>& set, F&& step);

    std::vector<Handler> mouseEvents_, constantEvents_, toAdd_, toRemove_;
    eng::Vector2 lastCursorPosition_, deltaPosition_;
    bool mouseDown_[mouseButtons] = {false, false, false};
    float wheelMove_ = 0;
    bool mouseOut_ = true;
    bool iterating_ = false;
    bool resetAfterCycle_ = false;
    bool hitsValid_ = false;
    std::vector<eng::RaycastHit> hits_;
};

// Keeps the gesture layer's default instance blocked while enabled and blocking.
class BlockScrIn : public eng::Behaviour {
    TOMO_COMPONENT(BlockScrIn)
    bool blocking = true;

protected:
    void Update() override;
};

// Developer component: logs the gestures made on its collider.
class ScrInTest1 : public eng::Behaviour {
    TOMO_COMPONENT(ScrInTest1)
    eng::Ref<eng::Collider> targetCollider;

protected:
    void Start() override;

private:
    std::vector<ScreenInput::Handler> handlers_;
};

}  // namespace tomo
