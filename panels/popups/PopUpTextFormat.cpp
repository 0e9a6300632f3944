/*
 * Turns outside pop-up content into data for a window. SplitTriggerText lifts the tagged title and
 * side image out of a trigger's raw message and leaves the body; CutPopUpText cuts a text at the
 * "###" marks and sends each kept piece through CleanPopUpPiece. The cleaning looks for tags in
 * angle brackets such as "<center>", so braces have to be converted before it. Nothing here keeps
 * state between calls.
 */
#include "panels/popups/PopUpTextFormat.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/text/Regex.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"

namespace tomo {

namespace {

constexpr std::string_view kMark = "###";
constexpr std::array<std::string_view, 4> kBreakTags{"<center>", "</center>", "<div></div>", "<br/>"};

// A line break followed by blank lines and further line breaks becomes one empty line.
std::string CollapseBlankLines(const std::string& text) {
    // A lone break stays: "a\nb" is unchanged, while "a\n  \n\nb" becomes "a\n\nb".
    const auto blankRun = eng::Regex::Compile(R"(\n( *\n)+)");
    return blankRun ? blankRun->Replace(text, "\n\n") : text;
}

bool OnlySpaces(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool EmptyWithoutBreaks(std::string_view piece) {
    return eng::strings::Trim(eng::strings::ReplaceAll(eng::strings::ReplaceAll(piece, "\r", ""), "\n", "")).empty();
}

// Every "open(.+?)close" (no line break inside, as a regular expression's "." would) removed
// from `text`; the group of the first is returned. Linear: the next close and the next line
// break after a position only move forward.
std::string TakeTagged(std::string& text, std::string_view open, std::string_view close) {
    std::string out, first;
    bool found = false;
    size_t copied = 0, from = 0;
    size_t nextClose = 0, nextBreak = 0;
    bool closeKnown = false, breakKnown = false;
    while (true) {
        const size_t p = text.find(open, from);
        if (p == std::string::npos) break;
        const size_t inner = p + open.size();
        // Searching from inner + 1 demands at least one character of content, so in
        // "[Title][/Title]x[/Title]" the title is "[/Title]x".
        if (!closeKnown || (nextClose != std::string::npos && nextClose < inner + 1))
            nextClose = text.find(close, inner + 1), closeKnown = true;
        if (nextClose == std::string::npos) break;  // no later open can close either
        if (!breakKnown || (nextBreak != std::string::npos && nextBreak < inner))
            nextBreak = text.find('\n', inner), breakKnown = true;
        if (nextBreak != std::string::npos && nextBreak < nextClose) {
            // A break before the close rules out this open only; a later one past the break may
            // still pair with the same close.
            from = p + 1;
            continue;
        }
        if (!found) first = text.substr(inner, nextClose - inner), found = true;
        out.append(text, copied, p - copied);
        copied = from = nextClose + close.size();
        closeKnown = false;
    }
    if (!found) return {};
    out.append(text, copied, std::string::npos);
    text = std::move(out);
    return first;
}

}  // namespace

std::string CleanPopUpPiece(std::string_view piece, bool* centre) {
    // Must be read before the replacement below, which turns the tag into a line break.
    if (centre) *centre = piece.find("<center>") != std::string_view::npos;
    std::string text(piece);
    for (std::string_view tag : kBreakTags) text = eng::strings::ReplaceAll(text, tag, "\n");
    return CollapseBlankLines(text);
}

std::vector<PopUpPiece> CutPopUpText(std::string_view text) {
    std::vector<std::string> parts = eng::strings::Split(text, kMark);
    std::vector<PopUpPiece> pieces;
    auto add = [&](std::string_view raw, const std::string* bookmark) {
        PopUpPiece p;
        p.text = CleanPopUpPiece(raw, &p.centre);
        p.named = bookmark != nullptr;
        if (bookmark) p.bookmark = *bookmark;
        pieces.push_back(std::move(p));
    };
    size_t i = 0;
    // "a###m###b" splits into a, m, b: a is named m, and b is left for the check after the loop.
    // With "a###m" the name still counts and no last piece remains.
    for (; i + 1 < parts.size(); i += 2)
        if (!EmptyWithoutBreaks(parts[i])) add(parts[i], &parts[i + 1]);
    // The last piece is judged by spaces alone, so one holding just a line break is kept, while an
    // earlier one would be dropped with its name.
    if (i < parts.size() && !OnlySpaces(parts[i])) add(parts[i], nullptr);
    return pieces;
}

bool IsPlainResourcePath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
           path.find("..") == std::string_view::npos && path.find(':') == std::string_view::npos;
}

TriggerText SplitTriggerText(std::string_view message) {
    std::string text = eng::strings::ReplaceAll(eng::strings::ReplaceAll(message, "{", "<"), "}", ">");
    TriggerText out;
    out.title = eng::utf8::ToUpper(TakeTagged(text, "[Title]", "[/Title]"));
    std::string side = TakeTagged(text, "[SideImage]", "[/SideImage]");
    if (!side.empty() && !IsPlainResourcePath(side))
        eng::Log::Error("Side image path refused (not a plain resource path): " + side);
    else
        out.sideImage = side;
    // Taking out the tags can leave a break in front: "[Title]Hint[/Title]\nGo" gives the title
    // "HINT" and the body "Go".
    out.body = eng::strings::TrimStart(text);
    return out;
}

}  // namespace tomo
