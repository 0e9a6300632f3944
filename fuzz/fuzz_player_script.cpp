// Player scripts, parsing only: any text must split into words and have its number arguments
// and waits checked without a crash, and no accepted wait may ask for frames out of range.
// Only "wait" runs (its frames are counted, not played); no book is loaded.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tomo/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines, waits;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    eng::Engine engine;
    std::ostringstream out;
    long long frames = 0;
    tomo::app::ScriptContext ctx{engine, out, [&](int n) {
        if (n < 0 || n > tomo::app::kMaxScriptFrames) __builtin_trap();
        frames += n;
    }};
    for (const auto& line : lines) {
        const tomo::app::Args words = tomo::app::SplitWords(line);
        for (const auto& word : words) {
            int i;
            float f;
            tomo::app::ParseInt(word, i, ctx);
            if (tomo::app::ParseFloat(word, f, ctx) && tomo::app::FramesForSeconds(f, ctx.frameTime, i, ctx) &&
                (i < 0 || i > tomo::app::kMaxScriptFrames))
                __builtin_trap();
        }
        if (!words.empty() && words[0] == "wait") waits.push_back(line);
    }
    tomo::app::RunScript(waits, ctx);
    if (frames > static_cast<long long>(waits.size()) * tomo::app::kMaxScriptFrames) __builtin_trap();
    return 0;
}
