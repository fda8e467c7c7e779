/*
 * Checks the HMAC-SHA256 and Base64 helpers against known outputs, turning the raw digest into hex
 * first so that it can be compared as text.
 */
#include "engine/net/hmac.h"

#include <gtest/gtest.h>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char shifted right would index before the digits. The byte 0x5b
    // gives digits[5] and digits[11], "5b".
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The published HMAC-SHA256 test vector (key "Jefe") and base64's, through the library opened on first use.
TEST(Hmac, SignsAndEncodesAsTheStandardVectorsSay) {
    const std::string digest = engine::Hmac::Sha256("Jefe", "what do ya want for nothing?");
    EXPECT_EQ(Hex(digest), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(engine::Hmac::Sha256Base64("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // The lengths cover each padding case: two, one and no '=' signs.
    const std::pair<const char*, const char*> base64[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, encoded] : base64)
        EXPECT_EQ(engine::Hmac::Base64(bytes), encoded) << bytes;
}

} // namespace
