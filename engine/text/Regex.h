#pragma once
// Regular expressions over PCRE2 (Perl syntax, UTF-8 mode). Matching has a step limit, so a
// pattern with runaway backtracking fails instead of hanging.
//
//   auto re = eng::Regex::Compile(R"(\[b\](.*?)\[/b\])");
//   for (const auto& m : re->FindAll(text)) Use(m.group(1));
//   re->Replace(text, "<b>$1</b>");
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RegexMatch {
    size_t position = 0;  // byte offset of the whole match
    size_t length = 0;
    // Group 0 is the whole match; a group that took no part is nullopt.
    std::vector<std::optional<std::string>> groups;
    std::string group(size_t i) const { return i < groups.size() && groups[i] ? *groups[i] : std::string(); }
};

class Regex {
public:
    struct Options {
        bool ignoreCase = false;
        bool multiline = false;   // ^ and $ at line ends
        bool dotAll = false;      // . matches line breaks
    };

    static std::optional<Regex> Compile(std::string_view pattern, std::string* error = nullptr);
    static std::optional<Regex> Compile(std::string_view pattern, Options options, std::string* error = nullptr);

    bool IsMatch(std::string_view text) const;
    std::optional<RegexMatch> Find(std::string_view text, size_t start = 0) const;
    std::vector<RegexMatch> FindAll(std::string_view text) const;
    // Replaces every match; "$1".."$99" and "${1}" insert groups, "$0" the match, "$$" a "$".
    std::string Replace(std::string_view text, std::string_view replacement) const;
    // The text between matches.
    std::vector<std::string> Split(std::string_view text) const;

    // The error of the last failed match (step limit), empty otherwise.
    const std::string& lastError() const { return *lastError_; }

private:
    struct Code;
    std::shared_ptr<Code> code_;
    std::shared_ptr<std::string> lastError_ = std::make_shared<std::string>();
};

}  // namespace eng
