#pragma once
// Shared test fixtures: a fresh engine per test with its persistent folder in a temporary
// directory, and helpers to run frames.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng::test {

// A unique temporary folder, removed with its contents on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The start of a PNG that claims width x height pixels: signature and header chunk, no pixels.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height);

// The repository root, for fixtures under tests/data.
std::filesystem::path SourceDir();

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    // Runs n frames of 1/60 s.
    void Frames(int n = 1, float dt = 1.0f / 60.0f);
    // Ends this engine and starts another, as a new run of the application would (the
    // persistent folder stays).
    void NewEngine();

    TempDir data;
    std::unique_ptr<Engine> engine;
    LogCapture log;
};

}  // namespace eng::test
