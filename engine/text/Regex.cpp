// Wraps PCRE2 so that callers deal in strings and optionals; the width macro must come before
// pcre2.h, as it selects the 8-bit functions. Compile builds the pattern and a match context with
// a step limit, and copies of a Regex share both. Matching goes through Find, which copies the
// groups out of PCRE2's memory and records the last error. FindAll repeats Find along the text,
// and Replace and Split put their results together from its matches and the gaps between them.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "engine/text/Regex.h"

#include <pcre2.h>

namespace eng {

// Owns the two PCRE2 objects and frees them when the last Regex that shares them is gone.
struct Regex::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Code() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

namespace {

// When a match needs more steps than this, PCRE2 gives up with an error and Find returns nothing.
// Only lastError() tells that apart from text that does not match.
constexpr uint32_t kMatchLimit = 1000000;

// PCRE2 takes unsigned bytes. The length is passed separately, so the view needs no closing zero.
const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

std::string ErrorText(int code) {
    PCRE2_UCHAR buf[256];
    pcre2_get_error_message(code, buf, sizeof buf);
    return reinterpret_cast<const char*>(buf);
}

// Appends the replacement with its group references filled in.
void Expand(std::string& out, std::string_view replacement, const RegexMatch& m) {
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        // A "$" at the very end has nothing to refer to and stays as it is.
        if (c != '$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '{') {
            auto close = replacement.find('}', i + 2);
            std::string_view digits = close == std::string_view::npos ? "" : replacement.substr(i + 2, close - i - 2);
            bool numeric = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
            // Without a number in closed braces only the "$" is written here, and the rest follows
            // as plain text on the next rounds.
            if (!numeric) {
                out += c;
                continue;
            }
            out += m.group(std::stoul(std::string(digits)));
            i = close;
        } else if (next >= '0' && next <= '9') {
            size_t n = static_cast<size_t>(next - '0');
            size_t used = 1;
            // Two digits are taken only if that group exists. With three groups "$12" means group
            // 1 followed by "2"; with twelve it means group 12.
            if (i + 2 < replacement.size() && replacement[i + 2] >= '0' && replacement[i + 2] <= '9') {
                size_t two = n * 10 + static_cast<size_t>(replacement[i + 2] - '0');
                if (two < m.groups.size()) {
                    n = two;
                    used = 2;
                }
            }
            out += m.group(n);
            // Skips the digits; the loop itself steps over the "$".
            i += used;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::optional<Regex> Regex::Compile(std::string_view pattern, std::string* error) {
    return Compile(pattern, Options{}, error);
}

std::optional<Regex> Regex::Compile(std::string_view pattern, Options options, std::string* error) {
    // The second flag lets a text with malformed UTF-8 be searched instead of failing the whole
    // match.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    // PCRE2_UCP also changes what \w, \d and \b accept: with `ignoreCase` set, \w matches letters
    // such as "é".
    if (options.ignoreCase) flags |= PCRE2_CASELESS | PCRE2_UCP;
    if (options.multiline) flags |= PCRE2_MULTILINE;
    if (options.dotAll) flags |= PCRE2_DOTALL;
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(Bytes(pattern), pattern.size(), flags, &code, &offset, nullptr);
    if (!compiled) {
        // The offset counts bytes into the pattern.
        if (error) *error = "at " + std::to_string(offset) + ": " + ErrorText(code);
        return std::nullopt;
    }
    Regex r;
    r.code_ = std::make_shared<Code>();
    r.code_->code = compiled;
    r.code_->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(r.code_->context, kMatchLimit);
    return r;
}

std::optional<RegexMatch> Regex::Find(std::string_view text, size_t start) const {
    // A Regex that did not come from Compile has no code and finds nothing. A start equal to the
    // size is allowed, since an empty match can lie at the end.
    if (!code_ || start > text.size()) return std::nullopt;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    // The whole text is passed with an offset, not a cut-off piece, so lookbehind and \b see what
    // comes before `start`, and ^ does not match there just because the search begins there.
    int rc = pcre2_match(code_->code, Bytes(text), text.size(), start, 0, data, code_->context);
    std::optional<RegexMatch> out;
    if (rc > 0) {
        PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        // The match data was sized from the pattern, so this is the number of its groups plus one,
        // whether they took part or not.
        uint32_t count = pcre2_get_ovector_count(data);
        RegexMatch m;
        m.position = ov[0];
        m.length = ov[1] - ov[0];
        for (uint32_t i = 0; i < count; ++i) {
            // `rc` is one more than the highest group that matched. Groups that took no part still
            // get an empty entry, which keeps the numbering right.
            if (ov[2 * i] == PCRE2_UNSET || static_cast<int>(i) >= rc) m.groups.emplace_back();
            else m.groups.emplace_back(std::string(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i])));
        }
        out = std::move(m);
        lastError_->clear();
    } else {
        *lastError_ = rc == PCRE2_ERROR_NOMATCH ? std::string() : ErrorText(rc);
    }
    pcre2_match_data_free(data);
    return out;
}

bool Regex::IsMatch(std::string_view text) const { return Find(text).has_value(); }

// Matches do not overlap, since each search starts where the last one ended. If the step limit is
// hit on the way, the matches found so far are returned and lastError() is set.
std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> out;
    size_t start = 0;
    while (start <= text.size()) {
        auto m = Find(text, start);
        if (!m) break;
        size_t end = m->position + m->length;
        // An empty match moves on by one whole character.
        if (m->length == 0) {
            // Without this step the same empty match would be found forever. Continuation bytes
            // are skipped too, so after an empty match before "é" the search goes on two bytes
            // later.
            end = m->position + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        }
        out.push_back(std::move(*m));
        start = end;
    }
    return out;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string out;
    size_t last = 0;
    // Copies the gap before each match, then the expanded replacement. Empty matches count: "x*"
    // replaced by "-" turns "ab" into "-a-b-".
    for (const auto& m : FindAll(text)) {
        out.append(text.substr(last, m.position - last));
        Expand(out, replacement, m);
        last = m.position + m.length;
    }
    out.append(text.substr(std::min(last, text.size())));
    return out;
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> out;
    size_t last = 0;
    for (const auto& m : FindAll(text)) {
        // An empty match separates nothing, so it makes no cut.
        if (m.length == 0) continue;
        out.emplace_back(text.substr(last, m.position - last));
        last = m.position + m.length;
    }
    // The rest is added even when empty, so there is at least one piece: ",a" split at "," gives
    // "" and "a".
    out.emplace_back(text.substr(last));
    return out;
}

}  // namespace eng
