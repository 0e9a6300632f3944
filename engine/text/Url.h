#pragma once
// Percent-decoding of URL text, strict: every '%' must start an escape of two hexadecimal digits
// and the decoded bytes must be well-formed UTF-8. Anything else is an error, never a guess.
#include <optional>
#include <string>
#include <string_view>

namespace eng::url {

// The decoded text, or nullopt with the reason in `why` (when given): "bad escape at byte N"
// or "not UTF-8 after decoding". '+' stays '+' (this is not form decoding).
std::optional<std::string> PercentDecode(std::string_view text, std::string* why = nullptr);

// Escapes every byte outside A-Z a-z 0-9 - _ . ~ as "%XX" (upper-case hex).
std::string PercentEncode(std::string_view text);

}  // namespace eng::url
