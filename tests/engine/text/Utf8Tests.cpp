/*
 * Checks case mapping, normalisation and accent removal on UTF-8 strings, and that malformed bytes
 * are replaced instead of stopping the work.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace eng::utf8 {
namespace {

TEST(Utf8, ChangesCaseOfAccentedLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"ação", "AÇÃO"}, {"élève", "ÉLÈVE"}, {"mañana", "MAÑANA"}, {"abc123!", "ABC123!"}, {"", ""}};
    for (auto [lower, upper] : cases) {
        EXPECT_EQ(ToUpper(lower), upper);
        EXPECT_EQ(ToLower(upper), lower);
    }
}

TEST(Utf8, NormalisesComposedAndDecomposedForms) {
    const std::string composed = "\xC3\xA7";     // ç
    const std::string decomposed = "c\xCC\xA7";  // c + combining cedilla
    EXPECT_EQ(Normalize(decomposed, Form::NFC), composed);
    EXPECT_EQ(Normalize(composed, Form::NFD), decomposed);
    EXPECT_EQ(Normalize("\xEF\xAC\x81", Form::NFKC), "fi");  // the "fi" ligature
    EXPECT_EQ(RemoveAccents("Ação Élève ñ"), "Acao Eleve n");
}

TEST(Utf8, InvalidBytesAreReplacedNotFatal) {
    // The literal is split because a hex escape swallows following hex digits such as 'b'. FF
    // cannot occur in UTF-8 and C3 lacks its second byte, so each becomes U+FFFD.
    const std::string bad = "a\xFF" "b\xC3";
    EXPECT_FALSE(IsValid(bad));
    EXPECT_TRUE(IsValid("ação"));
    EXPECT_EQ(ToUpper(bad), "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
    EXPECT_TRUE(IsValid(Normalize(bad)));
    // Six bytes, but four characters.
    EXPECT_EQ(Length("ação"), 4u);
    EXPECT_EQ(Left("ação", 3), "açã");
}

}  // namespace
}  // namespace eng::utf8
