#pragma once
// The reader of the text arguments of older step-object commands. Words are compared trimmed
// and in lower case; numbers are read the same way in every language ("0.5" is a half).
#include <optional>
#include <string>
#include <string_view>

namespace tomo::older {

// The text trimmed of blanks and in lower case (ASCII letters only).
std::string Word(std::string_view text);

// How a switching command treats its object: nothing (empty text), on, off or the opposite.
enum class Switch { None, On, Off, Toggle };
Switch ReadSwitch(std::string_view text);

// How a light command changes intensity, and whether it acts on every active light under the
// target or on the target's own light.
enum class LightOp { Set, Multiply, Add, Minus };
struct LightMode {
    LightOp op = LightOp::Set;
    bool group = false;
};
LightMode ReadLightMode(std::string_view text);
float ApplyLight(LightOp op, float intensity, float value);

// A coordinate to set: x, y or z (0, 1, 2) of the local or of the world position; nullopt for
// any other word.
struct PositionAxis {
    int axis = 0;
    bool world = false;
};
std::optional<PositionAxis> ReadPositionAxis(std::string_view text);

// A finite number in invariant form; nullopt otherwise.
std::optional<float> ReadNumber(std::string_view text);
std::optional<int> ReadInteger(std::string_view text);

// Whether `condition` names `state`, ignoring case (neither is trimmed).
bool SameState(std::string_view condition, std::string_view state);
std::string Lower(std::string_view text);

}  // namespace tomo::older
