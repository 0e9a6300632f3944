// The cryptographic generator, SHA-256 (FIPS 180-2 vectors and the openssl command as a peer)
// and URL-safe Base64 (RFC 4648 and RFC 7636 vectors).
#include <cstdio>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/crypto/Secure.h"

namespace eng::crypto {
namespace {

TEST(Sha256, KnownVectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message has 56 bytes. The end marker and the 8-byte length bring it to 65, past one
    // 64-byte block, so the padding must spill into a second. The flag asks for upper-case digits.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", true),
              "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
}

TEST(Sha256, AgreesWithTheOpensslCommand) {
    // printf adds no line end, so the command hashes exactly the bytes given to Sha256Hex below.
    FILE* p = popen("command -v openssl >/dev/null && printf 'Olá PKCE' | openssl dgst -sha256 -r", "r");
    ASSERT_TRUE(p);
    char buf[128] = {};
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    // A SHA-256 digest is 64 hex digits; less output means the command did not run.
    if (n < 64) GTEST_SKIP() << "openssl command not installed";
    EXPECT_EQ(std::string(buf, 64), Sha256Hex("Olá PKCE"));
}

TEST(Base64Url, Rfc4648VectorsWithoutPadding) {
    // The last pair reaches the two characters that differ from plain Base64: FB FF BF splits into
    // 62, 63, 62, 63, written "-_-_".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "-_-_"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64UrlEncode(AsBytes(plain)), encoded);
        auto back = Base64UrlDecode(encoded);
        ASSERT_TRUE(back) << encoded;
        EXPECT_EQ(AsText(*back), plain);
    }
}

// A single left-over character carries 6 bits, too few for a byte, so lengths 1 and 5 are refused.
// Unlike Base64Decode with its line breaks, the space is refused here.
TEST(Base64Url, RefusesOtherAlphabetsPaddingAndBadLengths) {
    for (const char* bad : {"Zg==", "+/+/", "Zm 9v", "Z", "Zm9vY"}) EXPECT_FALSE(Base64UrlDecode(bad)) << bad;
}

TEST(Base64Url, PkceChallengeOfTheRfc7636Example) {
    const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    // The hash runs over the verifier's characters as they stand, and the 32 raw digest bytes are
    // encoded, not their hex form; they give 43 characters without padding.
    EXPECT_EQ(Base64UrlEncode(Sha256(AsBytes(verifier))), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(SecureRandom, BytesDifferAndIntegersStayInRange) {
    EXPECT_EQ(RandomBytes(0).size(), 0u);
    EXPECT_NE(RandomBytes(32), RandomBytes(32));
    std::set<int64_t> seen;
    // The lower bound is included and the upper one is not, so only 10 to 13 may appear. With 2000
    // draws, missing one of the four has a negligible chance.
    for (int i = 0; i < 2000; ++i) {
        int64_t v = RandomInt(10, 14);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 14);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);  // every value comes up
    EXPECT_EQ(RandomInt(5, 5), 5);
    // An empty or reversed range gives back the first argument.
    EXPECT_EQ(RandomInt(7, 3), 7);
    // The width of this range does not fit in int64_t, so it catches a signed subtraction that
    // overflows.
    int64_t wide = RandomInt(INT64_MIN, INT64_MAX);
    EXPECT_LT(wide, INT64_MAX);
}

TEST(Application, RunInBackgroundIsPerEngineAndOffByDefault) {
    {
        // The inner scope destroys this engine before the next is built, so a flag kept outside
        // the engine would show up below.
        Engine engine;
        EXPECT_FALSE(Application::runInBackground());
        Application::SetRunInBackground(true);
        EXPECT_TRUE(Application::runInBackground());
    }
    Engine next;
    EXPECT_FALSE(Application::runInBackground());
}

}  // namespace
}  // namespace eng::crypto
