// The openssl command line as an independent peer for the cipher, digests and Base64.
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"
#include "tests/support/TestSupport.h"

namespace eng::crypto {
namespace {

// Returns what the command prints on standard output, or an empty string if it cannot be started.
// The exit status is not reported, so a failed command shows only through its output. Trailing
// line ends are cut, so a text compared through here must not end in one.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class OpensslPeer : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so each test may assume the command
    // exists.
    void SetUp() override {
        if (Shell("command -v openssl").empty()) GTEST_SKIP() << "openssl command not installed";
    }
    std::string WriteFile(const std::string& name, std::string_view content) {
        auto path = (dir / name).string();
        // The unnamed stream closes at the end of this statement, so the content is on file before
        // a command opens the path.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    test::TempDir dir;
};

const std::string kPhrase = "ABCDEFGHIJKLMNOPQRS123456";
// Lengths around the block size: nothing but padding, one byte, exactly one block (which gains a
// whole padding block), and several blocks with multi-byte characters.
const std::string kTexts[] = {"", "a", "exactly 16 bytes", "Olá, mundo! çãõ 🙂 with a longer tail to cross blocks"};

// The same 32 digits serve as key and as initialisation vector in the commands below, which is
// what the text cipher must use for both sides to agree.
std::string KeyHex() { return ToHex(KeyFromPassPhrase(kPhrase)); }

TEST_F(OpensslPeer, DecryptsWhatWeCipher) {
    for (const auto& text : kTexts) {
        std::string file = WriteFile("c.b64", EncryptText(text, kPhrase) + "\n");
        std::string out = Shell("openssl enc -d -aes-128-cbc -base64 -A -K " + KeyHex() + " -iv " + KeyHex() + " -in " + file);
        EXPECT_EQ(out, text);
    }
}

TEST_F(OpensslPeer, WeDecryptWhatItCiphers) {
    for (const auto& text : kTexts) {
        std::string file = WriteFile("p.txt", text);
        std::string b64 = Shell("openssl enc -aes-128-cbc -base64 -A -K " + KeyHex() + " -iv " + KeyHex() + " -in " + file);
        // Equal ciphertext, not just a successful round trip, pins key, vector, padding and Base64
        // form at once.
        EXPECT_EQ(b64, EncryptText(text, kPhrase));
        EXPECT_EQ(DecryptText(b64, kPhrase), text);
    }
}

TEST_F(OpensslPeer, DigestsAndBase64Agree) {
    std::string text = "The quick brown fox çã 🙂";
    std::string file = WriteFile("d.txt", text);
    // With -r the digest comes first and the file name after it, so only the leading 32 digits (40
    // for SHA-1) are compared.
    EXPECT_EQ(Shell("openssl dgst -md5 -r " + file).substr(0, 32), Md5Hex(text));
    EXPECT_EQ(Shell("openssl dgst -sha1 -r " + file).substr(0, 40), Sha1Hex(text));
    EXPECT_EQ(Shell("openssl base64 -A -in " + file), Base64Encode(AsBytes(text)));
}

}  // namespace
}  // namespace eng::crypto
