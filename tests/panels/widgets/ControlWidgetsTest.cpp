// Slider, toggle, colour, fade, text-size and button behaviours.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "camera/core/MCALockCamera.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/device/Device.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "panels/widgets/controls/ColourWidgets.h"
#include "panels/widgets/controls/SliderClickHoldAndDragListener.h"
#include "panels/widgets/controls/SliderWidgets.h"
#include "panels/widgets/controls/TextAndButtonWidgets.h"
#include "panels/widgets/controls/ToggleWidgets.h"
#include "tests/panels/widgets/WidgetFixture.h"

namespace tomo::test {
namespace {

class ControlWidgetTest : public WidgetTest {
protected:
    // The maximum has to leave room for the values a test sets: tests with fractions pass 1, and
    // the relay test passes 100 so that 42 fits.
    eng::Slider* Slider(float max = 10) {
        auto* s = Rect("Slider", nullptr, {200, 20})->gameObject()->AddComponent<eng::Slider>();
        s->maxValue = max;
        return s;
    }
};

TEST_F(ControlWidgetTest, TheHoldListenerLocksTheCameraOnlyWhileHeld) {
    eng::Slider* s = Slider(1);
    auto* listener = s->gameObject()->AddComponent<SliderClickHoldAndDragListener>();
    std::vector<float> heard;
    listener->RegisterListener([&](float v) { heard.push_back(v); }, false);
    // The listener provides the camera lock itself, and it stays disabled until the slider is
    // pressed.
    ASSERT_NE(listener->locker.get(), nullptr);
    EXPECT_FALSE(listener->locker->enabled());
    s->SetValue(0.2f);  // set by code while not held
    s->onPointerDown.Invoke();
    EXPECT_TRUE(listener->locker->enabled());
    s->SetValue(0.5f);  // a drag
    s->onPointerUp.Invoke();
    EXPECT_FALSE(listener->locker->enabled());
    // Only the change made between press and release is heard; the 0.2 set beforehand is not
    // passed on.
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
}

TEST_F(ControlWidgetTest, RelaysSetBoundAndFollowTheSlider) {
    eng::Slider* s = Slider(100);
    auto* interaction = s->gameObject()->AddComponent<SliderInteraction>();
    auto* relay = s->gameObject()->AddComponent<SliderRelay>();
    auto* controller = s->gameObject()->AddComponent<SliderController>();
    Frames(1);
    s->SetValue(5);
    interaction->SetRelativeReference(2);
    // The slider moves by the distance from the reference: 5 + (4 - 2) = 7.
    interaction->SetRelative(4);
    EXPECT_FLOAT_EQ(s->value(), 7);
    // A maximum of 6 pulls the 7 down to 6, raising it to 9 leaves the value alone, and a minimum
    // of 8 then lifts 6 to 8.
    interaction->SetMax(6);
    EXPECT_FLOAT_EQ(s->value(), 6);
    interaction->SetMax(9);
    EXPECT_FLOAT_EQ(s->value(), 6);
    interaction->SetMin(8);
    EXPECT_FLOAT_EQ(s->value(), 8);
    relay->coeficiente = 2;
    relay->constante = 1;
    // The relay sets 2 x 3 + 1 = 7. That is below the minimum of 8 just given, and the 42 after it
    // is above the maximum of 9, so those bounds act when they are set and do not hold back values
    // set later by others.
    relay->SetValue(3);
    EXPECT_FLOAT_EQ(s->value(), 7);
    controller->UpdateValue(42);
    EXPECT_FLOAT_EQ(s->value(), 42);
}

TEST_F(ControlWidgetTest, ResetsRestoreTheValueTheyStartedWithWhenShownAgain) {
    eng::Slider* s = Slider();
    // The value is set before the reset component is added, because the value found then is the
    // one it restores; the toggle below follows the same order.
    s->SetValue(3);
    s->gameObject()->AddComponent<SliderReset>();
    auto* toggle = Rect("Toggle", nullptr, {20, 20})->gameObject()->AddComponent<eng::Toggle>();
    toggle->SetIsOn(true);
    toggle->gameObject()->AddComponent<ToggleReset>();
    s->SetValue(8);
    toggle->SetIsOn(false);
    // Nothing is restored when the value changes; it takes hiding and showing the object again.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    toggle->gameObject()->SetActive(false);
    toggle->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(s->value(), 3);
    EXPECT_TRUE(toggle->isOn());
    // Without a slider beside them both components remove themselves, which is checked after a
    // frame.
    auto* lonely = Rect("NoSlider", nullptr, {1, 1})->gameObject();
    lonely->AddComponent<SliderReset>();
    lonely->AddComponent<SliderStartRelay>();
    Frames(1);
    EXPECT_EQ(lonely->GetComponent<SliderReset>(), nullptr);
    EXPECT_EQ(lonely->GetComponent<SliderStartRelay>(), nullptr);
}

TEST_F(ControlWidgetTest, TheStartRelayAnnouncesTheValueWhenShown) {
    eng::Slider* s = Slider();
    // Set before the listener is added, so the single 4 heard can come only from the relay. It is
    // heard as soon as the component is added, without waiting for a frame.
    s->SetValue(4);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->gameObject()->AddComponent<SliderStartRelay>();
    EXPECT_EQ(heard, (std::vector<float>{4}));
}

TEST_F(ControlWidgetTest, ThePercentageLabelShowsTheSliderOrTheScrollbar) {
    EXPECT_EQ(SetTextToSliderValue::Shown(0.5f, "%"), "50%");
    // 0.125 is 12.5 percent, which rounds up to 13. The suffix is appended as given, including its
    // space.
    EXPECT_EQ(SetTextToSliderValue::Shown(0.125f, " pc"), "13 pc");  // half away from zero
    eng::Slider* s = Slider(1);
    s->SetValue(0.5f);
    auto* label = Rect("Label", nullptr, {50, 20})->gameObject();
    auto* text = label->AddComponent<eng::Text>();
    auto* shown = label->AddComponent<SetTextToSliderValue>();
    shown->mySlider = s;
    Frames(1);
    EXPECT_EQ(text->text, "50%");
    auto* bar = Rect("Bar", nullptr, {20, 100})->gameObject()->AddComponent<eng::Scrollbar>();
    bar->SetValue(0.25f);
    // The slider is still assigned and still at 0.5, so "25%" shows which of the two takes
    // precedence.
    shown->myScroll = bar;  // the scrollbar wins
    Frames(1);
    EXPECT_EQ(text->text, "25%");
}

TEST_F(ControlWidgetTest, TogglesColourTheirTextAndFlipWhenInteractive) {
    auto* toggle = Rect("Toggle", nullptr, {20, 20})->gameObject()->AddComponent<eng::Toggle>();
    auto* labelObject = Rect("Label", nullptr, {50, 20})->gameObject();
    auto* text = labelObject->AddComponent<eng::Text>();
    auto* colour = labelObject->AddComponent<ChangeColorBasedOnToggle>();
    colour->myToggle = toggle;
    auto* invert = toggle->gameObject()->AddComponent<InvertToggleValue>();
    Frames(1);
    // The toggle starts off, so the label takes the inactive colour. The colour is checked a frame
    // after each change.
    EXPECT_EQ(text->color, colour->inactiveColor);
    invert->InvertToggle();
    Frames(1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(text->color, colour->activeColor);
    // A toggle that is not interactable ignores the inversion and stays on, and the label shows
    // the disabled colour even though the toggle is on.
    toggle->SetInteractable(false);
    invert->InvertToggle();
    Frames(1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(text->color, colour->disabled);

    // With no toggle assigned and no text beside it, the component logs an error and switches
    // itself off.
    auto* bad = Rect("Bad", nullptr, {1, 1})->gameObject()->AddComponent<ChangeColorBasedOnToggle>();
    Frames(1);
    EXPECT_FALSE(bad->enabled());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Imporperly setup ChangeColorBasedOnToggle"));
}

TEST_F(ControlWidgetTest, AButtonSwitchesBetweenItsOwnAndTheAlternativeLook) {
    auto* buttonObject = Rect("Button", nullptr, {100, 30})->gameObject();
    buttonObject->AddComponent<eng::Button>();
    auto* image = buttonObject->AddComponent<eng::Image>();
    image->color = eng::Color::red;
    auto* text = Rect("Text", buttonObject, {100, 30})->gameObject()->AddComponent<eng::Text>();
    text->text = "Play";
    auto* info = buttonObject->AddComponent<ToggleButtonInfo>();
    info->text = "Pause";
    info->bgColor = eng::Color::green;
    // A translation token is given, but the text object has no TextXMLToken component. That is
    // logged as an error, yet switching the look still works.
    info->textTranslationToken = "PAUSE";
    Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "w/o TextXMLToken component"));
    // By now the button's own look, "Play" on red, has been remembered, so the second Toggle can
    // bring it back.
    info->Toggle();
    EXPECT_EQ(text->text, "Pause");
    EXPECT_EQ(image->color, eng::Color::green);
    info->Toggle();
    EXPECT_EQ(text->text, "Play");
    EXPECT_EQ(image->color, eng::Color::red);
}

TEST_F(ControlWidgetTest, TheColourCycleWrapsAndAnEmptyOneDoesNothing) {
    auto* o = Rect("Label", nullptr, {50, 20})->gameObject();
    auto* text = o->AddComponent<eng::Text>();
    auto* cycle = o->AddComponent<ChangeUITextColor>();
    cycle->colours = {eng::Color::red, eng::Color::green, eng::Color::blue};
    Frames(1);
    EXPECT_EQ(text->color, eng::Color::red);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        // With three colours the index goes 0, 1, 2 and back to 0.
        cycle->SetNextColour();
        seen.push_back(cycle->currentColour);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // An index outside the list is ignored, not wrapped: 7 modulo 3 would have given 1, but the
    // index stays 0.
    cycle->SetColour(7);
    EXPECT_EQ(cycle->currentColour, 0);
    cycle->colours.clear();
    // With no colours left there is nothing to count modulo, so the index must stay as it is.
    cycle->SetNextColour();
    EXPECT_EQ(cycle->currentColour, 0);
}

TEST_F(ControlWidgetTest, FadesTakeOneStepOfAHundredthAFrame) {
    EXPECT_EQ(TextFadeToAlpha::Steps(0, 1), 100);
    EXPECT_EQ(TextFadeToAlpha::Steps(0.5f, 1), 50);
    // The count depends on the distance only, so fading down by a half takes as many steps as
    // fading up by a half.
    EXPECT_EQ(TextFadeToAlpha::Steps(1, 0.5f), 50);
    auto* o = Rect("Label", nullptr, {50, 20})->gameObject();
    auto* text = o->AddComponent<eng::Text>();
    auto* fade = o->AddComponent<TextFadeToAlpha>();
    fade->minAlpha = 0.5f;
    // The fade starts from minAlpha, not from the text's current alpha, so the first step gives
    // 0.5 + 0.01.
    fade->FadeIn();
    EXPECT_NEAR(text->color.a, 0.51f, 1e-4f);  // the first step at once, then one a frame
    // Nine more steps: 0.51 + 0.09 = 0.6.
    Frames(9);
    EXPECT_NEAR(text->color.a, 0.6f, 1e-4f);
    // Only 40 steps remain, so the surplus frames check that the alpha stops at its target.
    Frames(60);
    EXPECT_NEAR(text->color.a, 1, 1e-4f);
    fade->FadeOut();
    Frames(60);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
}

// Alphas past the int range once made hundredths, read from a scene: a fade runs its steps of a
// hundredth from where it starts, and counts its steps without a loop over them.
TEST_F(ControlWidgetTest, FadesBetweenAlphasPastTheIntRangeStillStep) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // A count too large for an int is held at the largest int, whichever end of the fade is huge
    // and in either direction.
    EXPECT_EQ(TextFadeToAlpha::Steps(0, 1e30f), kMost);
    EXPECT_EQ(TextFadeToAlpha::Steps(-1e30f, 1e30f), kMost);
    EXPECT_EQ(TextFadeToAlpha::Steps(1e30f, -1e30f), kMost);
    // A start that is not a number gives the same count as a fade from 0 to 1.
    EXPECT_EQ(TextFadeToAlpha::Steps(std::numeric_limits<float>::quiet_NaN(), 1), 100);
    struct Case {
        const char* minAlpha;
        const char* maxAlpha;
        bool in;      // FadeIn, else FadeOut
        float alpha;  // after the first step and 49 frames
    };
    // Each case makes 50 steps, one at the call and 49 in frames, so the alpha moves by 0.5. The
    // first rises from 0, the second falls from 1, and the last needs exactly 50 steps to reach
    // its maximum. In the third, neighbouring floats near 1e30 lie about 7.6e22 apart, so a
    // hundredth changes nothing.
    const Case cases[] = {
        {"0", "1e30", true, 0.5f},
        {"-1e30", "1", false, 0.5f},
        {"-1e30", "1e30", true, -1e30f},  // from minAlpha, a hundredth a step: no change a float shows
        {"0.5", "1", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minAlpha) + " " + c.maxAlpha);
        // The alphas are pasted in as text, so they take the route of a scene file through the
        // loader.
        eng::SceneLoader::LoadSceneText(std::string(R"({"objects": [{"name": "Label", "components": [{"type": "Text"},
            {"type": "TextFadeToAlpha", "minAlpha": )") + c.minAlpha + R"(, "maxAlpha": )" + c.maxAlpha + "}]}]}",
                                        "Fade.json", engine->activeScene());
        eng::SceneObject* o = eng::SceneObject::Find("Label");
        ASSERT_NE(o, nullptr);
        auto* fade = o->GetComponent<TextFadeToAlpha>();
        ASSERT_NE(fade, nullptr);
        Frames(1);
        if (c.in)
            fade->FadeIn();
        else
            fade->FadeOut();
        Frames(49);
        EXPECT_NEAR(o->GetComponent<eng::Text>()->color.a, c.alpha, 1e-4f);
        // Destroyed at once, so that Find("Label") in the next case meets only that case's object.
        eng::DestroyImmediate(o);
    }
}

TEST_F(ControlWidgetTest, RandomSpritesDrawEveryEntryOfTheList) {
    auto* o = Rect("Icon", nullptr, {20, 20})->gameObject();
    auto* image = o->AddComponent<eng::Image>();
    auto* random = o->AddComponent<RandomBetweenSprites>();
    random->sprites = {"a", "b"};
    Frames(1);
    std::set<std::string> seen;
    // If both sprites are equally likely, 64 draws miss one of them with a chance of 1 in 2^63, so
    // the test does not depend on luck in practice.
    for (int i = 0; i < 64; ++i) {
        random->Draw();
        seen.insert(image->sprite);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
    random->sprites.clear();
    // Drawing from an empty list only logs a warning with the object's name.
    random->Draw();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Icon´s sprite list is Empty"));
}

TEST_F(ControlWidgetTest, SharedButtonsRunByNameAndTheNextWraps) {
    auto* shared = Rect("Row", nullptr, {1, 1})->gameObject()->AddComponent<SharedButtonBehaviors>();
    std::vector<std::string> ran;
    for (const char* name : {"A", "B", "C"}) {
        SharedButtonBehaviors::Behavior b;
        b.buttonName = name;
        shared->buttons.push_back(std::move(b));
    }
    // The index is captured by value, so each listener keeps its own letter after the loop has
    // moved on.
    for (size_t i = 0; i < 3; ++i)
        shared->buttons[i].buttonBehaviors.AddListener([&ran, i] { ran.push_back(std::string(1, static_cast<char>('A' + i))); });
    shared->ClickButton("C");
    // C is the last entry, so the next one is A.
    shared->ClickNextButton();
    // No button matches, so nothing runs and the last button is still A; the next click therefore
    // runs B.
    shared->ClickButton("b");  // names are case-sensitive
    shared->ClickNextButton();
    EXPECT_EQ(ran, (std::vector<std::string>{"C", "A", "B"}));
}

// The entry after an index read from a scene: the next one in the list, else the first; the
// largest int does not overflow.
TEST_F(ControlWidgetTest, TheNextSharedButtonAfterAnyIndexFromAFileIsInTheList) {
    struct Case {
        const char* lastButton;
        const char* ran;
        int after;
    };
    // Index 2 wraps to the first entry and 3 is already past the end. -1 leads to 0 by counting,
    // while -5 would lead to -4, which is not in the list, so the first entry is taken. The
    // largest int has no int after it and also gives the first.
    const Case cases[] = {{"0", "B", 1},  {"1", "C", 2},  {"2", "A", 0},          {"3", "A", 0},
                          {"-1", "A", 0}, {"-5", "A", 0}, {"2147483647", "A", 0}, {"-2147483648", "A", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastButton);
        eng::SceneLoader::LoadSceneText(
            std::string(R"({"objects": [{"name": "Row", "components": [{"type": "SharedButtonBehaviors",
                "buttons": [{"buttonName": "A"}, {"buttonName": "B"}, {"buttonName": "C"}], "lastButton": )") +
                c.lastButton + "}]}]}",
            "Row.json", engine->activeScene());
        eng::SceneObject* o = eng::SceneObject::Find("Row");
        ASSERT_NE(o, nullptr);
        auto* shared = o->GetComponent<SharedButtonBehaviors>();
        ASSERT_NE(shared, nullptr);
        ASSERT_EQ(shared->buttons.size(), 3u);
        std::string ran;
        for (size_t i = 0; i < 3; ++i)
            shared->buttons[i].buttonBehaviors.AddListener([&ran, i] { ran += static_cast<char>('A' + i); });
        Frames(1);
        shared->ClickNextButton();
        EXPECT_EQ(ran, c.ran);
        // The index of the button that ran replaces the one read from the file, so later clicks
        // continue inside the list.
        EXPECT_EQ(shared->lastButton, c.after);
        // Removed before the next case, whose Find("Row") must not meet this row.
        eng::DestroyImmediate(o);
    }
}

// The colour after the largest int is (that + 1) modulo the colours, counted without overflow
// (no colour is set at the start, so the index is the file's).
TEST_F(ControlWidgetTest, TheNextColourAfterTheLargestIntIsCountedWithoutOverflow) {
    eng::SceneLoader::LoadSceneText(R"({"objects": [{"name": "Label", "components": [{"type": "Text"},
        {"type": "ChangeUITextColor", "colours": ["#FF0000FF", "#00FF00FF", "#0000FFFF"],
         "setOnStart": -1, "currentColour": 2147483647}]}]})",
                                    "Colour.json", engine->activeScene());
    eng::SceneObject* o = eng::SceneObject::Find("Label");
    ASSERT_NE(o, nullptr);
    Frames(1);
    o->GetComponent<ChangeUITextColor>()->SetNextColour();
    EXPECT_EQ(o->GetComponent<ChangeUITextColor>()->currentColour, 2);  // 2^31 = 3 x 715827882 + 2
    // The counted index is also applied to the text: entry 2 is the third colour, blue.
    EXPECT_EQ(o->GetComponent<eng::Text>()->color, eng::Color::blue);
}

TEST_F(ControlWidgetTest, TheBackKeyPressesTheButtonOnlyOnAndroid) {
    for (const char* platform : {"Linux", "Android"}) {
        ASSERT_TRUE(eng::Device::SetPlatform(platform));
        auto* o = Rect("Close", nullptr, {20, 20})->gameObject();
        o->AddComponent<eng::Button>();
        auto* back = o->AddComponent<CallButtonOnAndroidBackButton>();
        // The component settles whether it stays enabled by the end of its first frame, from the
        // platform set before it was made.
        Frames(1);
        EXPECT_EQ(back->enabled(), std::string(platform) == "Android") << platform;
    }
    // The platform is set through a static call and outlasts the objects here, so it is not left
    // at the loop's last value, Android.
    eng::Device::SetPlatform("");
}

TEST_F(ControlWidgetTest, BestFitTextsShareTheSmallestSizeAndNoActiveTextLeavesThemAlone) {
    std::vector<eng::Text*> texts;
    auto* holder = Rect("Holder", nullptr, {1, 1})->gameObject();
    // Kept inactive until all the texts are listed, since showing the holder is what starts the
    // measuring.
    holder->SetActive(false);
    auto* same = holder->AddComponent<EnsureSameSizeOnText>();
    // The three texts have boxes of the same size, so the longest words need the smallest font,
    // and that text decides the size for all.
    for (const char* words : {"Short", "A much longer label here", "Mid label"}) {
        auto* t = Rect(words, nullptr, {120, 30})->gameObject()->AddComponent<eng::Text>();
        t->text = words;
        t->resizeTextForBestFit = true;
        t->color = eng::Color::black;
        texts.push_back(t);
        same->texts.emplace_back(t);
    }
    holder->SetActive(true);
    EXPECT_EQ(texts[0]->color.a, 0);  // hidden while measuring
    // Measuring takes more than one frame; the texts become visible again once it is done.
    Frames(4);
    EXPECT_EQ(same->indexOfLargerText, 1);
    EXPECT_EQ(texts[0]->color.a, 1);
    // The size that best fit chose for the longest text becomes the upper limit of the other two,
    // so none is drawn larger.
    int size = texts[1]->fontSizeUsed();
    EXPECT_EQ(texts[0]->resizeTextMaxSize, size);
    EXPECT_EQ(texts[2]->resizeTextMaxSize, size);
    // Hiding the holder gives the texts back their own limit of 40, so a later measurement does
    // not start from the reduced one.
    holder->SetActive(false);
    EXPECT_EQ(texts[0]->resizeTextMaxSize, 40);
    // With every text inactive there is nothing to measure: the index becomes -1 and the limits
    // are not touched.
    for (eng::Text* t : texts) t->gameObject()->SetActive(false);
    holder->SetActive(true);
    Frames(4);
    EXPECT_EQ(same->indexOfLargerText, -1);
    EXPECT_EQ(texts[0]->resizeTextMaxSize, 40);
}

}  // namespace
}  // namespace tomo::test
