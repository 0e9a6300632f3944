/*
 * Exercises the shell's settings, its style choice, its asset bundles and the keyed text parser
 * against small files written into a folder made for the test. Most of the calls go through static
 * functions or a single shared instance, so state carries over from line to line within a test,
 * and the order of the calls is part of what is checked. A value that is found may be cached,
 * stored in the preferences or served by the loaded bundle, and the tests tell these apart by
 * changing the source and reading again. Reset, a new engine or a switch of bundle then shows
 * which of these values survive.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Book.h"
#include "engine/io/Prefs.h"
#include "shell/scenes/QorAssetBundleManager.h"
#include "shell/scenes/QorResources.h"
#include "shell/text/TextTokenHandler.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class Settings : public ShellTest {};

TEST_F(Settings, RawAppNameIsTheTrimmedConfigAndRetriedWhileMissing) {
    // No config file has been written yet. The missing name reads as empty, and appName still
    // appends its suffix to it, giving "Apk".
    EXPECT_EQ(GlobalSettings::rawAppName(), "");
    EXPECT_EQ(GlobalSettings::appName(), "Apk");
    Resource("Config/AppConfig.txt", "  Abc \r\n");
    EXPECT_EQ(GlobalSettings::rawAppName(), "Abc");  // tried again: nothing was cached
    EXPECT_EQ(GlobalSettings::appName(), "AbcApk");
    // The file changes but the answer must not: once a name has been found it is cached until
    // Reset, unlike the missing name above.
    Resource("Config/AppConfig.txt", "Other");
    EXPECT_EQ(GlobalSettings::rawAppName(), "Abc");
    GlobalSettings::Reset();
    EXPECT_EQ(GlobalSettings::rawAppName(), "Other");
    GlobalSettingsSS s = GlobalSettings::SaveState();
    EXPECT_EQ(s.macroVersion, 2);
    EXPECT_EQ(s.microVersion, 91);
    // This test installs no book, so the list is the default one.
    EXPECT_EQ(s.supportedLanguages, std::vector<int>{1});
}

// The languages the settings menu offers are the ones the running book declares.
struct LanguagesCase {
    // Language codes as a book would list them; unknown codes and repeats are allowed here.
    std::vector<std::string> declared;
    // The expected language indices, in the order of the declared codes.
    std::vector<int> supported;
};

class BookLanguages : public ShellTest, public ::testing::WithParamInterface<LanguagesCase> {};

TEST_P(BookLanguages, AreTheSupportedLanguages) {
    eng::Book book;
    book.folder = data.path();
    book.languages = GetParam().declared;
    book.Install();
    EXPECT_EQ(GlobalSettings::supportedLanguages(), GetParam().supported);
    EXPECT_EQ(GlobalSettings::SaveState().supportedLanguages, GetParam().supported);
}

// The rows show that order is kept ("pt-BR", "en" gives 1, 0), that an unknown code is dropped
// ("xx"), that a repeat counts once, and that a list with nothing known in it, empty or just "fr",
// falls back to {1}.
INSTANTIATE_TEST_SUITE_P(Table, BookLanguages,
                         ::testing::Values(LanguagesCase{{"pt-BR", "en"}, {1, 0}}, LanguagesCase{{"es", "pt-PT", "xx"}, {2, 3}},
                                           LanguagesCase{{"en", "en"}, {0}}, LanguagesCase{{}, {1}},
                                           LanguagesCase{{"fr"}, {1}}));

TEST_F(Settings, TheSampleBookOffersItsLanguages) {
    std::vector<eng::LoadError> errors;
    auto book = eng::Book::Load(eng::test::SourceDir() / "books/sample", errors);
    ASSERT_TRUE(book);
    book->Install();
    // Just more than one is asked for, so the sample book can gain languages without breaking this
    // test.
    EXPECT_GT(GlobalSettings::supportedLanguages().size(), 1u);
}

TEST_F(Settings, StylesFallBackToTheDefaultFolderAndIgnoreUnknownStoredNames) {
    // Each template exists in one folder alone, so the name read back tells which folder it came
    // from.
    Resource("Style-Default/TopMenu.tpl.json", R"({"name": "DefaultTop"})");
    Resource("Style-DarkStyle/Other.tpl.json", R"({"name": "DarkOther"})");
    // "Blue" is not a style. Reading the current style gives Default but leaves the stored text
    // alone; it is SetCurrentStyle that overwrites it.
    eng::Prefs::SetString("UsrStyle", "Blue");
    EXPECT_EQ(StyleManager::currentStyle(), StyleManager::Style::Default);
    EXPECT_EQ(eng::Prefs::GetString("UsrStyle"), "Blue");
    StyleManager::SetCurrentStyle(StyleManager::Style::DarkStyle);
    EXPECT_EQ(eng::Prefs::GetString("UsrStyle"), "DarkStyle");
    ASSERT_NE(StyleManager::GetTemplate("TopMenu"), nullptr);
    EXPECT_EQ(StyleManager::GetTemplate("TopMenu")->root["name"], "DefaultTop");
    EXPECT_EQ(StyleManager::GetTemplate("Other")->root["name"], "DarkOther");
    EXPECT_EQ(StyleManager::GetTemplate("Nothing"), nullptr);
    NewEngine();
    EXPECT_EQ(StyleManager::currentStyle(), StyleManager::Style::DarkStyle);  // from the stored name
}

TEST_F(Settings, MissingResourcesMakeTheBundleManagerAndContextBundlesAnswerByBareName) {
    // This has to come before any lookup, because the failed LoadText on the next line is what
    // brings the manager into being.
    EXPECT_FALSE(QorAssetBundleManager::exists());
    EXPECT_FALSE(QorResources::LoadText("Nowhere/x"));
    EXPECT_TRUE(QorAssetBundleManager::exists());
    eng::Files::WriteText(data.path() / "bundleA/deep/map.txt", "from a");
    eng::Files::WriteText(data.path() / "bundleB/Config/AppConfig.txt", "KeyB");
    auto& m = QorAssetBundleManager::Instance();
    m.LoadContextAsset("a", std::make_shared<eng::FolderSource>(data.path() / "bundleA"));
    // The file lies in "deep", not in "Exams/Images": a context bundle is searched by the last
    // part of the path, without folder or extension.
    EXPECT_EQ(QorResources::LoadText("Exams/Images/map").value_or(""), "from a");
    EXPECT_EQ(GlobalSettings::rawAppName(), "");
    m.LoadContextAsset("b", std::make_shared<eng::FolderSource>(data.path() / "bundleB"));
    // Loading "b" replaced "a", so a name that only the first bundle had is no longer found.
    EXPECT_FALSE(QorResources::LoadText("Exams/Images/map"));
    EXPECT_EQ(GlobalSettings::rawAppName(), "KeyB");  // the switch reset the settings
    EXPECT_EQ(m.LoadedContextID(), "b");
}

TEST_F(Settings, ContextBundleLoadedAgainUnderItsIdServesEveryReadFromTheNewBundle) {
    // Both folders hold the same file names, and the content is the folder's own name, so a read
    // shows which bundle answered.
    for (const char* v : {"old", "new"}) {
        eng::Files::WriteText(data.path() / v / "Panels/Note.txt", v);
        eng::Files::WriteText(data.path() / v / "Panels/Card.tpl.json", std::string(R"({"name": ")") + v + "\"}");
    }
    auto& m = QorAssetBundleManager::Instance();
    m.LoadContextAsset("ctx", std::make_shared<eng::FolderSource>(data.path() / "old"));
    ASSERT_NE(m.LoadTemplateFromContext("Card"), nullptr);
    // The template is read once before the reload so that a copy kept from the old bundle would
    // show up in the last check.
    EXPECT_EQ(m.LoadTemplateFromContext("Card")->root["name"], "old");
    // The id is the same but the source differs: a matching id must not make the manager skip the
    // load or keep old results.
    m.LoadContextAsset("ctx", std::make_shared<eng::FolderSource>(data.path() / "new"));
    EXPECT_EQ(m.LoadTextFromContext("Note").value_or(""), "new");
    ASSERT_NE(m.LoadTemplateFromContext("Card"), nullptr);
    EXPECT_EQ(m.LoadTemplateFromContext("Card")->root["name"], "new");
}

TEST_F(Settings, VersionRepliesTakeOnlyAskedBundlesAndWellFormedItems) {
    auto& m = QorAssetBundleManager::Instance();
    // A stored version is what remains when the query fails: "maps" keeps 4, while "books", with
    // nothing stored, reads as 1.
    eng::Prefs::SetInt("mapsVersion", 4);
    m.GetAndCacheVersions({"books", "maps"});  // the query itself fails: no server is set
    EXPECT_EQ(m.GetBundleVersion("maps"), 4);
    EXPECT_EQ(m.GetBundleVersion("books"), 1);
    EXPECT_EQ(m.GetBundleVersion("never"), 1);
    // Items are separated by "|" and the blanks around the reply are ignored. "books:3" and
    // "maps:7" are taken; "a:b:c" has too many parts, "LangPref" was not asked for, and "maps:x"
    // has no number, so maps stays at 7.
    m.ApplyVersionReply(" books:3|maps:7|a:b:c|LangPref:2|maps:x \n");
    EXPECT_EQ(m.GetBundleVersion("books"), 3);
    EXPECT_EQ(m.GetBundleVersion("maps"), 7);
    EXPECT_EQ(eng::Prefs::GetInt("booksVersion"), 3);
    // A refused item must not reach the preferences either.
    EXPECT_FALSE(eng::Prefs::HasKey("LangPrefVersion"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Got strange version bundle: a:b:c"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "not asked for: LangPref:2"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Got strange version bundle: maps:x"));
    Frames(2);
}

TEST_F(Settings, TextSectionsByKey) {
    // A "#" line opens a section, whose lines are trimmed and joined without a separator: " x "
    // and "y" become "xy". Text before the first key, or after a "#" without a key, is dropped.
    auto sections = TextTokenHandler::Parse("ignored\n#a\n x \ny\n#b\nz\n#\nlost");
    EXPECT_EQ(sections, (std::map<std::string, std::string>{{"a", "xy"}, {"b", "z"}}));
}

}  // namespace
}  // namespace tomo::test
