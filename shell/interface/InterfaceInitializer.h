#pragma once
// The lesson scene's interface start, on the scene object "Managers": the style from the
// screen's orientation, the zoom slider, the track and side panel, the toolbars and triggers of
// the full landscape interface, and the on-screen controls the user last chose. Afterwards it
// answers whether the layout is vertical and gives access to the zoom slider, also to the libraries
// below it through the interface hooks. When the window turns to the other orientation the scene
// is loaded again, back on the user's step, so that the other style is chosen.
#include "camera/rig/ZoomSliderHandler.h"
#include "engine/core/Engine.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

class InterfaceInitializer : public eng::Behaviour, public LessonInterface {
    TOMO_COMPONENT(InterfaceInitializer)

    static constexpr const char* objectName = LessonInterface::objectName;
    static constexpr const char* zoomPref = "ShowZoomBar";
    static constexpr const char* controllerPref = "ShowController";
    static constexpr const char* laserPref = "ShowLaserPointer";
    // Frames between start and the side panel's opening.
    static constexpr int panelOpenFrames = 10;

    bool vertical = false;
    bool simplified = false;
    bool userWantsZoom = true;
    bool userWantsController = false;
    bool userWantsLaser = false;
    eng::Ref<eng::SceneObject> zoomMenu;
    eng::Ref<ZoomSliderHandler> zoomHandler;
    eng::Ref<eng::SceneObject> controllerMenu;
    eng::Ref<eng::SceneObject> laserMenu;

    // The cached component, else the one on "Managers"; null (after logging) without that object.
    static InterfaceInitializer* instance();
    static bool HasInstance();
    // False when the scene has no initialiser.
    static bool isVertical();

    void UserWantsZoom(bool wish) override;
    void UserWantsController(bool wish) override;
    void UserWantsLaser(bool wish) override;
    bool UserWantsZoom() const override;
    bool UserWantsController() const override;
    bool UserWantsLaser() const override;

    eng::SceneObject* InterfaceObject() override { return gameObject(); }
    eng::SceneObject* GetZoomBar() const override;
    float GetZoom() const override;
    void SetZoom(float value, bool callback) override;
    void SetDeltaZoom(float delta, bool callback) override;
    // A zoom listener bound to an owner: it goes when the owner is destroyed.
    eng::ListenerId AddZoomListener(const eng::Object* owner, ZoomSliderHandler::ZoomCallback callback) override;

    std::string DebugState() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool fullLandscape() const { return !vertical && !simplified; }
    void ChooseStyle();
    static bool PortraitScreen();
    void ScreenTurned();
    void PlaceZoomSlider();
    void StartFullLandscape();
    void ApplyStoredWishes();
    void ArrowKeys();
    eng::Routine OpenPanelLater();
};

}  // namespace tomo
