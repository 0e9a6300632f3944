// The sample book's viewer template: made closed under the overlay canvas on first use, a picture
// opens it unzoomed and centred with the minimap over the whole picture, closing keeps it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "panels/content/ImageViewer.h"
#include "shell/CanvasManager.h"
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

TEST_F(ViewerTemplate, AMissingTextureOpensNothing) {
    EXPECT_FALSE(ImageViewer::SetTexture("Images/None"));
    ImageViewer* viewer = ImageViewer::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isOpen);
}

}  // namespace
}  // namespace tomo::test
