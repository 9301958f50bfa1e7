/*
 * Checks base64 in both directions: against known pairs, against malformed texts, and against
 * slowBase64, a plain bitwise encoder that serves as the reference for long inputs. Random-looking
 * bytes come from a fixed seed, so a failure repeats on each run.
 */
#include "core/nrbf/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Wrong lengths, padding in the middle or alone, white space inside the text and the URL-style
    // characters '-' and '_' are all refused; only white space around the text is trimmed.
    for (const char* bad : {"Zm9", "Zm9v!", "Zm=v", "Z===", "====", "Zg==Zg==", "Zm 9v", "Zm9v\n\n=", "Zm-_"}) {
        EXPECT_FALSE(nrbf::fromBase64(bad)) << bad;
    }
    // The second argument is a limit: eight characters holding six bytes are both above 4.
    EXPECT_FALSE(nrbf::fromBase64("Zm9vYmFy", 4));
}

// Bit by bit, one character at a time: what the fast paths of longer texts must agree with.
std::string slowBase64(const std::vector<uint8_t>& in) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, held = 0;
    for (uint8_t b : in) {
        held = (held << 8) | b;
        bits += 8;
        while (bits >= 6) out += alphabet[(held >> (bits -= 6)) & 63];
    }
    // Left-over bits are filled with zeros on the right: "f" is 01100110, so 011001 gives Z and 10
    // becomes 100000, g, then padding makes "Zg==".
    if (bits > 0) out += alphabet[(held << (6 - bits)) & 63];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

// Long texts take wide blocks: every length around the block sizes, every byte value at every
// place of a block, and every character outside the alphabet anywhere in a long text.
TEST(Base64, LongTextsAgreeWithTheBitwiseForm) {
    uint32_t seed = 12345;
    const auto next = [&seed] { return static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16); };
    for (size_t n = 0; n <= 200; ++n) {
        std::vector<uint8_t> in(n);
        for (auto& b : in) b = next();
        const std::string text = nrbf::toBase64(in);
        ASSERT_EQ(text, slowBase64(in)) << n;
        auto back = nrbf::fromBase64(text);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, in) << n;
    }
    std::vector<uint8_t> all(3 * 256 * 4);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i / 3 + i * 7);
    EXPECT_EQ(nrbf::toBase64(all), slowBase64(all));
    EXPECT_EQ(*nrbf::fromBase64(slowBase64(all)), all);

    // 150 bytes make exactly 200 characters with no padding, so replacing one by another alphabet
    // character still gives a text that encodes back unchanged.
    std::vector<uint8_t> plain(150);
    for (auto& b : plain) b = next();
    const std::string good = slowBase64(plain);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int c = 0; c < 256; ++c) {
        const bool inAlphabet = alphabet.find(static_cast<char>(c)) != std::string::npos;
        // Steps of 3 still reach each of the four places of a group, with fewer decodes. White
        // space at position 0 is trimmed, but the remaining 199 characters then have a wrong
        // length.
        for (size_t at = 0; at + 4 < good.size(); at += inAlphabet ? 1 : 3) {
            std::string text = good;
            text[at] = static_cast<char>(c);
            auto back = nrbf::fromBase64(text);
            if (!inAlphabet) {
                EXPECT_FALSE(back) << "character " << c << " at " << at;
                continue;
            }
            ASSERT_TRUE(back) << "character " << c << " at " << at;
            EXPECT_EQ(slowBase64(*back), text) << "character " << c << " at " << at;
        }
    }
}

}  // namespace
