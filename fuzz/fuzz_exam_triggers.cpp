// Exam trigger files: any bytes through the trigger file reader without a crash, a hang or
// runaway memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assessment/game/ExamTriggerFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    size_t total = 0;
    for (const auto& [step, bank] : tomo::ReadExamTriggers(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz"))
        total += step.size() + bank.size();
    (void)total;
    return 0;
}
