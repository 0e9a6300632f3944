/*
 * Turns an information text into a list of widget descriptions, line by line. Read splits the
 * text, drops blank and overlong lines, turns braces into angle brackets and gives each line to a
 * LineReader, which picks the fields according to the matching rule in kRules. A line that matches
 * no rule becomes a text line. Bad values are logged with their line number and replaced by a
 * default, so reading goes on. KeepAllowedMessages is a separate pass over the finished lines.
 */
#include "objects/info/MOInfoMarkup.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/text/Ascii.h"
#include "engine/text/Culture.h"
#include "engine/text/Strings.h"

namespace tomo {
namespace {

// Bit flags that combine in KindRule::reads, so each value must stay a distinct power of two.
enum Reads : unsigned { kTitle = 1, kMessage = 2, kPrefab = 4, kSprite = 8, kInit = 16 };

// How a line starts decides its kind; the first matching prefix wins, anything else is text.
struct KindRule {
    std::string_view prefix;
    InfoLineKind kind;
    std::string_view idKey;  // the field holding the widget's id
    unsigned reads;
    const char* defaultTemplate;
};

// A prefix has no colon or bracket after the word, so "[Blank]" and "[Blank:x]" both match. A new
// prefix that begins with another one must stand before it, because the first match wins.
constexpr KindRule kRules[] = {
    {"[Button", InfoLineKind::Button, "Button", kTitle | kMessage | kPrefab, "MOInfoButton"},
    {"[Image", InfoLineKind::Image, "Image", kSprite | kTitle | kPrefab, "MOInfoImage"},
    {"[Slider", InfoLineKind::Slider, "Slider", kInit | kMessage | kPrefab, "MOInfoSlider"},
    {"[Checkbox", InfoLineKind::Checkbox, "Checkbox", kInit | kTitle | kMessage | kPrefab, "MOInfoCheckbox"},
    {"[Blank", InfoLineKind::Blank, {}, 0, "Blank"},
};
constexpr const char* kTextTemplate = "MOInfoText";
constexpr std::string_view kTextKey = "Text";

// Outside text goes into the log only in short pieces.
std::string Quoted(std::string_view text) {
    constexpr size_t kMax = 40;
    return "'" + std::string(text.substr(0, kMax)) + (text.size() > kMax ? "...'" : "'");
}

// Reads one line, logging its problems with the line's number.
class LineReader {
public:
    LineReader(std::string_view source, size_t number) : source_(source), number_(number) {}

    void Warn(const std::string& what) const {
        eng::Log::Warning("[MOInfoPanel] " + std::string(source_) + " info line " + std::to_string(number_) + ": " +
                          what);
    }

    std::string Field(std::string_view line, std::string_view key) const {
        bool unclosed = false;
        std::string value = MOInfoMarkup::Field(line, key, &unclosed);
        if (unclosed) Warn("field [" + std::string(key) + ": has no value or no closing ']'");
        return value;
    }

    // A template or sprite value: a plain name, else `fallback` (with a warning).
    std::string PlainName(std::string value, std::string_view key, const std::string& fallback) const {
        if (value.empty()) return fallback;
        if (MOInfoMarkup::IsPlainName(value)) return value;
        Warn("[" + std::string(key) + ":" + Quoted(value) + "] is not a plain name; it is not used");
        return fallback;
    }

    void ReadInit(InfoLine& out) const {
        if (out.kind == InfoLineKind::Slider) {
            // The finite test also rejects infinities and NaN, which a parser may accept;
            // sliderValue then keeps its default of 0.
            auto value = eng::ParseFloat(out.init);
            if (value && std::isfinite(*value)) {
                out.sliderValue = *value;
                return;
            }
            Warn("slider start value " + Quoted(out.init) + " is not a number; it starts at 0");
            return;
        }
        // Blanks around the word and its case do not matter: " TRUE " switches the box on.
        const std::string_view init = eng::strings::AsciiTrim(out.init);
        out.checkboxOn = eng::strings::EqualsIgnoringAsciiCase(init, "true");
        if (!out.checkboxOn && !eng::strings::EqualsIgnoringAsciiCase(init, "false"))
            Warn("checkbox start value " + Quoted(out.init) + " is neither true nor false; it starts off");
    }

    InfoLine Widget(std::string_view line, const KindRule& rule) const {
        InfoLine out;
        out.kind = rule.kind;
        // The default goes in first, because it is the fallback handed to PlainName below.
        out.prefab = rule.defaultTemplate;
        if (!rule.idKey.empty()) {
            out.id = Field(line, rule.idKey);
            if (out.id.empty()) Warn("a [" + std::string(rule.idKey) + ": line without an id");
        }
        if (rule.reads & kTitle) out.title = Field(line, "Title");
        if (rule.reads & kMessage) out.message = Field(line, "Message");
        if (rule.reads & kPrefab) out.prefab = PlainName(Field(line, "Prefab"), "Prefab", out.prefab);
        if (rule.reads & kSprite) out.sprite = PlainName(Field(line, "Sprite"), "Sprite", {});
        if (rule.reads & kInit) {
            out.init = Field(line, "Init");
            ReadInit(out);
        }
        return out;
    }

    // A text line shows itself without its leading "[Text:id]"; "{nbsp}" (now "<nbsp>") is a blank.
    InfoLine Text(std::string_view line) const {
        InfoLine out;
        out.kind = InfoLineKind::Text;
        out.prefab = kTextTemplate;
        std::string_view rest = line;
        if (eng::strings::StartsWith(line, "[Text:")) {
            out.id = Field(line, kTextKey);
            // Skips the six characters of "[Text:", the id and the closing bracket:
            // "[Text:a]Hello" drops 8 and leaves "Hello". With an unclosed field the id is empty
            // and the whole line is shown.
            if (!out.id.empty()) rest = line.substr(std::string_view("[Text:").size() + out.id.size() + 1);
        }
        out.shown = eng::strings::ReplaceAll(rest, "<nbsp>", " ");
        return out;
    }

private:
    std::string_view source_;
    size_t number_;
};

std::string WithBracesAsTags(std::string_view line) {
    std::string out(line);
    for (char& c : out) c = c == '{' ? '<' : c == '}' ? '>' : c;
    return out;
}

InfoLine ReadLine(std::string_view line, const LineReader& reader) {
    for (const KindRule& rule : kRules)
        if (eng::strings::StartsWith(line, rule.prefix)) return reader.Widget(line, rule);
    return reader.Text(line);
}

// Ids are unique within a panel: a later line with a used id keeps its widget but not the id.
void KeepFirstId(InfoLine& line, std::unordered_set<std::string>& used, const LineReader& reader) {
    // insert reports false for an id already in the set: of the ids a, b, a, the third is cleared.
    if (line.id.empty() || used.insert(line.id).second) return;
    reader.Warn("repeated id " + Quoted(line.id) + "; the first line keeps it");
    line.id.clear();
}

}  // namespace

std::vector<InfoLine> MOInfoMarkup::Read(std::string_view text, std::string_view source,
                                         const InfoMarkupLimits& limits) {
    std::vector<InfoLine> lines;
    std::unordered_set<std::string> ids;
    size_t number = 0;
    for (size_t start = 0; start <= text.size();) {
        // Without a further break, end is the text's size and the step below moves start past it,
        // which ends the loop.
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        // A "\r\n" pair counts as one break, so line numbers match the source: in "a\r\nb" end is
        // 1 and the next start is 3.
        start = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        const LineReader reader(source, ++number);
        if (raw.size() > limits.maxLineBytes) {
            reader.Warn("longer than " + std::to_string(limits.maxLineBytes) + " bytes; it is left out");
            continue;
        }
        const std::string trimmed = eng::strings::Trim(raw);
        if (trimmed.empty()) continue;
        // Tested after blank lines are skipped, so these neither use up the limit nor set off the
        // warning.
        if (lines.size() == limits.maxLines) {
            reader.Warn("more than " + std::to_string(limits.maxLines) + " lines; the rest is left out");
            break;
        }
        // The converted line is a temporary that lives until this statement ends, which suffices
        // because InfoLine holds its own strings.
        lines.push_back(ReadLine(WithBracesAsTags(trimmed), reader));
        KeepFirstId(lines.back(), ids, reader);
    }
    return lines;
}

void MOInfoMarkup::KeepAllowedMessages(std::vector<InfoLine>& lines, const std::vector<std::string>& allowed,
                                       std::string_view source) {
    for (InfoLine& line : lines) {
        // Matching is exact; an empty allowed list clears every message, while the widgets stay.
        if (line.message.empty() || std::find(allowed.begin(), allowed.end(), line.message) != allowed.end()) continue;
        eng::Log::Warning("[MOInfoPanel] " + std::string(source) + ": message " + Quoted(line.message) + " of " +
                          Quoted(line.id) + " is not in allowedMessages; it is not sent");
        line.message.clear();
    }
}

std::string MOInfoMarkup::Field(std::string_view line, std::string_view key, bool* unclosed) {
    if (unclosed) *unclosed = false;
    const std::string open = "[" + std::string(key) + ":";
    const size_t at = line.find(open);
    if (at == std::string_view::npos) return {};
    const size_t first = at + open.size();
    // The value has at least one character, so the search for its end starts after the first.
    const size_t close = first < line.size() ? line.find(']', first + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
        if (unclosed) *unclosed = true;
        return {};
    }
    return std::string(line.substr(first, close - first));
}

bool MOInfoMarkup::IsPlainName(std::string_view name) {
    // Two dots in a row are refused anywhere, so "a..b" fails while "icon.png" passes.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace tomo
