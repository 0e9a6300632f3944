/*
 * Keeps sizes in step with a source that may change while the program runs. The components find
 * their targets in Start, then write on each Update, or on LateUpdate for UICopySize. Where both a
 * source object and screen fractions can be set, the object wins. Rectangles are resized through
 * SetSize, which skips equal values, while layout elements have their preferred sizes written
 * directly.
 */
#include "panels/layout/SizeCopiers.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Screen.h"

namespace tomo {

TOMO_REGISTER(CopyReferenceSize, eng::Behaviour,
              fields(reference, setReferenceWidth, setReferenceHeight, useScreenWidthPercentage, useScreenHeightPercentage))
TOMO_REGISTER(CopyReferenceSizeToLayout, eng::Behaviour,
              fields(reference, setReferenceWidth, setReferenceHeight, preferredHeightInScreenPercentage,
                     preferredWidthInScreenPercentage))
TOMO_REGISTER(SetPreferredSize, eng::Behaviour,
              fields(preferredHeightInScreenPercentage, preferredWidthInScreenPercentage, childText))
TOMO_REGISTER(UICopySize, eng::Behaviour, fields(copyFrom, copyTo))

bool IsPortraitScreen() { return eng::Screen::height() > eng::Screen::width(); }
// Not the opposite of portrait: on a square screen both are false.
bool IsLandscapeScreen() { return eng::Screen::width() > eng::Screen::height(); }

namespace {
using Axis = eng::RectTransform::Axis;
// Resizes only on a change, so an unchanged size does not lay the canvas out again.
void SetSize(eng::RectTransform& rt, Axis axis, float size) {
    // The axis doubles as an index into the size, so its values must match the order x, y.
    if (rt.rect().size()[static_cast<int>(axis)] != size) rt.SetSizeWithCurrentAnchors(axis, size);
}
float ScreenW() { return static_cast<float>(eng::Screen::width()); }
float ScreenH() { return static_cast<float>(eng::Screen::height()); }
// Disabling ends the updates of a component that has no target to write to.
void Disable(eng::Behaviour& b) {
    eng::Log::Error("Improperly set up SetPreferredSize for " + b.gameObject()->name);
    b.SetEnabled(false);
}
}  // namespace

void CopyReferenceSize::Start() {
    myTransform = eng::RectTransform::Of(gameObject());
    if (!myTransform) Disable(*this);
}

void CopyReferenceSize::Update() {
    eng::RectTransform* own = myTransform.get();
    if (!own) return;
    // A reference decides alone: the return below skips the screen fractions even when both axis
    // flags are off.
    if (eng::RectTransform* ref = reference.get()) {
        eng::Vector2 size = ref->rect().size();
        if (setReferenceHeight) SetSize(*own, Axis::Vertical, size.y);
        if (setReferenceWidth) SetSize(*own, Axis::Horizontal, size.x);
        return;
    }
    // The value is a fraction of 1, not of 100: 0.5 on a screen 1920 wide gives 960. Zero is
    // applied as a size of 0.
    if (useScreenWidthPercentage >= 0) SetSize(*own, Axis::Horizontal, useScreenWidthPercentage * ScreenW());
    if (useScreenHeightPercentage >= 0) SetSize(*own, Axis::Vertical, useScreenHeightPercentage * ScreenH());
}

void CopyReferenceSizeToLayout::Start() {
    myElement = GetComponent<eng::LayoutElement>();
    if (!myElement) Disable(*this);
}

void CopyReferenceSizeToLayout::Update() {
    eng::LayoutElement* e = myElement.get();
    if (!e) return;
    if (eng::RectTransform* ref = reference.get()) {
        eng::Vector2 size = ref->rect().size();
        if (setReferenceHeight) e->preferredHeight_ = size.y;
        if (setReferenceWidth) e->preferredWidth_ = size.x;
        return;
    }
    // The axes are independent: a fraction for the height alone leaves the element's preferred
    // width as it was.
    if (preferredHeightInScreenPercentage >= 0) e->preferredHeight_ = preferredHeightInScreenPercentage * ScreenH();
    if (preferredWidthInScreenPercentage >= 0) e->preferredWidth_ = preferredWidthInScreenPercentage * ScreenW();
}

void SetPreferredSize::Start() {
    myElement = GetComponent<eng::LayoutElement>();
    if (!myElement) Disable(*this);
}

void SetPreferredSize::Update() {
    eng::LayoutElement* e = myElement.get();
    if (!e) return;
    if (eng::Text* text = childText.get()) {
        // The element gets a fifth more height than the text asks for, so 50 becomes 60. The width
        // is not touched, and the fractions are not read while a child text is set.
        e->preferredHeight_ = text->preferredHeight() * 1.2f;
        return;
    }
    if (preferredHeightInScreenPercentage >= 0) e->preferredHeight_ = preferredHeightInScreenPercentage * ScreenH();
    if (preferredWidthInScreenPercentage >= 0) e->preferredWidth_ = preferredWidthInScreenPercentage * ScreenW();
}

void UICopySize::Start() {
    if (!copyTo) copyTo = eng::RectTransform::Of(gameObject());
    // Without both ends there is nothing to copy, so the component removes itself; the test comes
    // after copyTo has had its default.
    if (!copyTo || !copyFrom) eng::Destroy(this, 0);
}

void UICopySize::LateUpdate() {
    eng::RectTransform* from = copyFrom.get();
    eng::RectTransform* to = copyTo.get();
    // Tested again on each call, since either rectangle may be destroyed after Start.
    if (!from || !to) return;
    eng::Vector2 size = from->rect().size();
    SetSize(*to, Axis::Horizontal, size.x);
    SetSize(*to, Axis::Vertical, size.y);
}

}  // namespace tomo
