/*
 * Checks how translated texts are looked up, how packed and external files are merged, and how
 * written dictionaries read back. Each test puts small XML files in place and asks for texts by
 * language, file and id through one helper. A file is read once per engine run and then
 * remembered, so its content must be in place before the first lookup. Missing or unreadable input
 * gives an empty text.
 */
#include <gtest/gtest.h>

#include "engine/xml/Xml.h"
#include "shell/language/LanManDictionaryCreator.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class Translations : public ShellTest {
protected:
    // Sets the global language first, since the lookup takes it from there and not from an
    // argument. The language stays set after the call.
    std::string In(int language, const std::string& id, const std::string& file = "T") {
        GlobalSettings::languageIndex() = language;
        return LanguageManager::GetMessage(file, id, "Translation");
    }
};

// Positions in the language setting. European Portuguese has its own, apart from PT.
constexpr int EN = 0, PT = 1, ES = 2, PT_PT = 3;

TEST_F(Translations, LanguagesAndDefaultTexts) {
    Resource("Translation/T.xml", R"(<messages>
        <message id="a"><language type="PT">pa</language><language type="EN">eb</language></message>
        <message id="b"><language type="PT"></language><language type="EN">eb</language></message>
        <message id="c"><language type="EN">eb</language><language type="PT">pa</language></message>
        <message id="d"><language>any</language></message>
        <message id="e"><language type="PT">first</language><language type="PT">second</language></message>
        <message id="f"><language type="pt">lower</language><language type="PT_PT">pp</language></message>
        <message><language>no id</language></message>
        <other><message id="g"><x:language xmlns:x="u" type="ES">deep &amp; decoded</x:language></message></other>
    </messages>)");
    struct Case {
        int language;
        const char* id;
        const char* text;
    };
    // A language without a text of its own gets the first non-empty one in file order: ES gives
    // "pa" for "a", but "eb" for "b", where the PT text is empty, and for "c", where EN comes
    // first. An index outside the list, such as 7, falls back the same way. Of two texts for one
    // language the first is kept, a text without a type serves every language, and a message is
    // found at any depth and under a namespace prefix.
    const Case cases[] = {
        {PT, "a", "pa"}, {EN, "a", "eb"}, {ES, "a", "pa"},  // the default was set after the PT text
        {ES, "b", "eb"}, {ES, "c", "eb"},                   {EN, "d", "any"}, {PT_PT, "d", "any"},
        {PT, "e", "first"}, {PT_PT, "f", "pp"},            {PT, "f", "pp"},   // "pt" is not a language word
        {ES, "g", "deep & decoded"}, {7, "a", "pa"},       {PT, "missing", ""},
    };
    for (auto& c : cases) EXPECT_EQ(In(c.language, c.id), c.text) << c.language << " " << c.id;
    // Tells an unknown id from one whose text is empty, which GetMessage alone can't do.
    EXPECT_EQ(LanguageManager::CheckMessage("T", "a", "Translation"), LanguageManager::tokenStatus::tokenFound);
    EXPECT_EQ(LanguageManager::CheckMessage("T", "zz", "Translation"), LanguageManager::tokenStatus::noTokenFound);
}

TEST_F(Translations, RepeatedIdsKeepTheFirstWithAWarning) {
    Resource("Translation/T.xml", R"(<m><message id="a"><language>one</language></message>
        <message id="a"><language>two</language></message></m>)");
    EXPECT_EQ(In(PT, "a"), "one");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Repeated Node Id a on file T"));
}

TEST_F(Translations, ExternalCopiesMergeByVersion) {
    struct Case {
        const char* packedRoot;
        const char* externalRoot;
        const char* shared;    // the text of the id in both files
    };
    // The external text replaces the packed one only when its version is strictly higher, so equal
    // versions keep the packed text. Without a version the packed file counts as -1 and the
    // external one as 0. Two files without versions therefore give "external", while a packed "0"
    // against an external file without one is a tie and gives "packed".
    const Case cases[] = {
        {"<m v=\"1\">", "<m v=\"2\">", "external"},
        {"<m v=\"2\">", "<m v=\"2\">", "packed"},
        {"<m>", "<m>", "external"},        // -1 is lower than 0
        {"<m v=\"0\">", "<m>", "packed"},
        {"<m v=\"x\">", "<m v=\"1\">", "external"},  // an unreadable version counts as absent
    };
    for (auto& c : cases) {
        // Each case writes the same file name again, so without a new engine the second case would
        // still see the texts of the first.
        NewEngine();  // the files read are the engine's
        Resource("Translation/T.xml", std::string(c.packedRoot) +
                                          "<message id=\"both\"><language>packed</language></message>"
                                          "<message id=\"packedOnly\"><language>p</language></message></m>");
        External("Translation/T.xml", std::string(c.externalRoot) +
                                          "<message id=\"both\"><language>external</language></message>"
                                          "<message id=\"extOnly\"><language>e1</language></message>"
                                          "<message id=\"extOnly\"><language>e2</language></message></m>");
        EXPECT_EQ(In(PT, "both"), c.shared) << c.packedRoot << c.externalRoot;
        // Versions decide only ids found in both files. An id that is in one of them is available
        // whichever is newer.
        EXPECT_EQ(In(PT, "packedOnly"), "p");
        // A repeated external id: the later one only when the external copy is newer.
        EXPECT_EQ(In(PT, "extOnly"), std::string(c.shared) == "external" ? "e2" : "e1");
    }
}

TEST_F(Translations, MissingAndBrokenFilesGiveEmptyTexts) {
    EXPECT_EQ(In(PT, "a", "Nowhere"), "");
    Resource("Translation/Nowhere.xml", "<m><message id=\"a\"><language>late</language></message></m>");
    // The failed read above is remembered too, so a file that appears later isn't picked up.
    EXPECT_EQ(In(PT, "a", "Nowhere"), "");  // read once per run
    Resource("Translation/Broken.xml", "<m><message id=\"a\">");
    EXPECT_EQ(In(PT, "a", "Broken"), "");
    // The entity refers to a file on disk. The text must come back empty, with nothing of that
    // file in it.
    External("Translation/Hostile.xml", R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/passwd">]>
        <m><message id="a"><language>&x;</language></message></m>)");
    EXPECT_EQ(In(PT, "a", "Hostile"), "");
    // 5u << 20 is 5,242,880 characters, which is over the size limit for external translations.
    // The file is dropped whole, with a warning.
    External("Translation/Huge.xml", "<m><message id=\"a\"><language>" + std::string(5u << 20, 'x') +
                                         "</language></message></m>");
    EXPECT_EQ(In(PT, "a", "Huge"), "");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "External translation Translation/Huge.xml is too large"));
}

TEST_F(Translations, WriterOutputReadsBackExactly) {
    LanManDictionaryCreator writer;
    // The language is given in lower case and written as "EN", which matters because the reader
    // doesn't accept lower-case types.
    writer.AddString("first", "en", "Hello & <bye>");
    writer.AddString("second", "PT", "Olá \"tu\"");
    // By default each message gets a line for both languages, empty where no text was added.
    // Ampersands and angle brackets are escaped, while quotes can stay as they are inside an
    // element.
    EXPECT_EQ(writer.ToString(),
              "<messages>\n<message id=\"first\">\n\t<language type=\"EN\">Hello &amp; &lt;bye&gt;</language>\n"
              "\t<language type=\"PT\"></language>\n</message>\n<message id=\"second\">\n"
              "\t<language type=\"EN\"></language>\n\t<language type=\"PT\">Olá \"tu\"</language>\n"
              "</message>\n</messages>\n");
    // The flag is read when the text is made, so it also applies to strings added before it was
    // set.
    writer.allocateAllLanguages = false;
    EXPECT_EQ(writer.ToString().find("<language type=\"PT\"></language>"), std::string::npos);
    Resource("Translation/W.xml", writer.ToString());
    EXPECT_EQ(In(EN, "first", "W"), "Hello & <bye>");
    EXPECT_EQ(In(PT, "second", "W"), "Olá \"tu\"");
}

}  // namespace
}  // namespace tomo::test
