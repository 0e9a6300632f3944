#pragma once
// The URL escaping of what is sent to the maker's server: UTF-8 bytes, a space as "+", bytes
// outside 32..126 and the 25 reserved characters as "%" and two lower-case hexadecimal digits.
#include <string>
#include <string_view>

namespace tomo {

std::string ServerEscape(std::string_view text);
// The reply of the server with the surrounding white space removed.
std::string TrimReply(std::string_view reply);

}  // namespace tomo
