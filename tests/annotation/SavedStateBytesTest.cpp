/*
 * Pins the saved form of a store to a fixture file. One store is built in code and used in both
 * directions: writing it must give the file's exact bytes, and reading the file must give its
 * values back. The fixture and OrdinaryStore therefore have to change together, since an edit to
 * either one alone breaks both the byte check and the comparison of fields.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "annotation/PersistData.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace tomo {

// A participant's state of the usual shape: numbers, a vector, a flag and a text.
struct ViewSS {
    TOMO_RECORD(ViewSS)
    eng::Vector3 position{0.5f, 1.25f, -8};
    float distance = 12.5f;
    bool locked = false;
    std::string label;
    std::vector<int> marks;
};
// These field names become element names in the documents nested in the store, so renaming one
// makes the written bytes differ from the fixture.
TOMO_REGISTER(ViewSS, void, fields(position, distance, locked, label, marks))

namespace {

// A store as the player writes it when a class file is saved: two scenes, nested participant
// documents and texts a teacher types (accents, both quotes, apostrophes, tabs and line breaks).
PersistData OrdinaryStore() {
    ViewSS cam;
    cam.label = "Vista \"frontal\" d'Ana";
    cam.marks = {3, 1};
    ViewSS other;
    other.locked = true;
    other.position = {0, 0, 0};
    PersistData d;
    d.currentScene = "Cell";
    d.globalSettings = GlobalSettingsSS{"BookApk", "Livro de Biologia", "Book", 2, 91, "a7", 1, {1, 2}};
    // Two ids go with two lists below: the first list has two entries and the second has one, so
    // the lists differ in length.
    d.serialIds = {"Cell", "Mitosis"};
    d.serialItens = {{IdSerial{"cam", XmlManipulator::SerializeObject(cam)}, IdSerial{"note", "a < b & c"}},
                     {IdSerial{"cam", XmlManipulator::SerializeObject(other)}}};
    d.className = "Turma 7ºA – 'manhã'";
    d.fileObservations = "Aula 1:\tcélula \"animal\"\r\nAula 2: mitose\n";
    return d;
}

std::string FixtureText() {
    // Binary mode keeps the \r\n in the observations from being translated on platforms that
    // convert line ends in text mode.
    std::ifstream in(eng::test::SourceDir() / "tests/data/savedstates/ordinary.xml", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SavedStateBytes, AnOrdinaryStoreIsWrittenByteForByteAsBefore) {
    std::string fixture = FixtureText();
    // A file that can't be opened yields an empty string, which would otherwise show up as a
    // confusing byte mismatch.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(XmlManipulator::SerializeObject(OrdinaryStore()), fixture);
}

TEST(SavedStateBytes, AStoredFileReadsBackTheSameStore) {
    std::string error;
    auto back = XmlManipulator::DeserializeObject<PersistData>(FixtureText(), &error);
    ASSERT_TRUE(back) << error;
    PersistData want = OrdinaryStore();
    EXPECT_EQ(back->currentScene, want.currentScene);
    EXPECT_EQ(back->serialIds, want.serialIds);
    ASSERT_EQ(back->serialItens.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        ASSERT_EQ(back->serialItens[s].size(), want.serialItens[s].size());
        for (size_t i = 0; i < want.serialItens[s].size(); ++i) {
            EXPECT_EQ(back->serialItens[s][i].id, want.serialItens[s][i].id);
            EXPECT_EQ(back->serialItens[s][i].serial, want.serialItens[s][i].serial);
        }
    }
    EXPECT_EQ(back->className, want.className);
    EXPECT_EQ(back->fileObservations, want.fileObservations);
    // The outer read has undone one level of escaping, so this entry is again a complete document
    // that can be read by itself.
    auto cam = XmlManipulator::DeserializeObject<ViewSS>(*back->serialItens[0][0].serial, &error);
    ASSERT_TRUE(cam) << error;
    EXPECT_EQ(cam->label, "Vista \"frontal\" d'Ana");
    EXPECT_EQ(cam->marks, (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace tomo
