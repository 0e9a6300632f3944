#pragma once
// Small components of annotation interfaces: plain forwarding of interface events to the
// annotation manager, a stepwise width choice, per-mode lists of interface objects, and colour
// and text copying inside annotation panels.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Vector3.h"

namespace eng {
class Graphic;
class InputField;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

namespace tomo {

class AnnotationManagerMk2;

// Each operation forwards to the scene's annotation manager.
class UIAnnManInterfaceInst : public eng::Behaviour {
    TOMO_COMPONENT(UIAnnManInterfaceInst)

    void AddText();
    void StartErase();
    void StartDraw();
    void StopDraw();
    void SetColour(const std::string& code);
    void SetWidth(float width);
    void StartEdit();
    void EndEdit();
    void Show();
    void Hide();
    void DestroyAnnotation();
};

// A width chosen among a few sizes, with an optional marker scaled by it.
class UIAnnSizeControl : public eng::Behaviour {
    TOMO_COMPONENT(UIAnnSizeControl)

    eng::Ref<eng::Transform> marker;
    std::vector<float> sizes{0.05f, 0.1f, 0.2f, 0.5f};
    int currentSize = 0;
    eng::Vector3 startSizeMarker{1, 1, 1};

    // The size at currentSize, the index clamped to the sizes (0 without sizes).
    float size() const;
    void SetSize(int index);
    void Increase() { SetSize(currentSize + 1); }
    void Decrease() { SetSize(currentSize - 1); }
    void UpdateSizes();

protected:
    void Start() override;
};

// Lists of interface objects switched on or off per mode; only the interface calls it.
class UIAnnotationUIControl : public eng::Behaviour {
    TOMO_COMPONENT(UIAnnotationUIControl)

    std::vector<eng::Ref<eng::SceneObject>> editing, drawing, writing, looking, hide;
    eng::Ref<AnnotationManagerMk2> manager;

    void Show();
    void Hide();
    void Edit();
    void Draw();
    void Write();
    void SetList(const std::vector<eng::Ref<eng::SceneObject>>& list, bool enable);
    void SetObject(eng::SceneObject* object, bool enable);

protected:
    void Start() override;

private:
    // looking, drawing, writing, editing, hide
    void Apply(bool l, bool d, bool w, bool e, bool h);
};

// Gives a list of graphics the colour of one graphic (its own by default).
class AUIPutColorOnText : public eng::Behaviour {
    TOMO_COMPONENT(AUIPutColorOnText)

    std::vector<eng::Ref<eng::Graphic>> targetElements;
    eng::Ref<eng::Graphic> targetColour;

    void SetColour();

protected:
    void Start() override;
};

// Writes a text input's text into a list of texts (the input's own text by default).
class UIInputFieldFlush : public eng::Behaviour {
    TOMO_COMPONENT(UIInputFieldFlush)

    eng::Ref<eng::InputField> targetInputField;
    std::vector<eng::Ref<eng::Text>> targetTexts;

    void Flush();

protected:
    void Start() override;
};

}  // namespace tomo
