#include "core/SecurityUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LogCapture.h"

namespace Brevanto::Core {
namespace {

// The expected cipher texts were made with the openssl command line, independently of this code:
//   K=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:Sample16CharPass
//         -kdfopt hexsalt:00112233445566778899aabbcc -kdfopt iter:1000 PBKDF2 | tr -d ':')
//   printf '%s' "$TEXT" | iconv -f UTF-8 -t UTF-16LE
//     | openssl enc -aes-256-cbc -K ${K:0:64} -iv ${K:64:32} | base64 -w0
// (each command on one line)
// then URL-encoded by hand ('+' %2B, '/' %2F, '=' %3D). The MD5 one:
//   printf '%s' "hellosecret" | openssl md5
SecurityUtil::Settings SampleSettings() {
    SecurityUtil::Settings settings;
    settings.key = "Sample16CharPass";
    settings.salt = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc};
    return settings;
}

class SecurityUtilTest : public ::testing::Test {
protected:
    void SetUp() override { SecurityUtil::Configure(SampleSettings()); }
    void TearDown() override { SecurityUtil::Reset(); }
};

struct Vector {
    const char* clear;
    const char* cipher;
};

TEST_F(SecurityUtilTest, MatchesOpensslVectorsBothWays) {
    const Vector vectors[] = {
        {"player-42", "%2Fg%2B8fRhXgwSFw%2Br87EuNb5kyLMtjsJAeSzg39j3UM6Y%3D"},
        {"", "UbLLx%2FhWem5NsEFzTarSJA%3D%3D"},
        {"Ünïcødé ✓ 🎉", "FbqOUfp2tpnxr1T2ver1tSBfxQszNjpco5fJGwwK%2B6s%3D"},
        {"A1B2C3D4E5F60708", "uvkJBR%2BXDTcCimPn61fYls%2BKXn8NtBqWBF2eROnxJsXUHWARsxW%2BkPLz71xMu%2Fhb"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(SecurityUtil::Encrypt(v.clear), v.cipher) << v.clear;
        EXPECT_EQ(SecurityUtil::Decrypt(v.cipher), v.clear) << v.cipher;
    }
}

TEST_F(SecurityUtilTest, SameTextSameCipherSafeForQueryStrings) {
    const std::string first = SecurityUtil::Encrypt("5F3A9C1B2D4E6F70");
    EXPECT_EQ(first, SecurityUtil::Encrypt("5F3A9C1B2D4E6F70"));
    EXPECT_EQ(first.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(SecurityUtil::Decrypt(first), "5F3A9C1B2D4E6F70");
}

TEST_F(SecurityUtilTest, DecryptAcceptsPlusThatCameBackAsSpaceOrRaw) {
    // The Base64 form with its '+' left raw, or turned into a space by a form decoder.
    EXPECT_EQ(SecurityUtil::Decrypt("/g+8fRhXgwSFw+r87EuNb5kyLMtjsJAeSzg39j3UM6Y="), "player-42");
    EXPECT_EQ(SecurityUtil::Decrypt("/g 8fRhXgwSFw r87EuNb5kyLMtjsJAeSzg39j3UM6Y="), "player-42");
}

TEST_F(SecurityUtilTest, MalformedCipherTextIsAnError) {
    EXPECT_ANY_THROW(SecurityUtil::Decrypt("not*base64"));
    EXPECT_ANY_THROW(SecurityUtil::Decrypt("AAAA"));  // not a whole block
}

TEST_F(SecurityUtilTest, AnotherPairCannotReadTheText) {
    const std::string cipher = SecurityUtil::Encrypt("player-42");
    auto other = SampleSettings();
    other.salt[0] = 0x01;
    SecurityUtil::Configure(other);
    EXPECT_NE(SecurityUtil::Encrypt("player-42"), cipher);
}

TEST_F(SecurityUtilTest, UnconfiguredCipherRefusesAndNeverLogsTheSecret) {
    ::Test::LogCapture log;
    SecurityUtil::Reset();
    EXPECT_FALSE(SecurityUtil::IsConfigured());
    EXPECT_THROW(SecurityUtil::Encrypt("x"), std::logic_error);
    EXPECT_THROW(SecurityUtil::Configure(SecurityUtil::Settings{}), std::invalid_argument);
    SecurityUtil::Configure(SampleSettings());
    SecurityUtil::Encrypt("x");
    try {
        SecurityUtil::Decrypt("AAAA");
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()).find("Sample16CharPass"), std::string::npos);
    }
    EXPECT_FALSE(log.HasSubstring("Sample16CharPass"));
}

TEST(SecurityUtilMd5, DigestOfInputThenKey) {
    EXPECT_EQ(SecurityUtil::EncryptMD5("hello", "secret"), "169d2f08070394e933aed366af17936c");
    EXPECT_EQ(SecurityUtil::EncryptMD5("", ""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace Brevanto::Core
