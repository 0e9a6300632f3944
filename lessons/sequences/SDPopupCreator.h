#pragma once
// The sequence picker: a button on the interface ("LoadSDButton") that opens a panel listing
// every track grouped by its starting scene, a header per scene and a button per track; a click
// on a track opens it with no question. Built once per scene, at its start.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "lessons/Track.h"

namespace tomo {

// The tracks of one starting scene, in the track table's order.
struct SDSceneGroup {
    std::string scene;
    std::vector<TrackPtr> tracks;
};

class SDPopupCreator : public eng::Behaviour {
    TOMO_COMPONENT(SDPopupCreator)

    // The scene that has no place in the picker.
    static inline const std::string hiddenScene = "Tutorial";

    eng::Ref<eng::SceneObject> myPopUpPanel;
    eng::Ref<eng::SceneObject> buttonSDLoader;

    // Groups the tracks by starting scene, scenes in the order they first come.
    static std::vector<SDSceneGroup> GroupByStartingScene(const TrackTable& tracks);

    void ShowPopUp(bool show);
    void CreateSDPopup();
    void LoadSD(const std::string& scenefile, const std::string& sd);

protected:
    void Start() override;

private:
    void AddScene(eng::SceneObject& header, eng::SceneObject& list, const SDSceneGroup& group);
    void AddTrack(eng::SceneObject& button, eng::SceneObject& list, const std::string& scene, const Track& track);
};

}  // namespace tomo
