#include "engine/core/types/JsonRead.h"

#include <algorithm>
#include <cctype>

namespace eng {

bool JsonDepthWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return true;
}

namespace {

constexpr size_t kNearBytes = 40;

// The parser's own words after its "parse error at line L, column C: ", without the token it
// last read (the text near the place says it better).
std::string ParserReason(const std::string& what) {
    std::string reason = what;
    if (size_t column = reason.find(", column "); column != std::string::npos)
        if (size_t colon = reason.find(": ", column); colon != std::string::npos) reason.erase(0, colon + 2);
    if (size_t last = reason.find("; last read: '"); last != std::string::npos) {
        size_t expected = reason.find("'; expected", last);
        reason.erase(last, expected == std::string::npos ? std::string::npos : expected + 1 - last);
    }
    return reason;
}

// The line's text up to and including byte `at`, its leading blanks dropped and cut to its last
// kNearBytes bytes (at a character's start), control characters shown as blanks.
std::string NearText(std::string_view text, size_t lineStart, size_t at) {
    size_t end = std::min(text.size(), at + 1);
    while (end > lineStart && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    size_t start = lineStart;
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (end - start > kNearBytes) start = end - kNearBytes;
    while (start < end && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    std::string near(text.substr(start, end - start));
    std::replace_if(near.begin(), near.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return near;
}

struct SyntaxError {
    std::string place;  // "line L, column C"
    std::string reason;
};

bool InBareToken(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
}

// The start of the token that ends at byte `at` (the parser stops at a token's last byte): the
// opening quote of a string, the first character of a number or a word.
size_t TokenStart(std::string_view text, size_t lineStart, size_t at) {
    if (at >= text.size()) return at;
    if (text[at] == '"') {
        for (size_t i = at; i > lineStart; --i)
            if (text[i - 1] == '"' && (i < 2 || text[i - 2] != '\\')) return i - 1;
        return at;
    }
    size_t start = at;
    while (start > lineStart && InBareToken(text[start]) && InBareToken(text[start - 1])) --start;
    return start;
}

// Where and why the parser refuses `text`: "line L, column C" and "not valid JSON (...), near "..."".
SyntaxError FindSyntaxError(std::string_view text) {
    try {
        [[maybe_unused]] const Json parsed = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser counts the byte it stopped at from 1; past the end for a text cut short.
        const size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 is 0
        const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + lineStart, '\n'));
        // Columns count characters, as an editor shows them, not the bytes of their UTF-8.
        const std::string_view before = text.substr(lineStart, TokenStart(text, lineStart, at) - lineStart);
        const size_t column = 1 + static_cast<size_t>(std::count_if(before.begin(), before.end(), [](char c) {
                                  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                              }));
        SyntaxError out{"line " + std::to_string(line) + ", column " + std::to_string(column),
                        "not valid JSON (" + ParserReason(e.what()) + ")"};
        std::string near = NearText(text, lineStart, at);
        if (!near.empty()) out.reason += ", near \"" + near + "\"";
        return out;
    } catch (const std::exception&) {
    }
    return {"", "not valid JSON"};
}

}  // namespace

Json ParseBookJson(std::string_view text, std::string* error, std::string* place) {
    if (place) place->clear();
    if (!JsonDepthWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_discarded() || (!error && !place)) return j;
    SyntaxError found = FindSyntaxError(text);
    if (place) *place = found.place;
    if (error) *error = place || found.place.empty() ? found.reason : found.place + ": " + found.reason;
    return j;
}

}  // namespace eng
