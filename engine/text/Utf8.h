#pragma once
// UTF-8 text helpers over utf8proc. Invalid input is never an error: invalid bytes become
// U+FFFD in the results.
#include <string>
#include <string_view>

namespace eng::utf8 {

enum class Form { NFC, NFD, NFKC, NFKD };

bool IsValid(std::string_view text);
size_t Length(std::string_view text);            // in code points
std::string ToUpper(std::string_view text);      // "ação" -> "AÇÃO"
std::string ToLower(std::string_view text);
std::string Normalize(std::string_view text, Form form = Form::NFC);
std::string RemoveAccents(std::string_view text);  // "Ação" -> "Acao"
// The first `count` code points.
std::string Left(std::string_view text, size_t count);

}  // namespace eng::utf8
