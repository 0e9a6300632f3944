/*
 * Checks the AES-128 cipher, the pass-phrase text cipher, the MD5 and SHA-1 digests and the Base64
 * codec against known answers and round trips. Text is encrypted under a key cut from the pass
 * phrase and comes out as Base64; decryption takes the same path backwards. Refusals show as empty
 * optionals, and DecryptText also fills in a reason. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"

namespace eng::crypto {
namespace {

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Two digits make one byte, so an odd last digit is dropped, and std::stoi throws on a pair
    // such as "zz".
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(Aes, MatchesTheStandardAes128Vector) {
    // With a zero initialisation vector the first CBC block is the plain AES block.
    Block key{}, iv{};
    Bytes k = FromHex("000102030405060708090a0b0c0d0e0f");
    std::copy(k.begin(), k.end(), key.begin());
    Bytes cipher = AesEncrypt(FromHex("00112233445566778899aabbccddeeff"), key, iv);
    ASSERT_EQ(cipher.size(), 32u);  // a whole padding block follows
    EXPECT_EQ(ToHex(std::span(cipher).first(16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
    auto back = AesDecrypt(cipher, key, iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(ToHex(*back), "00112233445566778899aabbccddeeff");
}

TEST(TextCipher, EmptyTextIsOnePaddedBlock) {
    std::string c = EncryptText("", "ABCDEFGHIJKLMNOPQRS123456");
    // Empty text still becomes 16 bytes of padding, which Base64 writes as 6 groups of 4
    // characters, 24 in all.
    EXPECT_EQ(c.size(), 24u);
    EXPECT_EQ(DecryptText(c, "ABCDEFGHIJKLMNOPQRS123456"), "");
}

TEST(TextCipher, RoundTripsUtf8AndIsDeterministic) {
    const std::string phrase = "ABCDEFGHIJKLMNOPQRS123456";
    const std::string text = "João da Silva <joao@example.org> 🙂\n";
    std::string a = EncryptText(text, phrase);
    EXPECT_EQ(a, EncryptText(text, phrase));
    EXPECT_EQ(DecryptText(a, phrase), text);
}

TEST(TextCipher, KeyIsTheFirstSixteenBytesZeroPadded) {
    // Both phrases start with the same 16 letters, A to P, so whatever follows them cannot change
    // the result.
    EXPECT_EQ(EncryptText("x", "ABCDEFGHIJKLMNOPxxxx"), EncryptText("x", "ABCDEFGHIJKLMNOPyy"));
    Block k = KeyFromPassPhrase("abc");
    EXPECT_EQ(ToHex(k), "61626300000000000000000000000000");
    EXPECT_NE(EncryptText("x", "abc"), EncryptText("x", "abd"));
}

TEST(TextCipher, RefusesBadInputWithAReason) {
    const std::string phrase = "ABCDEFGHIJKLMNOPQRS123456";
    std::string good = EncryptText("secret", phrase);
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"not*base64", "not Base64"},
        {"QUJD", "not whole blocks"},                         // 3 bytes
        {"", "not whole blocks"},
        {good, "bad padding"},                                // checked below under another key
    };
    // Stops before the last row, because good decrypts under phrase and is refused only under the
    // other key below.
    for (size_t i = 0; i + 1 < std::size(cases); ++i) {
        std::string error;
        EXPECT_FALSE(DecryptText(cases[i].text, phrase, &error)) << cases[i].text;
        EXPECT_NE(error.find(cases[i].reason), std::string::npos) << error;
    }
    std::string error;
    // A wrong key shows up through the padding, which could look valid by chance. Fixed text and
    // phrases give the same outcome on each run, so changing either may upset this check.
    EXPECT_FALSE(DecryptText(good, "ZYXWVUTSRQPONMLKJ", &error));
    EXPECT_NE(error.find("bad padding"), std::string::npos) << error;
}

TEST(Digests, KnownAnswers) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Md5(AsBytes("abc")).size(), 16u);
}

TEST(Base64, StandardVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {"\xff\xfe", "//4="},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        auto back = Base64Decode(encoded);
        ASSERT_TRUE(back) << encoded;
        EXPECT_EQ(AsText(*back), plain);
    }
    // Line breaks inside the text are skipped by this decoder.
    EXPECT_EQ(AsText(*Base64Decode("Zm9v\r\nYmFy")), "foobar");
}

// Besides wrong lengths and misplaced padding, leftover bits must be zero: in "Zh==" the h is 33,
// binary 100001, and its low four bits belong to no byte.
TEST(Base64, RefusesMalformedText) {
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!", "Zh==", "Zm9=", "=Zm9", "Zm=v"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace eng::crypto
