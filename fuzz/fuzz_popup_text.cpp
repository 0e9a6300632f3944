// Pop-up trigger files and trigger texts: any bytes through the trigger file reader, the trigger
// message splitter and the pop-up text cutter without a crash, a hang or runaway memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "panels/popups/PopUpTextFormat.h"
#include "panels/popups/PopUpTriggerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [step, triggers] : tomo::ReadPopUpTriggers(text))
        for (const tomo::PopUpTrigger& t : triggers) (void)tomo::PedagogicalIcon(t.type), (void)tomo::KindOf(t);
    tomo::TriggerText split = tomo::SplitTriggerText(text);
    size_t pieces = 0;
    for (const tomo::PopUpPiece& p : tomo::CutPopUpText(split.body)) pieces += p.text.size() + p.bookmark.size();
    (void)pieces;
    return 0;
}
