// The sample book's view-mode labels: each mode of Mars's step reads its label from the book's
// translation file "ViewModes" in every language the book offers.
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "lessons/ViewMode.h"
#include "shell/GlobalSettings.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {
namespace {

class SampleViewModesTest : public eng::test::EngineTest {
protected:
    SampleViewModesTest() { eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources"); }
};

struct Label {
    const char* id;
    const char* en;
    const char* pt;
    const char* es;
    const char* ptPt;
};

TEST_F(SampleViewModesTest, EveryModeHasItsLabelInTheFourLanguages) {
    const Label labels[] = {
        {"VM_Surface", "Surface", "Superfície", "Superficie", "Superfície"},
        {"VM_Orbit", "Orbit", "Órbita", "Órbita", "Órbita"},
        {"VM_Neighbour", "Neighbour", "Vizinho", "Vecino", "Vizinho"},
    };
    for (const Label& l : labels) {
        ViewMode mode;
        mode.menuName = l.id;
        mode.dictionaryFileName = "ViewModes";
        const char* expected[] = {l.en, l.pt, l.es, l.ptPt};  // by language index
        for (int language = 0; language < 4; ++language) {
            GlobalSettings::languageIndex() = language;
            EXPECT_EQ(mode.usingName(), expected[language]) << l.id << " in language " << language;
        }
    }
}

}  // namespace
}  // namespace tomo::app
