#pragma once
// Tag spans of the content markup, found by a plain scan: "[Action]...[/Action]", "[tr]...[/tr]",
// "[td]...[/td]". A span is what the pattern `open(.+?)close` matches in UTF-8 text: the shortest
// nonempty text between the tags that holds no line end ('\n') and only whole, valid UTF-8
// characters (invalid bytes end no match: no span crosses them).
#include <optional>
#include <string_view>
#include <vector>

namespace tomo {

struct MarkupSpan {
    size_t position = 0;  // of the opening tag
    size_t length = 0;    // both tags included
    size_t inner = 0;     // of the text between the tags
    size_t innerLength = 0;
    std::string_view Inner(std::string_view text) const { return text.substr(inner, innerLength); }
};

// The first span at or after `start`; `open` and `close` are ASCII tags that begin with '['.
std::optional<MarkupSpan> FindMarkupSpan(std::string_view text, std::string_view open, std::string_view close,
                                         size_t start = 0);
// Every span, each search going on after the previous span, in one linear pass over the text.
std::vector<MarkupSpan> FindMarkupSpans(std::string_view text, std::string_view open, std::string_view close);

}  // namespace tomo
