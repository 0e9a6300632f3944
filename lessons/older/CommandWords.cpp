/*
 * Turns the free text of older commands into small typed values. Keywords are trimmed, lowered and
 * then looked up whole in fixed tables. Text that matches nothing gives a different result by
 * reader: a toggle for switches, a plain set for lights, and no value for axes and numbers, so
 * callers must treat each in its own way.
 */
#include "lessons/older/CommandWords.h"

#include <array>
#include <cmath>

#include "engine/text/Culture.h"

namespace tomo::older {

namespace {

// Touches only A to Z, whatever the locale, so bytes of other letters pass unchanged and the
// length stays the same.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

struct LightWord {
    std::string_view word;
    LightMode mode;
};
constexpr std::array<LightWord, 7> kLightWords{{
    {"group", {LightOp::Set, true}},
    {"groupmultiply", {LightOp::Multiply, true}},
    {"groupadd", {LightOp::Add, true}},
    {"groupminus", {LightOp::Minus, true}},
    {"multiply", {LightOp::Multiply, false}},
    {"add", {LightOp::Add, false}},
    {"minus", {LightOp::Minus, false}},
}};

struct AxisWord {
    std::string_view word;
    PositionAxis axis;
};
constexpr std::array<AxisWord, 6> kAxisWords{{
    {"setx", {0, false}},
    {"sety", {1, false}},
    {"setz", {2, false}},
    {"setglobalx", {0, true}},
    {"setglobaly", {1, true}},
    {"setglobalz", {2, true}},
}};

}  // namespace

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

std::string Word(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && Blank(text[b])) ++b;
    while (e > b && Blank(text[e - 1])) --e;
    return Lower(text.substr(b, e - b));
}

// Any other non-blank word toggles, so "true" and "false" both do. Text of blanks alone counts as
// empty.
Switch ReadSwitch(std::string_view text) {
    const std::string w = Word(text);
    if (w.empty()) return Switch::None;
    if (w == "on") return Switch::On;
    if (w == "off") return Switch::Off;
    return Switch::Toggle;
}

LightMode ReadLightMode(std::string_view text) {
    const std::string w = Word(text);
    for (const auto& entry : kLightWords)
        if (w == entry.word) return entry.mode;
    // An empty or unknown word means the default mode: set the intensity of the target's own
    // light.
    return {};
}

// With intensity 2 and value 0.5: multiply gives 1, add 2.5, minus 1.5 and set 0.5.
float ApplyLight(LightOp op, float intensity, float value) {
    switch (op) {
    case LightOp::Multiply: return intensity * value;
    case LightOp::Add: return intensity + value;
    case LightOp::Minus: return intensity - value;
    case LightOp::Set: break;
    }
    return value;
}

std::optional<PositionAxis> ReadPositionAxis(std::string_view text) {
    const std::string w = Word(text);
    for (const auto& entry : kAxisWords)
        if (w == entry.word) return entry.axis;
    return std::nullopt;
}

std::optional<float> ReadNumber(std::string_view text) {
    std::optional<float> v = eng::ParseFloat(text);
    // Infinity and NaN are refused here, so they cannot end up in a light, a position or a clip
    // speed.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}
std::optional<int> ReadInteger(std::string_view text) { return eng::ParseInt(text); }

bool SameState(std::string_view condition, std::string_view state) {
    // Equal lengths are checked first, so one index fits both texts. Two empty texts match.
    if (condition.size() != state.size()) return false;
    for (size_t i = 0; i < condition.size(); ++i)
        if (LowerChar(condition[i]) != LowerChar(state[i])) return false;
    return true;
}

}  // namespace tomo::older
