/*
 * Checks how a hand-off URL is turned into a sequence id and a list of files, on plain strings and
 * without a scene. The tests follow the order of the reading: the payload is cut out of the URL,
 * decoded and split into fields, the third part of field 0 gives the sequence, and each entry name
 * is held against the import table. The last test runs it all through Read. Refusals come back as
 * an empty result with the reason in an optional out parameter.
 */
#include <gtest/gtest.h>

#include "engine/text/Url.h"
#include "lessons/sequences/SDPayload.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using namespace SDPayloadReader;

// The entries that may be imported. "SDs_App_ext.txt@SDs" becomes the folder "SDs" and the stored
// name "SDs_App.txt".
const std::vector<SDImportEntry> kTable = {SDImport::MakeEntry("SDList_App_ext.txt@SDs"),
                                           SDImport::MakeEntry("SDs_App_ext.txt@SDs"),
                                           SDImport::MakeEntry("SDNames_App_ext.xml@Translation")};

// A URL of the given fields, escaped.
std::string Url(const std::vector<std::string>& fields, const std::string& scheme = "qorbooks://") {
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? kJoin : "") + fields[i];
    return scheme + eng::url::PercentEncode(joined);
}

TEST(SDPayload, ThePayloadIsBetweenTheFirstAndASecondSchemeMark) {
    struct Case {
        const char* url;
        const char* payload;
    } cases[] = {
        {"qor://abc", "abc"},          {"abc", "abc"},          // no "://": the whole text
        {"qor://", "qor://"},          {"qor://a://b", "a"},    // nothing after it; two of them
        {"qor://a://b://c", "a"},      {"://x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Payload(c.url), c.payload) << c.url;
}

TEST(SDPayload, FieldsAreUnescapedThenSplitAndABadEscapeRefusesThemAll) {
    // %40 is "@", %23 is "#" and %0A a line feed; %C3%A7 are the two bytes of one UTF-8 letter.
    // The join marks stand unescaped here.
    auto fields = Fields("qor://a%40b%40sd-x&QORJOIN&SDs_App.txt%40SDs&QORJOIN&%23sd%0A%C3%A7");
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (std::vector<std::string>{"a@b@sd-x", "SDs_App.txt@SDs", "#sd\n\xC3\xA7"}));
    // The join mark may itself come escaped.
    EXPECT_EQ(Fields("x%26QORJOIN%26y")->size(), 2u);
    std::string why;
    // "%4&" lacks its second hex digit. The offset 1 is that of the "%" in "a%4", with the scheme
    // not counted.
    EXPECT_FALSE(Fields("qor://a%4&QORJOIN&b", &why));
    EXPECT_EQ(why, "bad escape at byte 1");  // counted in the payload
    // A correct escape, but the byte it gives is not valid UTF-8, so the check has to come after
    // the decoding.
    EXPECT_FALSE(Fields("qor://%FF", &why));
    EXPECT_EQ(why, "not UTF-8 after decoding");
}

// Two parts are too few and give an empty id; a fourth part is ignored.
TEST(SDPayload, TheSequenceIsTheThirdAtPartOfFieldZero) {
    EXPECT_EQ(SequenceId("app@school@sd-giants"), "sd-giants");
    EXPECT_EQ(SequenceId("app@school@sd-giants@more"), "sd-giants");
    EXPECT_EQ(SequenceId("app@sd-giants"), "");
    EXPECT_EQ(SequenceId(""), "");
}

// The shape of a name is judged before the table is asked, so "../prefs.json@SDs" is refused for
// its separator and not for being unknown. When several faults meet, the separator wins over the
// climb, as in "SDs_App.txt@SDs/../..". A known name with the wrong folder matches no entry.
TEST(SDPayload, OnlyTheTablesEntriesAreTakenAndEveryOtherIsRefusedWithItsReason) {
    struct Case {
        const char* entry;
        const char* stored;  // "" when refused
        const char* reason;
    } cases[] = {
        {"SDs_App_ext.txt@SDs", "SDs/SDs_App.txt", ""},
        {"SDs_App.txt@SDs", "SDs/SDs_App.txt", ""},  // the stored name is taken too
        {"SDNames_App_ext.xml@Translation", "Translation/SDNames_App.xml", ""},
        {"", "", "empty entry"},
        {"@SDs", "", "empty entry"},
        {"../prefs.json@SDs", "", "holds a path separator"},
        {"SDs_App.txt@..", "", "climbs out of its folder"},
        {"..@SDs", "", "climbs out of its folder"},
        {"SDs_App.txt@SDs/../..", "", "holds a path separator"},
        {"a\\b@SDs", "", "holds a path separator"},
        {"C:evil.txt@SDs", "", "names a drive"},
        {"SDs_App.txt@/etc", "", "holds a path separator"},
        {"SDs_App.txt\n@SDs", "", "holds a control character"},
        {"SDs_App_ext.txt", "", "not one of the import entries"},  // no folder
        {"SDs_App.txt@Translation", "", "not one of the import entries"},
        {"SDHookApp.txt@SDs", "", "not one of the import entries"},
        {"prefs.json@SDs", "", "not one of the import entries"},
    };
    for (const auto& c : cases) {
        std::string why;
        auto e = CheckEntry(c.entry, kTable, &why);
        // Tests the first character: an empty string marks a case that must be refused.
        if (*c.stored) {
            ASSERT_TRUE(e) << c.entry << ": " << why;
            EXPECT_EQ(e->folder + "/" + e->storedName, c.stored);
        } else {
            EXPECT_FALSE(e) << c.entry;
            EXPECT_EQ(why, c.reason) << c.entry;
        }
    }
}

TEST(SDPayload, AReadingNeedsSevenFieldsAndKeepsGoodFilesNextToRefusedOnes) {
    std::string why;
    EXPECT_FALSE(Read(Url({"a@b@sd", "SDs_App.txt@SDs", "#sd"}), kTable, &why));
    EXPECT_EQ(why, "3 fields, fewer than 7");
    // One byte over the file limit. The letter x needs no escape, so the URL grows no further and
    // stays under its own limit; the text is refused, not the URL.
    const std::string big(SDImport::kMaxFileBytes + 1, 'x');
    // Eight fields: the empty field 0, three pairs and one extra that is ignored. One pair is
    // good, one has a bad name and one a text that is too long, and the good one is kept.
    auto p = Read(Url({"", "SDs_App.txt@SDs", "#sd\n", "../x@SDs", "evil", "SDNames_App.xml@Translation", big, "extra"}),
                  kTable, &why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->sequenceId, "");  // field 0 empty: nothing to open
    ASSERT_EQ(p->files.size(), 1u);
    EXPECT_EQ(p->files[0].target.storedName, "SDs_App.txt");
    EXPECT_EQ(p->files[0].text, "#sd\n");
    ASSERT_EQ(p->refused.size(), 2u);
    EXPECT_EQ(p->refused[0].reason, "holds a path separator");
    EXPECT_EQ(p->refused[1].reason, "text longer than 1048576 bytes");
    // The three empty entry names count as refusals but do not spoil the reading, and the sequence
    // is still found.
    auto noFolder = Read(Url({"a@b@sd", "", "", "", "", "", ""}), kTable, &why);
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->sequenceId, "sd");
    EXPECT_TRUE(noFolder->files.empty());
    EXPECT_EQ(noFolder->refused.size(), 3u);
    // A URL over its size limit is refused as a whole.
    EXPECT_FALSE(Read(std::string(kMaxUrlBytes + 1, 'a'), kTable, &why));
}

}  // namespace
}  // namespace tomo::test
