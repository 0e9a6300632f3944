/*
 * Builds and tears down the process-wide state that engine tests run in: scratch folders, a
 * Brazilian locale, the persistent data path and the engine itself. What a constructor creates or
 * changes, its destructor removes or puts back, so lifetimes must nest: PtBrLocale keeps its
 * compiled locale in a TempDir member, and EngineTest keeps its engine's data in another.
 * Environment variables and locales belong to the whole process, so two overlapping fixtures would
 * see each other's changes.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "engine/io/Paths.h"
#include "engine/net/Http.h"

namespace eng::test {

TempDir::TempDir() {
    // The pid keeps processes running at once apart, and the counter keeps folders within one
    // process apart: "tomo-test-4242-0", then "tomo-test-4242-1".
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

PtBrLocale::PtBrLocale() {
    const char* c = std::setlocale(LC_ALL, nullptr);
    oldC_ = c ? c : "C";
    if (const char* p = std::getenv("LOCPATH")) hadLocPath_ = true, oldLocPath_ = p;
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
        why_ = "localedef is missing (Debian's locales package)";
        return;
    }
    const std::filesystem::path target = dir_.path() / "pt_BR.UTF-8";
    const std::string command = "localedef -i pt_BR -f UTF-8 '" + target.string() + "' >/dev/null 2>&1";
    // A non-zero exit status from localedef is accepted; what counts is that the LC_NUMERIC file
    // exists. A negative result means that the command could not be started.
    if (std::system(command.c_str()) < 0 || !std::filesystem::exists(target / "LC_NUMERIC")) {
        why_ = "localedef could not make pt_BR.UTF-8";
        return;
    }
    ::setenv("LOCPATH", dir_.path().c_str(), 1);
    try {
        std::locale::global(std::locale("pt_BR.UTF-8"));
    } catch (const std::runtime_error&) {
        why_ = "the C++ library refused the locale pt_BR.UTF-8";
        return;
    }
    const char* set = std::setlocale(LC_ALL, "pt_BR.UTF-8");
    made_ = set && std::localeconv()->decimal_point == std::string(",");
    if (!made_) why_ = "the C library refused the locale pt_BR.UTF-8";
}

PtBrLocale::~PtBrLocale() {
    // Setting a named C++ global locale also sets the C locale, so the saved C locale must be
    // restored after it, not before.
    std::locale::global(oldGlobal_);
    std::setlocale(LC_ALL, oldC_.c_str());
    if (hadLocPath_) ::setenv("LOCPATH", oldLocPath_.c_str(), 1);
    else ::unsetenv("LOCPATH");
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
    // Reset first: assigning straight away would construct the second engine while the first was
    // still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    Paths::SetPersistentDataPath(data.path() / "persistent");
}

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
}

std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width, then height, highest byte first: 1280 becomes 0, 0, 5, 0.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) out.push_back(b);  // 8-bit RGBA; zero CRC
    return out;
}

}  // namespace eng::test
