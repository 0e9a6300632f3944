// The sample book for the benchmarks that play it; a skipped benchmark when it does not load.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Book.h"

namespace tomo::bench {

inline std::optional<eng::Book> LoadSampleBook(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    std::vector<eng::LoadError> errors;
    // This file lives in bench/ of the repository, next to books/.
    auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
    auto book = eng::Book::Load(root / "books/sample", errors);
    if (!book) state.SkipWithError("the sample book does not load");
    return book;
}

}  // namespace tomo::bench
