#pragma once
// Shared test fixtures: a fresh engine per test with its persistent folder in a temporary
// directory, and helpers to run frames.
#include <filesystem>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"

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

// While alive, the process runs in a real "pt_BR.UTF-8" locale (',' for the decimal point, '.'
// between thousands), C library and C++ global locale alike. The locale is made with localedef
// into a temporary folder named by LOCPATH, so no system setting changes; the previous locales
// and LOCPATH come back on destruction. When it cannot be made, made() is false and why() says so.
class PtBrLocale {
public:
    PtBrLocale();
    ~PtBrLocale();
    PtBrLocale(const PtBrLocale&) = delete;
    PtBrLocale& operator=(const PtBrLocale&) = delete;
    bool made() const { return made_; }
    const std::string& why() const { return why_; }

private:
    TempDir dir_;
    std::string oldC_;
    std::locale oldGlobal_;
    bool hadLocPath_ = false;
    std::string oldLocPath_;
    bool made_ = false;
    std::string why_;
};

// Adds a T to `o` the way a scene or a template does: `set` fills its fields before its creation
// callback runs (the object is inactive meanwhile, then as active as it was).
template <class T, class Set>
T* AddConfigured(SceneObject& o, Set&& set) {
    const bool active = o.activeSelf();
    o.SetActive(false);
    T* component = o.template AddComponent<T>();
    set(*component);
    o.SetActive(active);
    return component;
}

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
