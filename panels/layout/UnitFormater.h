#pragma once
// Numbers written with a scale word: 1500 becomes "1.5 thousand" when the book's translation file
// "UnitiesDescription" has the message SCALE_03, in the current language's number format.
#include <string>

namespace tomo {

class UnitFormater {
public:
    static inline const std::string unitFile = "UnitiesDescription";
    static inline const std::string unitId = "SCALE_";
    static constexpr int scaleN = 2;

    static std::string FormatData(double data);
};

}  // namespace tomo
