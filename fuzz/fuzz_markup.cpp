// Content markup: any text must read into rows (problems logged) without a crash, in both block
// modes, with every row well formed; escaped text pasted into a title adds no row and no action.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "panels/content/menu/ContentCreatorFromText.h"

namespace {

void CheckRows(const std::vector<tomo::ContentRow>& rows) {
    for (const auto& row : rows) {
        if (row.templateName.empty()) __builtin_trap();
        if (row.kind == tomo::ContentRowKind::Table &&
            row.cells.size() % static_cast<size_t>(row.columns > 0 ? row.columns : 1) != 0)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    static eng::Engine engine;  // translations are looked up through the resources
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckRows(tomo::ContentCreatorFromText::ParseRows(text, false));
    CheckRows(tomo::ContentCreatorFromText::ParseRows(text, true));

    const std::string markup = "[Title]" + tomo::ContentCreatorFromText::Escape(text) + "[/Title]";
    const auto rows = tomo::ContentCreatorFromText::ParseRows(markup, false);
    if (rows.size() != 1 || !rows[0].action.empty() || rows[0].templateName != "ContentTitle") __builtin_trap();
    return 0;
}
