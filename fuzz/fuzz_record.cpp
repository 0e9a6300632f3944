// Any bytes through the record XML reader, for a record with every kind of field; what it reads
// must write again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/xml/OptionalField.h"
#include "engine/xml/RecordXml.h"

namespace eng::fuzz {

// Stands in FzRecord both as an optional child and as the inner element of a list of lists, so the
// same fields are read at two depths.
struct FzItem {
    TOMO_RECORD(FzItem)
    std::optional<std::string> id;
    std::vector<float> values;
};
TOMO_REGISTER(FzItem, void, fields(id, values))

enum class FzMode { A, B };
TOMO_ENUM(FzMode, A, B)

struct FzRecord {
    TOMO_RECORD(FzRecord)
    std::optional<std::string> text;
    // The number and flag fields differ in type, so one input can reach the reader's conversion
    // for int, long long, double and bool alike.
    int count = 0;
    long long big = 0;
    double precise = 0;
    bool flag = false;
    Vector3 position;
    Quaternion rotation;
    Color color;
    FzMode mode = FzMode::A;
    std::optional<FzItem> item;
    std::vector<std::vector<FzItem>> lists;
    std::vector<std::string> names;
};
TOMO_REGISTER(FzRecord, void, fields(text, count, big, precise, flag, position, rotation, color, mode, item, lists, names))

}  // namespace eng::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Write runs just for a record that was read, and its text is dropped: a crash is what would
    // show here, since the output is not read back or compared.
    if (auto r = eng::RecordXml::Read<eng::fuzz::FzRecord>(text, &error)) (void)eng::RecordXml::Write(*r);
    return 0;
}
