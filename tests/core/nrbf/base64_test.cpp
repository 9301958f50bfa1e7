#include "core/nrbf/base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(nrbf::toBase64(bytes(plain)), encoded);
        auto back = nrbf::fromBase64(encoded);
        ASSERT_TRUE(back) << encoded;
        EXPECT_EQ(*back, bytes(plain));
    }
}

TEST(Base64, DecodingIsStrictInsideTrimmedWhiteSpace) {
    EXPECT_EQ(*nrbf::fromBase64("  Zm9v\r\n"), bytes("foo"));
    for (const char* bad : {"Zm9", "Zm9v!", "Zm=v", "Z===", "====", "Zg==Zg==", "Zm 9v", "Zm9v\n\n=", "Zm-_"}) {
        EXPECT_FALSE(nrbf::fromBase64(bad)) << bad;
    }
    EXPECT_FALSE(nrbf::fromBase64("Zm9vYmFy", 4));
}

}  // namespace
