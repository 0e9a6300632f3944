#pragma once
// Keeps a mesh object showing the opposite of its highlight object: after every change of the
// highlight's activity, the mesh takes the highlight's previous activity.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class AutoToggleMeshActivity : public eng::Behaviour {
    TOMO_COMPONENT(AutoToggleMeshActivity)

    eng::Ref<eng::SceneObject> meshObject;
    eng::Ref<eng::SceneObject> highlightObject;

protected:
    void Start() override;
    void Update() override;

private:
    // False once the missing objects are reported, until both are set again.
    bool ReportMissing();

    bool highlightLastState = false;
    bool highlightChangedState = false;
    bool reportedMissing = false;
};

}  // namespace tomo
