/*
 * Recolours texts and images on request and swaps sprites over time. Colour changes by index go
 * through one range check, image fades are handed to the image's own cross-fade, and text fades
 * run as routines that move the alpha a step per frame. The sprite behaviour alternates between a
 * timed wait and a draw, with one flag shared by its update and its timer. Targets are looked up
 * again at each use, and a missing one is skipped.
 */
#include "panels/widgets/controls/ColourWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "shell/text/eXtendsString.h"

namespace tomo {

TOMO_REGISTER(ChangeUITextColor, eng::Behaviour, fields(targetText, colours, setOnStart, currentColour),
              methods(SetColour, SetColourTo, SetNextColour))
TOMO_REGISTER(UIImageColorController, eng::Behaviour, fields(tweenDuration, FadeAtStart),
              methods(TweenToAlpha, TweenToColor, TweenToHexColor, SetColor))
TOMO_REGISTER(TextFadeToAlpha, eng::Behaviour, fields(minAlpha, maxAlpha), methods(FadeIn, FadeOut))
TOMO_REGISTER(RandomBetweenSprites, eng::Behaviour, fields(sprites, byInterval, interval), methods(ResetInterval))

// ---- ChangeUITextColor

void ChangeUITextColor::Awake() {
    if (!targetText) targetText = GetComponent<eng::Text>();
}

void ChangeUITextColor::SetColour(int index) {
    // An index outside the list changes neither the text nor currentColour, so the stored index
    // moves only together with a colour taken from the list.
    if (index < 0 || index >= static_cast<int>(colours.size())) return;
    currentColour = index;
    SetColourTo(colours[static_cast<size_t>(index)]);
}

void ChangeUITextColor::SetColourTo(eng::Color c) {
    if (eng::Text* t = targetText.get()) t->color = c;
}

void ChangeUITextColor::SetNextColour() {
    if (colours.empty()) return;
    // The sum is made in 64 bits so that adding 1 to the largest int cannot overflow. The
    // remainder wraps the end to the start: with 3 colours, index 2 gives (2 + 1) % 3 = 0.
    SetColour(static_cast<int>((static_cast<int64_t>(currentColour) + 1) % static_cast<int64_t>(colours.size())));
}

// ---- UIImageColorController

void UIImageColorController::Start() {
    if (FadeAtStart) TweenToAlpha(0.02f);
}

void UIImageColorController::TweenToAlpha(float a) {
    if (eng::Image* i = thisImage.get()) i->CrossFadeAlpha(a, tweenDuration, true);
}

void UIImageColorController::TweenToColor(eng::Color c) {
    if (eng::Image* i = thisImage.get()) i->CrossFadeColor(c, tweenDuration, true, true);
}

void UIImageColorController::TweenToHexColor(const std::string& hex) {
    eng::Color c = eXtendsString::ToColor(hex);
    eng::Log::Info("Color: " + eng::FixedList({c.r, c.g, c.b}, 6));
    if (eng::Image* i = thisImage.get()) i->CrossFadeColor(c, tweenDuration, true, false);
}

void UIImageColorController::SetColor(eng::Color c) {
    if (eng::Image* i = thisImage.get()) i->color = c;
}

// ---- TextFadeToAlpha

namespace {
// alpha x 100 truncated, held to the int range (NaN counts as 0).
int Hundredths(float alpha) {
    const float h = alpha * 100;
    // Converting a float outside the int range is undefined, so both ends are held before the
    // cast. 2147483648.0f is 2^31, one more than the largest int. NaN fails both comparisons and
    // is caught by the last line.
    if (h >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (h < -2147483648.0f) return std::numeric_limits<int>::min();
    return std::isnan(h) ? 0 : static_cast<int>(h);
}
}  // namespace

int TextFadeToAlpha::Steps(float from, float to) {
    // The difference of two ints may need more than 32 bits, so it is taken in 64 and capped
    // afterwards. From 0.25 to 0.75 it is 75 - 25 = 50 steps.
    const int64_t steps = std::abs(static_cast<int64_t>(Hundredths(to)) - Hundredths(from));
    return static_cast<int>(std::min<int64_t>(steps, std::numeric_limits<int>::max()));
}

void TextFadeToAlpha::FadeIn() {
    // Both fades run under the name "Fade", so starting one first stops the other and they never
    // write the same text in turn.
    StopRoutine("Fade");
    StartRoutine(Rise(), "Fade");
}

void TextFadeToAlpha::FadeOut() {
    StopRoutine("Fade");
    StartRoutine(Fall(), "Fade");
}

eng::Routine TextFadeToAlpha::Rise() {
    eng::Text* t = target.get();
    if (!t) co_return;
    eng::Color c = t->color;
    float a = minAlpha;
    // The count runs in whole hundredths while the alpha is summed apart, so float rounding cannot
    // change the number of frames: 0 to 1 takes 100. The fade starts from minAlpha whatever the
    // text shows, and does nothing when maxAlpha is not above it.
    for (int i = Hundredths(minAlpha), end = Hundredths(maxAlpha); i < end; ++i) {
        a += 0.01f;
        c.a = a;
        if (eng::Text* live = target.get()) live->color = c;
        co_await eng::NextFrame();
    }
}

eng::Routine TextFadeToAlpha::Fall() {
    eng::Text* t = target.get();
    if (!t) co_return;
    eng::Color c = t->color;
    float a = maxAlpha;
    for (int i = Hundredths(maxAlpha), end = Hundredths(minAlpha); i > end; --i) {
        a -= 0.01f;
        c.a = a;
        // Looked up again after each wait, as the text may have gone in the meantime. The whole
        // colour is written, so a change to its red, green or blue during the fade is overwritten
        // by the one read at the start.
        if (eng::Text* live = target.get()) live->color = c;
        co_await eng::NextFrame();
    }
}

// ---- RandomBetweenSprites

void RandomBetweenSprites::Start() {
    thisImage = GetComponent<eng::Image>();
    Draw();
    if (!byInterval || sprites.empty()) return;
    onInterval = true;
    Invoke("ResetInterval", interval);
}

// Every sprite of the list can be drawn, the last one included.
void RandomBetweenSprites::Draw() {
    if (sprites.empty()) {
        eng::Log::Warning(gameObject()->name + "´s sprite list is Empty, please insert some sprites or disable this script");
        return;
    }
    int i = eng::Random::Range(0, static_cast<int>(sprites.size()));
    if (eng::Image* image = thisImage.get()) image->sprite = sprites[static_cast<size_t>(i)];
}

void RandomBetweenSprites::Update() {
    if (!byInterval || onInterval || sprites.empty()) return;
    // Set before the timer starts, so the following updates wait until ResetInterval clears it.
    onInterval = true;
    Invoke("ResetInterval", interval);
    Draw();
}

}  // namespace tomo
