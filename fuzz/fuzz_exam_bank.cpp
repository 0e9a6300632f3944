// Exam banks: any bytes through the bank reader, the exam builder and the texts without a
// crash, a hang or runaway memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "assessment/bank/Exam.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;  // the random stream lives with an engine
    auto bank = std::make_shared<tomo::ExamBank>();
    bank->Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    const int count = size > 0 ? data[0] % 12 - 2 : 3;
    tomo::Exam exam(bank, count, size % 2 == 0, size % 3 == 0, size % 5 == 0 ? "inner" : "");
    for (const tomo::QuestionPtr& q : exam.questions)
        for (const auto& a : q->alternatives) exam.MarkAlternative(q, a, a->correct, size % 7 == 0);
    return 0;
}
