// QR codes from pixels (bottom row first, blue only) and the update notice.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/codec/Bitmap.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/net/Browser.h"
#include "engine/scene3d/looks/Texture.h"
#include "services/qr/QRCodeFromCamera.h"
#include "services/qr/UpdateNotice.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Feeds pixel arrays and a generated picture to the QR reader, then drives the update notice from
// showing to ignoring. The reader first turns pixels into one byte each, flipping the rows and
// keeping only blue, and decodes those bytes; unreadable pixels throw. The notice opens its window
// for a version unless that version is the one remembered in the preferences, in which case it
// removes itself.
TEST(QrPixels, BottomUpRowsBecomeTopDownBlueBytes) {
    // Bottom row blue 10, 20; top row 30, 40.
    std::vector<eng::Color32> pixels{{1, 2, 10, 255}, {3, 4, 20, 255}, {5, 6, 30, 255}, {7, 8, 40, 255}};
    // The input begins with the bottom row (10, 20) and the output with the top one (30, 40).
    EXPECT_EQ(QRCodeFromCamera::Luminance(pixels, 2, 2), (std::vector<uint8_t>{30, 40, 10, 20}));
    // Four pixels cannot fill 3 x 2 = 6 places.
    EXPECT_THROW(QRCodeFromCamera::Luminance(pixels, 3, 2), std::invalid_argument);
    // The size is right this time, but four pixels hold no code, so the error is of another type.
    EXPECT_THROW(QRCodeFromCamera::DecodeQRFromPixels(pixels, 2, 2), std::runtime_error);
}

TEST(QrPixels, OnlyBlueCountsWhenDecodingATexture) {
    if (std::system("command -v qrencode > /dev/null 2>&1") != 0) GTEST_SKIP() << "qrencode not installed";
    eng::Engine engine;
    eng::test::TempDir dir;
    const std::string png = (dir.path() / "qr.png").string();
    // The picture has 4 pixels to a module and a margin of 2 modules. The quotes keep a path with
    // spaces in one piece.
    ASSERT_EQ(std::system(("qrencode -s 4 -m 2 -o '" + png + "' 'tomo:qr/1'").c_str()), 0);
    std::ifstream f(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    eng::Texture2D tex;
    ASSERT_TRUE(tex.LoadImage(bytes));
    EXPECT_EQ(QRCodeFromCamera::DecodeQRFromTexture(tex), "tomo:qr/1");
    // Red and green noise leaves the code as it was; the same noise in blue spoils it.
    std::vector<eng::Color32> noisy = tex.GetPixels32(), spoiled = noisy;
    for (size_t i = 0; i < noisy.size(); ++i) {
        // The cast keeps the low eight bits, so the values jump about: pixel 7 gives 259, stored
        // as 3.
        noisy[i].r = static_cast<uint8_t>(i * 37);
        noisy[i].g = static_cast<uint8_t>(255 - noisy[i].g);
        spoiled[i].b = static_cast<uint8_t>(i * 37);
    }
    EXPECT_EQ(QRCodeFromCamera::DecodeQRFromPixels(noisy, tex.width(), tex.height()), "tomo:qr/1");
    EXPECT_THROW(QRCodeFromCamera::DecodeQRFromPixels(spoiled, tex.width(), tex.height()), std::runtime_error);
}

class Notice : public eng::test::EngineTest {
protected:
    UpdateNotice* Make() {
        auto* whole = eng::SceneObject::Create("Window");
        auto* window = eng::SceneObject::Create("NoticeWindow", whole);
        auto* message = eng::SceneObject::Create("UpdateMessage", window);
        auto* other = eng::SceneObject::Create("Other", window);
        // The window and the message start switched off, so finding them active later shows that
        // ShowUpdateMessage did it.
        window->SetActive(false);
        message->SetActive(false);
        auto* n = eng::SceneObject::Create("UpdateNotice")->AddComponent<UpdateNotice>();
        n->noticeWindow = window;
        n->updateMessagePanel = message;
        n->otherPanels = {other};
        // Ignoring a version removes this outermost object. The Ref turns false once it is
        // destroyed, where a plain pointer would dangle.
        wholeWindow = whole;
        return n;
    }
    eng::Ref<eng::SceneObject> wholeWindow;
};

TEST_F(Notice, IgnoringAVersionClosesLaterNoticesForItOnly) {
    std::vector<std::string> opened;
    eng::Browser::SetHandler([&](const std::string& url) { opened.push_back(url); });
    UpdateNotice* n = Make();
    n->ShowUpdateMessage("example.org/get", "2.3");
    EXPECT_TRUE(n->noticeWindow->activeSelf());
    EXPECT_TRUE(n->updateMessagePanel->activeSelf());
    EXPECT_FALSE(n->otherPanels[0]->activeSelf());
    n->UserRequestedUpdateRedirect();
    // The address was given without a scheme, and https is put before it.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/get"});
    n->UserIgnoredCurrentUpdate();
    // The objects are gone after the next frame, so the check waits for one.
    Frames(1);
    EXPECT_FALSE(wholeWindow);
    EXPECT_EQ(eng::Prefs::GetString("IgnoredUpdate"), "2.3");
    // This notice removes itself during the test, so it is held in a Ref that can be tested
    // afterwards.
    eng::Ref<UpdateNotice> again(Make());
    again->ShowUpdateMessage("example.org/get", "2.3");
    EXPECT_TRUE(log.Contains("Has ignore for this update"));
    Frames(1);
    EXPECT_FALSE(again);
    // Only 2.3 was remembered, so 2.4 opens the window as usual.
    UpdateNotice* newer = Make();
    newer->ShowUpdateMessage("example.org/get", "2.4");
    EXPECT_TRUE(newer->noticeWindow->activeSelf());
    EXPECT_EQ(newer->updateVersion, "2.4");
}

}  // namespace
}  // namespace tomo::test
