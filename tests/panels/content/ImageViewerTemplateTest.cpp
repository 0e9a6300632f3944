// The sample book's viewer template: made closed under the overlay canvas on first use, a picture
// opens it unzoomed and centred with the minimap over the whole picture, closing keeps it.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "panels/content/media/ImageViewer.h"
#include "panels/widgets/motion/DragPanel.h"
#include "shell/interface/CanvasManager.h"
#include "tests/panels/PanelFixture.h"

namespace tomo::test {
namespace {

class ViewerTemplate : public PanelTest {
protected:
    ViewerTemplate() { FromBook("Style-Default/ImageViewer.tpl.json"); }
};

TEST_F(ViewerTemplate, OpensAPictureAndClosesKeepingIt) {
    ImageViewer* viewer = ImageViewer::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->gameObject()->name, "ImageViewer");
    EXPECT_EQ(viewer->gameObject()->parent(), CanvasManager::GetOverlayCanvasGO());
    EXPECT_FALSE(viewer->isOpen);
    EXPECT_FALSE(viewer->gameObject()->activeSelf());
    ASSERT_TRUE(viewer->minimap);

    ImageViewer::SetSprite("Images/Map");
    Frames(1);
    EXPECT_TRUE(viewer->isOpen);
    EXPECT_TRUE(viewer->gameObject()->activeSelf());
    ViewerMinimap& m = *viewer->minimap;
    EXPECT_EQ(m.macroImage->sprite, "Images/Map");
    EXPECT_EQ(m.microImage->sprite, "Images/Map");
    EXPECT_EQ(m.previewArea->anchorMin(), eng::Vector2(0, 0));
    EXPECT_EQ(m.previewArea->anchorMax(), eng::Vector2(1, 1));

    m.slider->SetValue(5);  // the template binds the slider to the zoom
    EXPECT_NEAR(m.previewArea->anchorMax().x - m.previewArea->anchorMin().x, 0.5f, 1e-4f);

    viewer->CloseViewer();
    EXPECT_FALSE(viewer->isOpen);
    EXPECT_FALSE(viewer->gameObject()->activeSelf());
    EXPECT_EQ(viewer->imagePath, "Images/Map");
    ImageViewer::SetSprite("Images/Other");
    EXPECT_EQ(m.slider->value(), 0);  // each picture starts unzoomed
    EXPECT_EQ(ImageViewer::Instance(), viewer);
}

TEST_F(ViewerTemplate, DraggingTheMinimapRectangleMovesTheView) {
    ImageViewer::SetSprite("Images/Map");
    Frames(1);
    ViewerMinimap& m = *ImageViewer::Instance()->minimap;
    m.slider->SetValue(5);
    Frames(1);
    auto* drag = m.previewArea->gameObject()->GetComponent<DragPanel>();
    ASSERT_NE(drag, nullptr);
    const float startX = m.macroScrollRect->normalizedPosition().x;

    eng::PointerEventData d;
    d.position = {400, 300};
    drag->OnPointerDown(d);
    for (int i = 0; i < 4; ++i) {
        d.delta = {-10, 0};
        d.position = d.position + d.delta;
        drag->OnDrag(d);
    }
    Frames(1);
    EXPECT_TRUE(m.lockByMiniMap);
    const eng::Vector3 held = m.previewArea->localPosition();
    EXPECT_LT(m.macroScrollRect->normalizedPosition().x, startX);  // the view followed leftwards
    Frames(3);
    EXPECT_EQ(m.previewArea->localPosition(), held);  // the scroll view does not move it back

    drag->OnPointerUp(d);
    Frames(2);
    EXPECT_FALSE(m.lockByMiniMap);
}

TEST_F(ViewerTemplate, AMissingTextureOpensNothing) {
    EXPECT_FALSE(ImageViewer::SetTexture("Images/None"));
    ImageViewer* viewer = ImageViewer::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isOpen);
}

}  // namespace
}  // namespace tomo::test
