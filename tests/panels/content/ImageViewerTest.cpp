// The viewer's zoom and minimap, and the image that grows in steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/content/media/UIResizableImage.h"
#include "panels/content/media/ViewerMinimap.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Drives a zoomable picture and its minimap through a small interface built by hand, and checks
// that slider, scroll position and minimap rectangle agree. The fixture wires a masked scroll
// view, a minimap area with a preview rectangle, and a slider into one ViewerMinimap. The tests
// set the slider or the scroll position first and then call the matching Modify method themselves,
// so each direction of the link is checked alone. The rectangle is read through its anchors, which
// are fractions of the minimap's area. The last test uses only the fixture's canvas, for an image
// that is scaled in steps.
class Viewer : public eng::test::EngineTest {
protected:
    Viewer() {
        root = Ui("Canvas", nullptr, {800, 600});
        root->gameObject()->AddComponent<eng::Canvas>();
        auto* scroll = Ui("Scroll", root->gameObject(), {400, 300});
        auto* maskObject = Ui("Mask", scroll->gameObject(), {400, 300});
        maskObject->gameObject()->AddComponent<eng::Image>();
        auto* mask = maskObject->gameObject()->AddComponent<eng::Mask>();
        // The picture has the mask's own size, so at zoom 1 it is wholly in view and at zoom 2
        // exactly half of each side is.
        picture = Ui("Picture", maskObject->gameObject(), {400, 300});
        auto* scrollRect = scroll->gameObject()->AddComponent<eng::ScrollRect>();
        scrollRect->viewport = maskObject;
        scrollRect->content = picture;
        // Clamped movement without inertia keeps the picture from springing past its edge or
        // gliding on between two steps of a test.
        scrollRect->movementType = eng::ScrollRect::MovementType::Clamped;
        scrollRect->inertia = false;
        area = Ui("Minimap", root->gameObject(), {200, 150});
        auto* micro = area->gameObject()->AddComponent<eng::Image>();
        preview = Ui("Preview", area->gameObject(), {10, 10});
        auto* sliderObject = Ui("Zoom", root->gameObject(), {200, 20});
        slider = sliderObject->gameObject()->AddComponent<eng::Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        minimap = root->gameObject()->AddComponent<ViewerMinimap>();
        minimap->macroImage = picture->gameObject()->AddComponent<eng::Image>();
        minimap->microImage = micro;
        minimap->previewArea = preview;
        minimap->totalPreviewArea = area;
        minimap->mask = mask;
        minimap->slider = slider;
        minimap->macroScrollRect = scrollRect;
        // The frame runs only after every reference is set, because a ViewerMinimap with missing
        // ones disables itself.
        Frames(1);
    }
    eng::RectTransform* Ui(const std::string& name, eng::SceneObject* parent, eng::Vector2 size) {
        auto* o = eng::SceneObject::Create(name, parent, &eng::TypeOf<eng::RectTransform>());
        auto* rt = static_cast<eng::RectTransform*>(o->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
    eng::ScrollRect* scroll() { return minimap->macroScrollRect.get(); }
    // Compares all four anchor coordinates with a small tolerance, since they come out of float
    // divisions; the text tells which step of a test failed.
    void ExpectPreview(eng::Vector2 min, eng::Vector2 max, const char* what) {
        EXPECT_NEAR(preview->anchorMin().x, min.x, 1e-4f) << what;
        EXPECT_NEAR(preview->anchorMin().y, min.y, 1e-4f) << what;
        EXPECT_NEAR(preview->anchorMax().x, max.x, 1e-4f) << what;
        EXPECT_NEAR(preview->anchorMax().y, max.y, 1e-4f) << what;
    }

    eng::RectTransform *root = nullptr, *picture = nullptr, *area = nullptr, *preview = nullptr;
    eng::Slider* slider = nullptr;
    ViewerMinimap* minimap = nullptr;
};

TEST_F(Viewer, ANewPictureIsUnzoomedCentredAndWhollyMarked) {
    // A zoom left over from an earlier picture, set without a notification: SetSprite itself has
    // to bring the slider back to 0.
    slider->SetValueWithoutNotify(7);
    minimap->SetSprite("Images/Map");
    EXPECT_EQ(minimap->macroImage->sprite, "Images/Map");
    EXPECT_EQ(minimap->microImage->sprite, "Images/Map");
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(picture->localScale(), eng::Vector3::one);
    ExpectPreview({0, 0}, {1, 1}, "full coverage");
    // With the whole picture in view, the minimap asks for the middle (never NaN) and the
    // rectangle still covers everything.
    minimap->ModifyByMinimap();
    EXPECT_TRUE(std::isfinite(scroll()->normalizedPosition().x));
    EXPECT_TRUE(std::isfinite(scroll()->normalizedPosition().y));
    minimap->ModifyByDrag();
    ExpectPreview({0, 0}, {1, 1}, "still full");
}

TEST_F(Viewer, SliderFiveZoomsTwiceAndMarksHalfTheMinimap) {
    minimap->SetSprite("Images/Map");
    slider->SetValueWithoutNotify(5);
    minimap->ModifyBySlider();
    // Value 5 on the slider's range of 0 to 10 gives zoom 2. Half of each side is then in view, so
    // the centred rectangle runs from 0.25 to 0.75.
    EXPECT_FLOAT_EQ(minimap->Zoom(), 2);
    EXPECT_EQ(picture->localScale(), eng::Vector3(2, 2, 1));
    minimap->ModifyByDrag();
    ExpectPreview({0.25f, 0.25f}, {0.75f, 0.75f}, "centred at zoom 2");
}

TEST_F(Viewer, ScrollAndMinimapFollowEachOther) {
    minimap->SetSprite("Images/Map");
    slider->SetValueWithoutNotify(5);
    minimap->ModifyBySlider();
    struct Case {
        eng::Vector2 scroll, min, max;
    };
    // At zoom 2 the rectangle is 0.5 wide and has 0.5 left to travel, so its lower corner is the
    // scroll position times 0.5. Scroll y 0.25 gives 0.125 to 0.625.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0.5f, 0.5f}},
        {{1, 1}, {0.5f, 0.5f}, {1, 1}},
        {{1, 0}, {0.5f, 0}, {1, 0.5f}},
        {{0.5f, 0.25f}, {0.25f, 0.125f}, {0.75f, 0.625f}},
    };
    for (const Case& c : cases) {
        scroll()->SetNormalizedPosition(c.scroll);
        minimap->ModifyByDrag();
        ExpectPreview(c.min, c.max, "scrolled");
        Frames(1);
        // Moves the view away first, so that the next call has to work the position out from the
        // rectangle instead of finding it already there.
        scroll()->SetNormalizedPosition({0.5f, 0.5f});
        minimap->ModifyByMinimap();  // back to where the rectangle is
        EXPECT_NEAR(scroll()->normalizedPosition().x, c.scroll.x, 1e-3f);
        EXPECT_NEAR(scroll()->normalizedPosition().y, c.scroll.y, 1e-3f);
    }
}

TEST_F(Viewer, TheRectangleStaysWhileItIsDragged) {
    minimap->SetSprite("Images/Map");
    slider->SetValueWithoutNotify(5);
    minimap->ModifyBySlider();
    minimap->ModifyByDrag();
    minimap->gameObject()->SendMessage("OnDragStart");
    // The view goes to the corner during the drag, but the rectangle must keep its anchors, or it
    // would slip from under the pointer.
    scroll()->SetNormalizedPosition({1, 1});
    minimap->ModifyByDrag();
    ExpectPreview({0.25f, 0.25f}, {0.75f, 0.75f}, "locked");
    minimap->gameObject()->SendMessage("OnDragEnd");
    minimap->ModifyByDrag();
    // After the drag the same scroll position counts again: 1 times 0.5 puts the lower corner at
    // 0.5.
    ExpectPreview({0.5f, 0.5f}, {1, 1}, "free again");
}

TEST_F(Viewer, APictureWithoutAreaLeavesTheRectangle) {
    minimap->SetSprite("Images/Map");
    const eng::Vector2 min = preview->anchorMin(), max = preview->anchorMax();
    // With a width of 0 there is no visible share to work out, so the anchors must stay as they
    // were before the slider moved.
    picture->SetSizeDelta({0, 300});
    slider->SetValueWithoutNotify(5);
    minimap->ModifyBySlider();
    EXPECT_EQ(preview->anchorMin(), min);
    EXPECT_EQ(preview->anchorMax(), max);
}

TEST_F(Viewer, MissingReferencesDisableTheMinimap) {
    // The component gets none of its references. SetSprite then has to log the owner's name and
    // switch the component off.
    auto* bare = eng::SceneObject::Create("Bare")->AddComponent<ViewerMinimap>();
    bare->SetSprite("Images/Map");
    EXPECT_TRUE(log.Contains("Improper setup of ViewerMinimap on Bare"));
    EXPECT_FALSE(bare->enabled());
}

TEST_F(Viewer, CheckLimitsClampsEachCoordinate) {
    EXPECT_EQ(ViewerMinimap::CheckLimits({-1, 2}), eng::Vector2(0, 1));
    EXPECT_EQ(ViewerMinimap::CheckLimits({0.3f, 0.7f}), eng::Vector2(0.3f, 0.7f));
}

TEST_F(Viewer, ResizableImageStepsBetweenOneAndMax) {
    auto* image = Ui("Resizable", root->gameObject(), {100, 100});
    // The scale set before the component is added is its base: the expected scale is 2 times mod
    // throughout, not mod alone.
    image->SetLocalScale({2, 2, 1});
    auto* r = image->gameObject()->AddComponent<UIResizableImage>();
    Frames(1);
    struct Step {
        bool up;
        int times;
        float mod;
    };
    // Each step changes mod by 0.2 within 1 to 4. One step up gives 1.2, twenty more would give
    // 5.2 but stop at 4, one down gives 3.8, and thirty down stop at 1.
    const Step steps[] = {{true, 1, 1.2f}, {true, 20, 4}, {false, 1, 3.8f}, {false, 30, 1}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) s.up ? r->ScaleUp() : r->ScaleDown();
        EXPECT_NEAR(r->mod, s.mod, 1e-4f);
        EXPECT_NEAR(image->localScale().x, 2 * s.mod, 1e-3f);
    }
    r->ReScale(3);
    EXPECT_NEAR(image->localScale().x, 2, 1e-3f);  // the scale waits for the next step
    // ReScale has set mod to 3, so one step up makes it 3.2, and the base of 2 gives 6.4.
    r->ScaleUp();
    EXPECT_NEAR(image->localScale().x, 6.4f, 1e-3f);
}

}  // namespace
}  // namespace tomo::test
