/*
 * Runs the zoom slider's handler inside the real template, so the wiring between the slider
 * control and the handler is tested along with the handler's own logic. Each test builds a fresh
 * slider and collects in one list the values its listeners are given. The order and number of
 * entries in that list show which route a value took.
 */
#include <gtest/gtest.h>

#include "camera/rig/ZoomSliderHandler.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// The sample book's zoom slider template, with a listener recording what it hears.
class ZoomSlider : public eng::test::EngineTest {
protected:
    ZoomSlider() {
        eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
        auto t = eng::Resources::LoadTemplate("Style-Default/ZoomSlider");
        root = eng::Instantiate(*t);
        handler = root->GetComponent<ZoomSliderHandler>();
    }
    void Listen() {
        handler->AddListener([this](float v) { heard.push_back(v); });
    }
    eng::SceneObject* root = nullptr;
    ZoomSliderHandler* handler = nullptr;
    std::vector<float> heard;
};

TEST_F(ZoomSlider, HolderStaysHiddenUntilTheFirstListener) {
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(ZoomSliderHandler::instance(), handler);
    EXPECT_FALSE(root->GetChild(0)->activeSelf());
    // An empty callback is refused with id 0 and does not count as the first listener, so the
    // holder stays hidden.
    EXPECT_EQ(handler->AddListener(nullptr), 0u);
    EXPECT_FALSE(root->GetChild(0)->activeSelf());
    Listen();
    EXPECT_TRUE(root->GetChild(0)->activeSelf());
}

TEST_F(ZoomSlider, SetValueCallsListenersOnlyWhenAsked) {
    Listen();
    handler->SetValue(0.3f, false);
    EXPECT_FLOAT_EQ(handler->GetValue(), 0.3f);
    EXPECT_TRUE(heard.empty());
    handler->SetValue(0.6f, true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], 0.6f);
    // A change relative to the current value: 0.6 - 0.1 = 0.5.
    handler->SetDeltaValue(-0.1f, true);
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
}

// Tying a listener to an object removes it when that object is destroyed, so 0.6 is heard and the
// later 0.2 is not. A null owner is refused with id 0.
TEST_F(ZoomSlider, AnOwnedListenerGoesWithItsOwner) {
    eng::SceneObject* owner = eng::SceneObject::Create("Zoomer");
    handler->AddListener(owner, [this](float v) { heard.push_back(v); });
    EXPECT_EQ(handler->AddListener(nullptr, [](float) {}), 0u);
    handler->SetValue(0.6f, true);
    eng::DestroyImmediate(owner);
    EXPECT_EQ(handler->callbacks.listenerCount(), 0u);
    handler->SetValue(0.2f, true);
    EXPECT_EQ(heard, std::vector<float>{0.6f});
}

struct RefreshCase {
    float start, left;
};

class ZoomRefresh : public ZoomSlider, public ::testing::WithParamInterface<RefreshCase> {};

// The slider is moved by 0.01 so that its value really changes: 0.5 goes to 0.51, while 1.0 has no
// room above and goes to 0.99. The slider keeps the nudged value; only the listeners finish on the
// starting one.
TEST_P(ZoomRefresh, NudgesTheSliderAndEndsTheListenersOnTheValue) {
    Listen();
    handler->SetValue(GetParam().start, false);
    handler->Refresh();
    EXPECT_TRUE(heard.empty());  // the routine waits a frame first
    Frames(3);
    ASSERT_EQ(heard.size(), 3u);  // through the slider's binding, directly, then the value itself
    EXPECT_FLOAT_EQ(heard[0], GetParam().left);
    EXPECT_FLOAT_EQ(heard[1], GetParam().left);
    EXPECT_FLOAT_EQ(heard[2], GetParam().start);
    EXPECT_FLOAT_EQ(handler->GetValue(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Values, ZoomRefresh, ::testing::Values(RefreshCase{0.5f, 0.51f}, RefreshCase{1.0f, 0.99f}));

}  // namespace
}  // namespace tomo::test
