// Content markup: any text must read into rows (problems logged) without a crash, in both block
// modes, with every row well formed; escaped text pasted into a title adds no row and no action;
// the scan of tag spans finds exactly what the pattern `open(.+?)close` matches.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Regex.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/menu/MarkupSpans.h"

namespace {

void CheckRows(const std::vector<tomo::ContentRow>& rows) {
    for (const auto& row : rows) {
        if (row.templateName.empty()) __builtin_trap();
        if (row.kind == tomo::ContentRowKind::Table &&
            row.cells.size() % static_cast<size_t>(row.columns > 0 ? row.columns : 1) != 0)
            __builtin_trap();
    }
}

// The tags the reader scans for, with the pattern each scan stands for.
struct TagPair {
    std::string_view open, close;
    eng::Regex pattern;
};

void CheckSpans(const std::string& text) {
    static const TagPair pairs[] = {
        {"[Action]", "[/Action]", *eng::Regex::Compile(R"(\[Action\](.+?)\[/Action\])")},
        {"[tr]", "[/tr]", *eng::Regex::Compile(R"(\[tr\](.+?)\[/tr\])")},
        {"[td]", "[/td]", *eng::Regex::Compile(R"(\[td\](.+?)\[/td\])")},
    };
    for (const auto& pair : pairs) {
        const auto spans = tomo::FindMarkupSpans(text, pair.open, pair.close);
        const auto matches = pair.pattern.FindAll(text);
        if (!pair.pattern.lastError().empty()) continue;  // the pattern gave up at its step limit
        if (spans.size() != matches.size()) __builtin_trap();
        for (size_t i = 0; i < spans.size(); ++i)
            if (spans[i].position != matches[i].position || spans[i].length != matches[i].length ||
                spans[i].Inner(text) != matches[i].group(1))
                __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    static eng::Engine engine;  // translations are looked up through the resources
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSpans(text);
    CheckRows(tomo::ContentCreatorFromText::ParseRows(text, false));
    CheckRows(tomo::ContentCreatorFromText::ParseRows(text, true));

    const std::string markup = "[Title]" + tomo::ContentCreatorFromText::Escape(text) + "[/Title]";
    const auto rows = tomo::ContentCreatorFromText::ParseRows(markup, false);
    if (rows.size() != 1 || !rows[0].action.empty() || rows[0].templateName != "ContentTitle") __builtin_trap();
    return 0;
}
