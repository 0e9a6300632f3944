#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "engine/io/Paths.h"
#include "engine/net/Http.h"

namespace eng::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tomo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("TOMO_SOURCE_DIR")) return dir;
#ifdef TOMO_SOURCE_DIR
    return TOMO_SOURCE_DIR;
#else
    return std::filesystem::current_path();
#endif
}

EngineTest::EngineTest() {
    Log::SetEchoToStderr(false);
    engine = std::make_unique<Engine>();
    Paths::SetPersistentDataPath(data.path() / "persistent");
}

EngineTest::~EngineTest() {
    // Transfers still running belong to this test: stop them before its engine goes.
    Http::CancelAll();
    engine.reset();
}

void EngineTest::NewEngine() {
    Http::CancelAll();
    engine.reset();
    engine = std::make_unique<Engine>();
    Paths::SetPersistentDataPath(data.path() / "persistent");
}

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
}

std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) out.push_back(b);  // 8-bit RGBA; zero CRC
    return out;
}

}  // namespace eng::test
