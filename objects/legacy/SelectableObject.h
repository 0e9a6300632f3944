#pragma once
// A selectable piece of the older scene model: it knows its centre, its highlight objects and
// hit boxes, turns transparent by swapping shader, colour and texture on some renderers'
// materials, shows a detail view by hiding renderers and showing objects, and tells the scene's
// lesson hook when its detail view changes. ConvertToCamGroup() (authoring) gives it the camera
// set-up of the newer selectables.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "objects/legacy/SelectableSetups.h"

namespace eng {
class Transform;
}  // namespace eng

namespace tomo {

class UniqueLessonManager;

class SelectableObject : public eng::Behaviour {
    TOMO_COMPONENT(SelectableObject)

    // The colour of a name of the table (case-sensitive) or of six hexadecimal digits (RRGGBB);
    // anything else gives the fallback yellow (1, 0.9215686, 0.0156863).
    static eng::Color EvalColor(std::string_view name);

    eng::Ref<eng::SceneObject> center;  // unset: the direct child named "Center"
    float idealObservationDistance = 1;
    float minObservationDistance = 0.5f;
    float maxObservationDistance = 1.5f;
    std::string ID;  // base of the unique id; empty: the object's name
    bool shouldLimitCameraRotation = false;
    float minRotationX = -45;
    float maxRotationX = 45;
    float minRotationY = -60;
    float maxRotationY = 60;
    std::vector<eng::Ref<eng::SceneObject>> hitboxes;
    std::vector<eng::Ref<eng::SceneObject>> highlights;
    // Scene data that no operation reads.
    bool showAnimationBar = false;
    eng::Ref<AnimatorControl> animatorControl;
    eng::Ref<eng::SceneObject> cameraGuideForAnimation;
    eng::Ref<eng::SceneObject> cameraTargetForAnimation;
    TransparencySetup transparencySetup;
    DetailSetup detailSetup;
    bool canHighlight = true;
    bool canAlpha = false;
    bool canShowDetail = false;

    // Takes the lesson hook, the "Center" and "Highlight" children and marks the hit boxes.
    // Every operation below runs it first when it has not run yet.
    void Initialize();
    eng::Transform* GetCenter();
    // ID (or the name), "p", the world position "(x.x, y.y, z.z)", then the ancestors' names
    // from the parent up to (not including) "SceneObjects". Numbers always use '.'.
    std::string GetUniqueID();

    // This object and every selectable below it, when canHighlight.
    void Highlight(bool highlight, eng::Color c);
    void Highlight(bool highlight, std::string_view colorName);
    // This object only.
    void HighlightSingle(bool isHighlighted, eng::Color color);
    void HighlightSingle(bool isHighlighted, std::string_view colorName);
    bool IsHighlighted();
    // "RRGGBB" of the last highlight colour (each channel cut to 0..255).
    std::string GetLastHighlightColor();

    void SetTransparent(bool transparent);
    bool IsTransparent();
    void ShowDetail(bool show);
    bool IsShowingDetail();

    // Authoring: adds an MCTGDefault with this object's distances, limits, centre and a new
    // "CamPos" anchor child.
    void ConvertToCamGroup();

protected:
    void Awake() override;

private:
    void EnsureInitialized();
    void FindChildren(bool takeHighlight);
    eng::SceneObject* DirectChild(std::string_view name, bool last) const;

    eng::Ref<eng::SceneObject> highlight;
    eng::Ref<UniqueLessonManager> uniqueManager;
    eng::Color lastHighlightColor = eng::Color::clear;
    bool isAlpha = false;
    bool isShowingDetail = false;
    bool initialized = false;
};

}  // namespace tomo
