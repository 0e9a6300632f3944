// Information panel markup: any text must read into at most the line limit of widget lines
// without a crash; ids are unique, template and sprite names stay plain, text lines hold no
// "{nbsp}" mark, and only allowed messages survive the allowlist.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "objects/info/MOInfoMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tomo::InfoMarkupLimits limits;
    auto lines = tomo::MOInfoMarkup::Read(text, "fuzz", limits);
    if (lines.size() > limits.maxLines) __builtin_trap();
    std::set<std::string> ids;
    for (const auto& line : lines) {
        if (!tomo::MOInfoMarkup::IsPlainName(line.prefab)) __builtin_trap();
        if (!line.sprite.empty() && !tomo::MOInfoMarkup::IsPlainName(line.sprite)) __builtin_trap();
        if (!line.id.empty() && !ids.insert(line.id).second) __builtin_trap();
        if (line.shown.find("<nbsp>") != std::string::npos) __builtin_trap();
        if (line.shown.find('\n') != std::string::npos || line.id.find('\n') != std::string::npos) __builtin_trap();
    }
    tomo::MOInfoMarkup::KeepAllowedMessages(lines, {"Allowed"}, "fuzz");
    for (const auto& line : lines)
        if (!line.message.empty() && line.message != "Allowed") __builtin_trap();
    return 0;
}
