// The shared text cipher (vectors made with the openssl command), digests, dates and the server
// escaping.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/crypto/AnalyticsHelper.h"
#include "services/crypto/Crypto.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"
#include "services/crypto/Util.h"
#include "tests/support/TestSupport.h"

namespace tomo {
namespace {

// Checks the text cipher, digests, dates, escaping and settings that the services share, mostly
// against fixed expected values. Three classes offer the same cipher and have to give identical
// output, since a text ciphered through one may be read through another. Bad input is handled in
// two ways: some dates fall back to today with a log line, while undecipherable texts and
// impossible numbers throw. Tests that read the log create an Engine and a LogCapture of their
// own.
const std::string kPhrase = "ABCDEFGHIJKLMNOPQRS123456";

TEST(TextCipher, KnownVectorsAndRoundTrips) {
    // Each result is 24 base64 characters, that is one block of 16 bytes. Padding is always added,
    // so even the empty text fills a block.
    const std::pair<std::string, std::string> cases[] = {
        {"", "MrqOMfpLlh2mp0W76claAg=="}, {"name=Ana", "/ebjvpgzwtsbXBkWZgyuBw=="}, {"SENT", "Zk0F4OBydIByZk2PQyEmpg=="}};
    for (const auto& [plain, cipher] : cases) {
        EXPECT_EQ(SecurityHelper::Encrypt(plain, kPhrase), cipher);
        EXPECT_EQ(Crypto::Encrypt(plain, kPhrase), cipher);  // the three faces agree
        EXPECT_EQ(AnalyticsHelper::Encrypt(plain, kPhrase), cipher);
        EXPECT_EQ(SecurityHelper::Decrypt(cipher, kPhrase), plain);
    }
    // Letters of more than one byte must survive the way through bytes and back.
    const std::string text = "Olá, São Paulo — ñ";
    EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt(text, kPhrase), kPhrase), text);
}

TEST(TextCipher, ShortPhrasesAreZeroPaddedAndOnlySixteenBytesCount) {
    EXPECT_EQ(SecurityHelper::Encrypt("SENT", "short"), "xCGupvikr91aWjO2OH7DZQ==");
    // The two phrases share their first 16 letters, A to P, and differ only after them, so the
    // ciphers are equal.
    EXPECT_EQ(SecurityHelper::Encrypt("x", "ABCDEFGHIJKLMNOPzzz"), SecurityHelper::Encrypt("x", kPhrase));
}

TEST(TextCipher, UndecipherableTextsThrowWithoutEchoingThem) {
    // Three ways to fail: text that is not base64, "QUJD", which decodes to three bytes and so to
    // less than a block, and a good cipher read with the wrong phrase.
    for (const char* bad : {"not base64!", "QUJD", "MrqOMfpLlh2mp0W76claAg=="}) {
        try {
            // Building a std::string makes this compare the texts; two plain pointers would
            // compare addresses.
            SecurityHelper::Decrypt(bad, bad == std::string("MrqOMfpLlh2mp0W76claAg==") ? "another phrase" : kPhrase);
            // Reached only when Decrypt did not throw.
            ADD_FAILURE() << bad;
        } catch (const CipherError& e) {
            EXPECT_EQ(std::string(e.what()).find(bad), std::string::npos);
        }
    }
}

TEST(TextCipher, ByteLevelCipherMatchesTheText) {
    TextCipherSetup c = Crypto::CipherFor(kPhrase);
    std::vector<uint8_t> plain{'S', 'E', 'N', 'T'};
    std::vector<uint8_t> cipher = Crypto::Encrypt(plain, c);
    // Four bytes are padded up to one block of 16.
    EXPECT_EQ(cipher.size(), 16u);
    EXPECT_EQ(Crypto::Decrypt(cipher, c), plain);
}

TEST(Digests, CaseAndSeparators) {
    // MD5 comes out in capitals and SHA-1 in small letters, both without separators, so the two
    // cannot be compared with other digests without minding the case.
    EXPECT_EQ(Crypto::GetMD5String("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Crypto::GetHash("abc").size(), 16u);
    EXPECT_EQ(Crypto::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A character outside ASCII is replaced by one "?" before hashing, although "é" takes two
    // bytes in UTF-8.
    EXPECT_EQ(Crypto::sha1("aéb"), "c644e1a4ff342fc6853ca057c84ae4b022c8678d");  // "a?b"
}

TEST(Dates, ParseDateReadsTwoDigitHoursAndFallsBackWithALogLine) {
    eng::Engine engine;
    eng::LogCapture log;
    EXPECT_EQ(Util::ParseDate("17/12/2026", "14"), "2026-12-17T14:00:00.000");
    EXPECT_EQ(Util::ParseDate("01/02/2020", "09"), "2020-02-01T09:00:00.000");
    EXPECT_TRUE(log.entries().empty());
    // An hour of one digit is refused. The result is then the present moment in the same
    // 23-character form, not the given day at nine.
    std::string now = Util::ParseDate("17/12/2026", "9");
    EXPECT_EQ(now.size(), 23u);
    EXPECT_NE(now, "2026-12-17T09:00:00.000");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text.rfind("Could not parse date (17/12/2026 9:00), using today as date. ", 0), 0u);
}

// Text without three parts between slashes gives today at the given hour and a log line. Once
// there are three parts, a part that is no number or a day that does not exist, such as 31
// February, throws instead.
TEST(Dates, GetDateReadsThreePartsAndRefusesBadNumbers) {
    eng::Engine engine;
    EXPECT_EQ(Util::GetDate("1/2/2020", 5), (eng::DateTime{2020, 2, 1, 5, 0, 0, 0}));
    eng::LogCapture log;
    eng::DateTime today = Util::GetDate("2020-02-01", 5);
    EXPECT_EQ(today.hour, 5);
    EXPECT_EQ(today.day, eng::DateTime::Now().day);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "Could not parse date (2020-02-01), using today as date. ");
    EXPECT_THROW(Util::GetDate("a/2/2020", 5), std::invalid_argument);
    EXPECT_THROW(Util::GetDate("31/2/2020", 5), std::invalid_argument);
}

TEST(Dates, UseTimeAndUnits) {
    // The limit of one hour is itself still valid: 60 * 60 * 1000 = 3600000 ms.
    EXPECT_TRUE(Util::UseTimeValid(3600000));
    EXPECT_FALSE(Util::UseTimeValid(3600001));
    EXPECT_EQ(Util::TransformMinInMiliSeconds(2), 120000);
    EXPECT_EQ(Util::TransformSecondsInMiliSeconds(3), 3000);
}

TEST(ServerEscape, ReservedSpacePlusSlashEqualsAndNonAscii) {
    EXPECT_EQ(ServerEscape("@&;:<>=?\"'/\\!#%+$,{}|^[]`"),
              "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    // A space becomes "+", which is why a real plus has to be written as %2b above.
    EXPECT_EQ(ServerEscape("a b~*()-_.Z9"), "a+b~*()-_.Z9");
    // Escaping works byte by byte with small hex digits, so "ç" gives two groups, c3 and a7.
    EXPECT_EQ(ServerEscape("ç\n\x7f"), "%c3%a7%0a%7f");
}

TEST(ServiceSettings, AMissingSettingIsLoggedOncePerService) {
    eng::Engine engine;
    eng::LogCapture log;
    ServiceSettings& s = ServiceSettings::Current();
    s.passPhrase.clear();
    EXPECT_FALSE(s.Require("Upload", "passPhrase", s.passPhrase));
    // The second call still answers false but adds no line, so a service may ask every time
    // without flooding the log.
    EXPECT_FALSE(s.Require("Upload", "passPhrase", s.passPhrase));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "Upload is off: the book sets no \"passPhrase\"");
}

}  // namespace
}  // namespace tomo
