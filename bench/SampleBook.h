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
    // The build gives the repository's folder (a compiler cache may leave __FILE__ relative).
    auto root = std::filesystem::path(TOMO_SOURCE_DIR);
    auto book = eng::Book::Load(root / "books/sample", errors);
    if (!book) state.SkipWithError("the sample book does not load");
    return book;
}

}  // namespace tomo::bench
