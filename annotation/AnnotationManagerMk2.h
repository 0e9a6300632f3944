#pragma once
// The scene's annotation manager: the editing state and the annotation anchors of each step.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace tomo {

class AnnotationManagerMk2 : public eng::Behaviour {
    TOMO_COMPONENT(AnnotationManagerMk2)

    // True while an annotation is being edited; camera and drag input stand still meanwhile.
    // False at start; the engine's.
    static bool& editing();

    // The annotation anchors recorded for each step id.
    std::map<std::string, std::vector<eng::Ref<eng::SceneObject>>> anchorsByStep;
    // The step whose anchors are shown ("" before any).
    std::string shownStep;

    // The scene's manager, or null when the scene has none.
    static AnnotationManagerMk2* instance();
    // Ends editing and shows only the anchors recorded for the step.
    static void ShowStep(const std::string& stepId);
    // Ends editing. The scene's manager has no annotation camera of its own yet, so ending an
    // edit only clears the flag.
    void EndEdit(bool destroy);

    void AddAnchor(const std::string& stepId, eng::SceneObject* anchor);

    // The zoom factor last given to SetZoom (the plotter's zoom).
    float currentZoom = 1;
    // Keeps the zoom for the annotations; the stand-in has no anchors to rescale yet.
    void SetZoom(float z) { currentZoom = z; }
};

}  // namespace tomo
