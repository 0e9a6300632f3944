#pragma once
// The engine instance: time, the frame loop, scheduling of routines and invocations, deferred
// destruction and scene loads. One exists at a time; Engine::Get() reaches it.
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"
#include "engine/core/scenes/Scene.h"

namespace eng {

// Points of the frame where other modules plug their work (physics, animation, layout, drawing).
enum class Phase { Input, Physics, Animation, Layout, Draw, EndOfFrame };

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();  // the fixed step while in a physics step
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float timeScale();
    static void SetTimeScale(float s);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool quitRequested();
    // Development builds turn on developer keys and overlays.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool dev);
    // Keep running frames while the window is in the background (a browser sign-in is polled);
    // off by default.
    static bool runInBackground();
    static void SetRunInBackground(bool on);
};

struct RoutineState;
class MessageTrace;

// Throws std::logic_error saying that `what` (a subsystem's type, or the caller) needs a current
// engine and there is none.
[[noreturn]] void NoCurrentEngine(const std::type_info& what);
[[noreturn]] void NoCurrentEngine(const char* what);

// The per-engine slot of a subsystem type: assigned once per type, the first time it is asked for.
int NextSubsystemSlot();
template <class T>
int SubsystemSlot() {
    static const int slot = NextSubsystemSlot();
    return slot;
}

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: module state reaches the engine on hot paths (Input::GetKey, Screen::width()).
    static Engine& Get() {
        if (!current_) [[unlikely]]
            NoCurrentEngine("Engine::Get");
        return *current_;
    }
    static Engine* Current() { return current_; }

    // Advances one frame by dt seconds (unscaled).
    void Frame(float dt);
    // Application quit: OnApplicationQuit on every behaviour, then every object is destroyed.
    void Shutdown();
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    TimeState& time() { return time_; }
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool developmentBuild = false;
    bool runInBackground = false;

    int AddPhaseHook(Phase phase, std::function<void()> fn);
    void RemovePhaseHook(int id);

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }

    // Internal services for SceneObject, Behaviour and SceneManager.
    void QueueStart(Behaviour* b);
    void ForgetBehaviour(Behaviour* b);
    void QueueDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine, Name name);
    void StopRoutine(RoutineHandle h);
    void StopRoutines(Behaviour* owner, std::optional<Name> name);
    RoutineState* StartChild(Routine::Handle h, RoutineState* parent);
    void ScheduleInvoke(Behaviour* owner, Name method, float delay, float rate);
    void CancelInvokes(Behaviour* owner, std::optional<Name> name);
    bool HasInvoke(const Behaviour* owner, std::optional<Name> name) const;
    void RequestSceneLoad(int buildIndex, const AsyncOperation* async);
    struct BuildList {
        std::vector<std::string> names;
        SceneSource source;
    };
    BuildList buildList;
    int AddSceneLoaded(std::function<void(const Scene&)> fn);
    void RemoveSceneLoaded(int id);

    // Named-message delivery on this engine: how deeply deliveries are nested, the trace, when
    // one is set, and how many objects were destroyed (a delivery that sees the count unchanged
    // after a receiver knows its other receivers still live). Every send reads them, so they live
    // here rather than in a subsystem.
    struct MessageState {
        int depth = 0;
        const MessageTrace* trace = nullptr;
        uint64_t destroyed = 0;
    };
    MessageState& messages() { return messages_; }

    // The state a module keeps for this engine (its registries, caches and settings), created on
    // first use and destroyed with the engine, after its scenes and in reverse order of creation.
    // T needs a default constructor; when it has `void Install(Engine&)` that runs once, right
    // after construction (to add phase hooks, say). A new engine starts with none.
    template <class T>
    T& Subsystem();
    // The state of type T when it exists already, without creating it.
    template <class T>
    T* FindSubsystem() const;

private:
    friend struct RoutineState;
    void RunStarts();
    void RunList(int which);
    template <int Which>
    void RunListOf();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunHooks(Phase phase);
    void RunDestroys();
    void RunSceneLoads();
    void Resume(RoutineState* s);
    void FinishRoutine(RoutineState* s);
    void CleanupRoutines();
    void ActivateScene(int buildIndex, Json document, const std::string& file);

    TimeState time_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;

    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Behaviour*> lists_[3];  // update, late update, fixed update
    MessageState messages_;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;

    struct Invocation {
        Ref<Behaviour> owner;
        Name method;
        double due;
        float rate;  // < 0 for a single call
        uint64_t seq;
        bool cancelled = false;
    };
    std::vector<Invocation> invocations_;
    uint64_t nextInvokeSeq_ = 1;

    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<PendingDestroy> destroys_;

    struct SceneLoad {
        int buildIndex = 0;
        std::optional<AsyncOperation> async;
        bool read = false;
        std::unique_ptr<Json> document;  // by pointer: this header only declares Json
        std::string file;
    };
    std::deque<SceneLoad> sceneLoads_;

    std::map<int, std::pair<Phase, std::function<void()>>> hooks_;
    int nextHookId_ = 1;
    std::map<int, std::function<void(const Scene&)>> sceneLoaded_;
    int nextSceneLoadedId_ = 1;

    struct SubsystemEntry {
        std::shared_ptr<void> state;  // type-erased owner: destroys the T it holds
        int order = 0;
    };
    template <class T>
    T& CreateSubsystem(int slot);
    void* FindSubsystemSlot(int slot) const {
        return slot < static_cast<int>(subsystems_.size()) ? subsystems_[slot].state.get() : nullptr;
    }
    void AddSubsystem(int slot, std::shared_ptr<void> state);
    void StampSubsystem(int slot);
    void DestroySubsystems();
    std::vector<SubsystemEntry> subsystems_;  // indexed by slot
    int nextSubsystemOrder_ = 0;

    static inline Engine* current_ = nullptr;  // the one engine alive, if any
};

// The current engine's state of type T. Without a current engine it throws std::logic_error
// naming T; readers that can do without one ask Engine::Current() first.
template <class T>
T& Subsystem() {
    Engine* engine = Engine::Current();
    if (!engine) [[unlikely]]
        NoCurrentEngine(typeid(T));
    return engine->Subsystem<T>();
}

template <class T>
T* Engine::FindSubsystem() const {
    return static_cast<T*>(FindSubsystemSlot(SubsystemSlot<T>()));
}

template <class T>
[[gnu::always_inline]] inline T& Engine::Subsystem() {
    const int slot = SubsystemSlot<T>();
    if (void* found = FindSubsystemSlot(slot)) [[likely]]
        return *static_cast<T*>(found);
    return CreateSubsystem<T>(slot);
}

// Out of line: every use after the first only finds the state, and stays short enough to inline.
template <class T>
[[gnu::noinline]] T& Engine::CreateSubsystem(int slot) {
    auto state = std::make_shared<T>();
    T& ref = *state;
    AddSubsystem(slot, std::move(state));
    if constexpr (requires(T& t, Engine& e) { t.Install(e); }) {
        ref.Install(*this);
        StampSubsystem(slot);  // what Install created is older, so it outlives this one
    }
    return ref;
}

}  // namespace eng
