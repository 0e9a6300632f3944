// The sample book's style templates built from their plans and by reading them: the same trees
// and the same logged lines.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "shell/interface/StyleManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class StyleTemplatePlans : public ShellTest {};

struct Built {
    eng::Json saved;
    std::vector<std::string> log;
};

template <class Make>
Built BuiltBy(eng::LogCapture& log, Make make) {
    log.Clear();
    Built out;
    if (eng::SceneObject* o = make()) out.saved = eng::SceneLoader::Save(*o);
    for (const auto& e : log.entries()) out.log.push_back(e.text);
    return out;
}

TEST_F(StyleTemplatePlans, BuildWhatReadingThemBuilds) {
    const auto folder = std::filesystem::path(TOMO_SOURCE_DIR) / "books/sample/resources";
    eng::Resources::SetRoot(folder);
    int planned = 0, templates = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder / "Style-Default")) {
        const std::string name = file.path().filename().string();
        const std::string suffix = ".tpl.json";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        SCOPED_TRACE(name);
        auto tmpl = StyleManager::GetTemplate(name.substr(0, name.size() - suffix.size()));
        ASSERT_NE(tmpl, nullptr);
        const eng::PreparedTemplate plan(tmpl);
        ++templates;
        planned += plan.planned();
        // A first instance loads what the template names (a material logs its unknown shader once).
        eng::Instantiate(*tmpl);
        const Built read = BuiltBy(log, [&] { return eng::Instantiate(*tmpl); });
        const Built made = BuiltBy(log, [&] { return plan.Instantiate(); });
        EXPECT_EQ(made.saved, read.saved);
        EXPECT_EQ(made.log, read.log);
    }
    EXPECT_GT(templates, 50);
    EXPECT_GT(planned, templates / 2);  // most are plain trees of known types
}

}  // namespace
}  // namespace tomo::test
