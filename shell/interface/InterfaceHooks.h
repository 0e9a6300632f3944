#pragma once
// The lesson interface's answers and start-up parts, for the libraries around the interface
// initialiser: each registers once, when its library is linked in (a static registration).
#include <functional>

#include "engine/core/routines/Event.h"

namespace eng {
class Object;
class SceneObject;
}  // namespace eng

namespace tomo {

// What the libraries below the interface initialiser ask of it: the object the interface's parts
// hang under, the zoom slider and the on-screen controls the user chose. The initialiser is the
// one implementation.
class LessonInterface {
public:
    using ZoomCallback = std::function<void(float)>;
    static constexpr const char* objectName = "Managers";

    virtual ~LessonInterface() = default;
    // The scene object holding the interface ("Managers").
    virtual eng::SceneObject* InterfaceObject() = 0;
    virtual eng::SceneObject* GetZoomBar() const = 0;
    virtual float GetZoom() const = 0;
    virtual void SetZoom(float value, bool callback) = 0;
    virtual void SetDeltaZoom(float delta, bool callback) = 0;
    // A zoom listener bound to an owner: it goes when the owner is destroyed.
    virtual eng::ListenerId AddZoomListener(const eng::Object* owner, ZoomCallback callback) = 0;
    virtual void UserWantsZoom(bool wish) = 0;
    virtual void UserWantsController(bool wish) = 0;
    virtual void UserWantsLaser(bool wish) = 0;
    virtual bool UserWantsZoom() const = 0;
    virtual bool UserWantsController() const = 0;
    virtual bool UserWantsLaser() const = 0;
};

}  // namespace tomo

namespace tomo::interface_hooks {

using VerticalQuery = bool (*)();
using StartUp = void (*)();
using InstanceQuery = LessonInterface* (*)();
using PresenceQuery = bool (*)();
using ShareQuery = float (*)();

// The initialiser registers its answer.
void RegisterVerticalQuery(VerticalQuery query);
// Whether the lesson interface is laid out for a portrait screen; false when no interface is linked.
bool IsVertical();

// The initialiser registers how it is found: `instance` gives the scene's initialiser (found on
// "Managers", or null after a warning), `present` whether one has been made in this scene.
void RegisterInstance(InstanceQuery instance, PresenceQuery present);
// The scene's interface; null without one, or when no interface is linked.
LessonInterface* Instance();
// Whether the scene's interface has been made; false when no interface is linked.
bool HasInstance();
// The object the interface's parts hang under, or null.
eng::SceneObject* InterfaceObject();

// The side panel registers the share of the screen it takes (0 to 1).
void RegisterSidePanelShare(ShareQuery query);
// The side panel's share of the screen; 0 when no side panel is linked.
float SidePanelShare();

// A part the full landscape interface starts after its own pop-ups (the exams' trigger).
void RegisterLandscapeStartUp(StartUp startUp);
// Runs the registered parts in registration order.
void RunLandscapeStartUps();

}  // namespace tomo::interface_hooks
