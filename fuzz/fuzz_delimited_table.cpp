// Delimited text tables: any text splits into lines and fields without a crash; every line and
// field number answers (out of range as empty), searches give a line or -1, and a minimum or
// maximum is a number of that field or NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/devtools/ContentFromText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    static eng::Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    tomo::ContentFromText t;
    t.SetText(text, "fuzz");
    const int lines = t.GetLineCount();
    if (lines < 1) __builtin_trap();
    for (int line = -1; line <= lines && line < 64; ++line) {
        for (int field = -1; field < 5; ++field) {
            std::string a = t.GetField(line, field);
            std::string b = t.ReadAsCSV(line, field);
            if (a.find(',') != std::string::npos || b.find(';') != std::string::npos) __builtin_trap();
        }
        (void)t.GetFieldCountInCSV(line);
        t.DebugFieldContent(line);
    }
    std::string probe = lines > 0 ? t.lines[0].substr(0, t.lines[0].find(';')) : "";
    for (int found : {t.GetLine(probe), t.GetLineInCSV(probe), t.GetLineWithField(probe, 0)})
        if (found < -1 || found >= lines) __builtin_trap();
    if (t.GetLineWithField(probe, 0) != 0) __builtin_trap();  // the first line's first field
    for (int field = -1; field < 4; ++field) {
        float lo = t.GetMinInCSV(field), hi = t.GetMaxInCSV(field);
        if (std::isnan(lo) != std::isnan(hi) || (!std::isnan(lo) && lo > hi)) __builtin_trap();
        (void)t.GetMin(field);
        (void)t.GetMax(field);
    }
    return 0;
}
