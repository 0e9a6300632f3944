#pragma once
// A fresh engine (so the shell's state starts clean) with a resources folder and a persistent
// folder of its own.
#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "shell/GlobalSettings.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class ShellTest : public eng::test::EngineTest {
protected:
    ShellTest() {
        std::filesystem::create_directories(resources());
        eng::Resources::SetRoot(resources());
    }
    std::filesystem::path resources() const { return data.path() / "resources"; }
    // A new run with the same resources.
    void NewEngine() {
        EngineTest::NewEngine();
        eng::Resources::SetRoot(resources());
    }
    // Writes a packed resource file and re-indexes the resources.
    void Resource(const std::string& file, const std::string& text) {
        eng::Files::WriteText(resources() / file, text);
        eng::Resources::SetRoot(resources());
    }
    // Writes a file in the external content folder.
    void External(const std::string& file, const std::string& text) {
        eng::Files::WriteText(eng::Paths::persistentDataPath() / "ext" / file, text);
    }
};

}  // namespace tomo::test
