#pragma once
// One historical event on a timeline. On its first frame it builds its visible parts from style
// templates: a pin at "PinPosition" (and a second pin shown while the camera selects the event),
// a tile at "TilePosition" with the event's date and title, and optionally a line from the pin to
// the tile. Clicking the tile or the pin selects the event's step.
#include <string>

#include "camera/input/ScreenInput.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/LineDrawer.h"
#include "kits/science/history/HistoryWidgets.h"
#include "kits/science/history/KeepTransformsApart.h"

namespace tomo {

class TimelineEvent : public eng::Behaviour {
    TOMO_COMPONENT(TimelineEvent)

    std::string stepName;
    eng::Ref<KeepTransformsApart> aparter;
    bool drawLineFromPinToTile = false;

    void EventTileClicked();
    // Authoring aid: places template copies "TMP_TILE" and "TMP_PIN" to look at the layout.
    void CreateSelectorAndAdd();

    eng::SceneObject* tile() const { return myEventTile_.get(); }
    eng::SceneObject* pin() const { return pin_.get(); }
    eng::SceneObject* selectedPin() const { return selectedPin_.get(); }
    eng::Transform* pinPosition() const { return pinPos_.get(); }
    eng::Transform* tilePosition() const { return tilePos_.get(); }
    ContentTileHelper* helper() const { return eventHelper_.get(); }
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void FindPlaces();
    void BuildLine();
    void BuildTile();
    void BuildPins();
    eng::SceneObject* Place(const char* templateName, eng::Transform* under, eng::Vector3 at, bool turned);

    eng::Ref<eng::SceneObject> myEventTile_;
    eng::Ref<ContentTileHelper> eventHelper_;
    eng::Ref<eng::Transform> pinPos_, tilePos_, tileFixPos_, tilePosForLine_;
    eng::Ref<eng::LineRenderer> myLineRenderer_;
    eng::Ref<LineDrawer> myLineDrawer_;
    eng::Ref<eng::SceneObject> pin_, selectedPin_;
    ScreenInput::Handler pinClick_;
    bool built_ = false;
};

// A clickable preview that registers its own free step holding `myObject`, so that selecting
// that step enters myObject's step set-ups.
class HistoryPreviewObject : public eng::Behaviour {
    TOMO_COMPONENT(HistoryPreviewObject)

    eng::Ref<eng::SceneObject> myObject;
    std::string stepName;

    // Selects the step once per press: the short click and the pointer message "SingleClick" of
    // the same press do not select it twice.
    void SingleClick();

protected:
    void Start() override;

private:
    ScreenInput::Handler click_;
    int lastFrame_ = -1;
};

}  // namespace tomo
