/*
 * Cuts a scene document's text into the texts of its object entries, and turns one such text into
 * a Json value, so that entries can be read one at a time. Two passes over the bytes share one
 * cursor type. FindEntries runs the first, which checks the grammar of the whole text, builds no
 * values and gives views of the elements of "objects", or nothing at all. ReadEntry runs the
 * second on one of those views and builds its value. The second pass leaves some checks to the
 * first, so it belongs after it, and the original text must outlive the views.
 */
#include "engine/core/scenes/SceneText.h"

#include <charconv>
#include <cstdint>

#include "engine/core/types/JsonRead.h"

namespace eng::scenetext {
namespace {

using Json = nlohmann::json;

// Gives 0 to 15 for a hex digit of either case and -1 for other characters; both Hex4 methods turn
// that -1 into their own failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A strict JSON checker over bytes. It accepts only what the document parser accepts; where a
// rule would need the parser's judgement (a number out of range) it declines.
// A position in a text, shared by the checking and the reading pass.
class Cursor {
protected:
    explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Matches the whole word or leaves the position alone. The length is compared first, so a text
    // ending in "tru" is not read past its end. What follows the word is left to the caller: in
    // "truex" the x stands where a comma, a closing bracket or the end is wanted.
    bool Word(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // Moves on only when c is next, so it serves both for optional characters (result ignored) and
    // for required ones (false ends the pass).
    bool Take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    const char* p_;
    const char* end_;
};

// The grammar methods start at p_ and leave it just past what they accepted. There is no
// backtracking: once one of them fails, the failure runs up to SceneEntries, which then gives no
// entries, not even those already found.
class Checker : Cursor {
public:
    explicit Checker(std::string_view text) : Cursor(text) {}

    // Walks the root object itself instead of calling Value, because it must see the keys. An
    // empty "objects" array gives an empty vector, which is a success and differs from nullopt.
    std::optional<std::vector<std::string_view>> SceneEntries() {
        SkipSpace();
        if (!Take('{')) return std::nullopt;
        std::vector<std::string_view> entries;
        int objectsKeys = 0;
        SkipSpace();
        if (!Take('}')) {
            do {
                SkipSpace();
                std::string_view key;
                if (!String(&key)) return std::nullopt;
                SkipSpace();
                if (!Take(':')) return std::nullopt;
                SkipSpace();
                if (key.find('\\') != std::string_view::npos) return std::nullopt;
                if (key == "objects") {
                    // A second "objects" key declines the text: a parsed document keeps one value
                    // per key, while here the entries of both arrays would run together.
                    if (++objectsKeys > 1 || !Entries(entries)) return std::nullopt;
                } else if (!Value(1)) {
                    return std::nullopt;
                }
                SkipSpace();
            } while (Take(','));
            if (!Take('}')) return std::nullopt;
        }
        SkipSpace();
        if (p_ != end_ || objectsKeys != 1) return std::nullopt;
        return entries;
    }

private:
    // The "objects" array, each element's text kept.
    bool Entries(std::vector<std::string_view>& out) {
        if (!Take('[')) return false;
        SkipSpace();
        if (Take(']')) return true;
        do {
            SkipSpace();
            // Taken after the space is skipped, and the view ends before any space that follows: [
            // {"a":1} , 2 ] gives the views {"a":1} and 2. Elements need not be objects at this
            // stage.
            const char* start = p_;
            // Two containers, the root object and this array, already surround each element;
            // members of the root start at 1.
            if (!Value(2)) return false;
            out.emplace_back(start, static_cast<size_t>(p_ - start));
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    // `depth` counts the arrays and objects around the value.
    bool Value(size_t depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            // The depth test comes before the recursion, so it bounds the call stack as well as
            // the nesting. Scalars are accepted at the deepest level, but a further container is
            // not.
            case '{': return depth < kMaxJsonDepth && Object(depth + 1);
            case '[': return depth < kMaxJsonDepth && Array(depth + 1);
            case '"': return String(nullptr);
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return Word("null");
            default: return Number();
        }
    }

    bool Object(size_t depth) {
        ++p_;
        SkipSpace();
        if (Take('}')) return true;
        // The closing brace is tried only before the first member and after a value with no comma
        // behind it. In {"a":1,} the comma leads back to String, which fails on the brace.
        do {
            SkipSpace();
            if (!String(nullptr)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            if (!Value(depth)) return false;
            SkipSpace();
        } while (Take(','));
        return Take('}');
    }

    bool Array(size_t depth) {
        ++p_;
        SkipSpace();
        if (Take(']')) return true;
        do {
            SkipSpace();
            if (!Value(depth)) return false;
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    // A string with its quotes; `raw` gets the text between them, escapes as written.
    bool String(std::string_view* raw) {
        if (!Take('"')) return false;
        const char* start = p_;
        while (p_ != end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (raw) *raw = std::string_view(start, static_cast<size_t>(p_ - start));
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                // Escape moves past the whole sequence, so an escaped quote is not mistaken for
                // the end of the string.
                if (!Escape()) return false;
            } else if (c < 0x80) {
                ++p_;
            } else if (!Utf8()) {
                return false;
            }
        }
        return false;
    }

    // Starts on the backslash, unlike Reader::Escape, which starts after it.
    bool Escape() {
        ++p_;
        if (p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return true;
            case 'u': break;
            default: return false;
        }
        int unit = Hex4();
        // A low surrogate has no meaning without a high one before it, so it can't come first.
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        if (unit < 0xD800 || unit > 0xDBFF) return true;
        // A high surrogate must be followed by an escaped low one.
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
        p_ += 2;
        int low = Hex4();
        // A failed Hex4 gives -1, which this range test rejects too.
        return low >= 0xDC00 && low <= 0xDFFF;
    }

    int Hex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            int d = HexDigit(*p_++);
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
    // nothing past U+10FFFF).
    bool Utf8() {
        // The second byte has its own range because that is where overlong forms, surrogates and
        // values past U+10FFFF show: E0 needs at least A0, ED at most 9F, F0 at least 90 and F4 at
        // most 8F. Lead bytes in no row, such as C0 or a stray 80, are rejected.
        struct Lead {
            unsigned char from, to;      // lead byte range
            unsigned char lo, hi;        // range of the second byte
            int continuation;            // bytes after the lead
        };
        static constexpr Lead kLeads[] = {
            {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2},
            {0xED, 0xED, 0x80, 0x9F, 2}, {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3},
            {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
        };
        auto c = static_cast<unsigned char>(*p_);
        for (const Lead& l : kLeads) {
            if (c < l.from || c > l.to) continue;
            // The sequence needs continuation + 1 bytes; this must hold before p_[1] and the later
            // bytes are read. For E2 82 AC the continuation is 2, so three bytes must remain.
            if (end_ - p_ <= l.continuation) return false;
            auto second = static_cast<unsigned char>(p_[1]);
            if (second < l.lo || second > l.hi) return false;
            for (int i = 2; i <= l.continuation; ++i) {
                auto b = static_cast<unsigned char>(p_[i]);
                if (b < 0x80 || b > 0xBF) return false;
            }
            p_ += l.continuation + 1;
            return true;
        }
        return false;
    }

    bool Number() {
        const char* start = p_;
        Take('-');
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // fails on the 1.
        if (Take('0')) {
        } else if (!Digits()) {
            return false;
        }
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!Digits()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            whole = false;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        // Whole numbers of up to 18 digits are always in range; anything else must read as a
        // finite double, as the parser requires.
        size_t length = static_cast<size_t>(p_ - start);
        // The length includes a minus sign, so a negative number takes this short way with up to
        // 17 digits.
        if (whole && length <= 18) return true;
        double d = 0;
        // A number such as 1e400 fits the grammar but gives a range error here, and the whole text
        // is declined.
        auto [end, ec] = std::from_chars(start, p_, d);
        return ec == std::errc() && end == p_;
    }

    bool Digits() {
        const char* start = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ != start;
    }

};

// Reads a value the checker has accepted. It still stops at anything unexpected rather than
// trusting its input: a false result discards the value.
class Reader : Cursor {
public:
    explicit Reader(std::string_view text) : Cursor(text) {}

    // Text left over after the value makes the read fail, so one entry gives exactly one value.
    bool Whole(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    bool Value(Json& out, size_t depth) {
        // Depth starts at 0 for an entry, where the checker began at 2, so an entry the checker
        // accepted stays below this limit.
        if (p_ == end_ || depth >= kMaxJsonDepth) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return Word("true", out, true);
            case 'f': return Word("false", out, false);
            case 'n': return Word("null", out, nullptr);
            default: return Number(out);
        }
    }

    bool Object(Json& out, size_t depth) {
        ++p_;
        out = Json::object();
        // Members are written straight into the object's own map, which saves building each value
        // apart and moving it in.
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (Take('}')) return true;
        std::string key;
        do {
            SkipSpace();
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            // A key met again takes the later value, as in the document parser.
            if (!Value(members[key], depth)) return false;
            SkipSpace();
        } while (Take(','));
        return Take('}');
    }

    bool Array(Json& out, size_t depth) {
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (Take(']')) return true;
        do {
            SkipSpace();
            // The reference from emplace_back stays valid during the recursion, since this array
            // grows again only after the element is complete.
            if (!Value(items.emplace_back(), depth)) return false;
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    // The string's characters with escapes decoded; UTF-8 bytes are copied as they are.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (p_ != end_) {
            // Copies whole runs up to the next quote or backslash. Control characters and
            // malformed UTF-8 are not looked for here, as Checker::String has already refused
            // them.
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\') ++p_;
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_) return false;
            // Steps past the quote or the backslash, whichever ended the run; Escape relies on the
            // backslash being consumed.
            if (*p_++ == '"') return true;
            if (!Escape(out)) return false;
        }
        return false;
    }

    bool Escape(std::string& out) {
        if (p_ == end_) return false;
        static constexpr std::pair<char, char> kSimple[] = {{'"', '"'},  {'\\', '\\'}, {'/', '/'}, {'b', '\b'},
                                                            {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
        char c = *p_++;
        for (auto [written, meant] : kSimple)
            if (c == written) {
                out += meant;
                return true;
            }
        if (c != 'u') return false;
        long code = Hex4();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            long low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        AppendUtf8(out, static_cast<uint32_t>(code));
        return true;
    }

    // The lead byte tells the sequence length and each later byte holds six bits. 0x20AC takes the
    // three-byte branch and gives E2 82 AC. Callers must pass no surrogates; Escape has combined
    // or refused them.
    static void AppendUtf8(std::string& out, uint32_t code) {
        auto byte = [&out](uint32_t b) { out += static_cast<char>(b); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }

    long Hex4() {
        if (end_ - p_ < 4) return -1;
        long v = 0;
        for (int i = 0; i < 4; ++i) {
            int d = HexDigit(*p_++);
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }

    // Numbers take the parser's kinds: a whole number is unsigned, or signed when it has a minus
    // sign, and a double when it has a fraction or an exponent or does not fit.
    bool Number(Json& out) {
        const char* start = p_;
        bool negative = Take('-');
        bool whole = true;
        // Takes the longest run of number characters without checking their order. The from_chars
        // calls below do that, since they must consume the run up to p_.
        while (p_ != end_ && IsNumberChar(*p_)) {
            whole = whole && *p_ >= '0' && *p_ <= '9';
            ++p_;
        }
        // No characters beyond an optional minus sign: a lone "-", or a character that starts no
        // value.
        if (p_ == start + (negative ? 1 : 0)) return false;
        if (whole) {
            if (negative) {
                int64_t v = 0;
                auto [end, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && end == p_) return out = v, true;
            } else {
                uint64_t v = 0;
                auto [end, ec] = std::from_chars(start, p_, v);
                // 60 becomes an unsigned 60. 18446744073709551615 still fits, while
                // 18446744073709551616 fails here and goes on to be read as a double.
                if (ec == std::errc() && end == p_) return out = v, true;
            }
        }
        double d = 0;
        auto [end, ec] = std::from_chars(start, p_, d);
        if (ec != std::errc() || end != p_) return false;
        out = d;
        return true;
    }

    static bool IsNumberChar(char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    }

    template <class V>
    bool Word(std::string_view word, Json& out, V value) {
        // The qualified name is needed because this overload hides the cursor's Word. The value is
        // assigned only after a match.
        if (!Cursor::Word(word)) return false;
        out = value;
        return true;
    }
};

}  // namespace

// No value means only that this pass declined the text, with no reason or position given. The
// views point into text, so its buffer must stay alive and unchanged while they are used.
std::optional<std::vector<std::string_view>> FindEntries(std::string_view text) {
    return Checker(text).SceneEntries();
}

// Expects a view from FindEntries. On failure the partly built value is dropped and a discarded
// one returned, which callers can tell from a JSON null with is_discarded().
Json ReadEntry(std::string_view entry) {
    Json out;
    if (!Reader(entry).Whole(out)) return Json(Json::value_t::discarded);
    return out;
}

}  // namespace eng::scenetext
