/*
 * Converts bytes to padded Base64 text and back. In both directions the bulk goes through AVX2
 * blocks where the processor has them, and a plain loop over groups of three bytes or four
 * characters does the rest with the same result. The last, possibly padded group is handled apart.
 * Decoding first trims outer white space and refuses text that is too long, is not a multiple of
 * four or holds a character outside the alphabet.
 */
#include "core/nrbf/base64.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELOR_BASE64_AVX2 1
#endif

namespace nrbf {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet map to -1. That includes '=', so padding has to be recognised
// separately in the last group.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

#ifdef VELOR_BASE64_AVX2
// Must be asked before encodeWide or decodeWide is called: those two are compiled for AVX2
// whatever the rest of the build targets, and would fault on a processor without it.
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// 24 bytes to 32 characters at a time, from p (which has 4 readable bytes before it) while 28
// bytes from p are readable; returns the bytes done.
__attribute__((target("avx2"))) size_t encodeWide(const uint8_t* p, size_t n, char* o) {
    size_t done = 0;
    // Each 32-bit lane takes the bytes s1 s0 s2 s1 of one group of three.
    const __m256i spread = _mm256_setr_epi8(5, 4, 6, 5, 8, 7, 9, 8, 11, 10, 12, 11, 14, 13, 15, 14,
                                            1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    const __m256i shift = _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                           '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,
                                           'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                           '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    while (done + 28 <= n) {
        // Loading from 4 bytes early puts 12 wanted bytes in each 128-bit half, which matters
        // because the byte shuffle cannot cross halves.
        __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done - 4));
        in = _mm256_shuffle_epi8(in, spread);
        // Multiplication stands in for shifts that differ between the 16-bit halves: the high
        // product with 0x0040 shifts right by 10, with 0x0400 by 6.
        const __m256i t1 = _mm256_mulhi_epu16(_mm256_and_si256(in, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
        // The low products with 0x0010 and 0x0100 shift left by 4 and 8. Combined with t1, each
        // byte then holds one 6-bit value.
        const __m256i t3 = _mm256_mullo_epi16(_mm256_and_si256(in, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
        const __m256i sextets = _mm256_or_si256(t1, t3);
        // 0-25 -> 13, 26-51 -> 0, 52-61 -> 1-10, 62 -> 11, 63 -> 12: the row of the shift table.
        __m256i row = _mm256_subs_epu8(sextets, _mm256_set1_epi8(51));
        const __m256i upper = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), sextets);
        row = _mm256_or_si256(row, _mm256_and_si256(upper, _mm256_set1_epi8(13)));
        // Value 5 has row 13 and gives 'A' + 5 = 'F'; value 27 has row 0 and gives 27 + 'a' - 26 =
        // 'b'.
        const __m256i chars = _mm256_add_epi8(_mm256_shuffle_epi8(shift, row), sextets);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), chars);
        done += 24;
        o += 32;
    }
    return done;
}

// 32 characters to 24 bytes at a time while at least `n` characters are left and 32 bytes can be
// stored at o; returns the characters done, stopping before a block with a character outside the
// alphabet (the caller's check then finds it).
__attribute__((target("avx2"))) size_t decodeWide(const uint8_t* t, size_t n, uint8_t* o) {
    const __m256i lowNibble = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A,
                                               0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i highNibble = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,
                                                0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i roll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,
                                          2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, -1, -1);
    // Serves both as the character '/' and as a nibble mask. The extra bit 5 it lets through is
    // harmless, since the byte shuffle looks only at the low four bits and the top bit.
    const __m256i mask2F = _mm256_set1_epi8(0x2F);
    size_t done = 0;
    while (done + 32 <= n) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + done));
        const __m256i hi = _mm256_and_si256(_mm256_srli_epi32(in, 4), mask2F);
        const __m256i lo = _mm256_and_si256(in, mask2F);
        // A character outside the alphabet has a bit in both its nibbles' classes.
        if (!_mm256_testz_si256(_mm256_shuffle_epi8(lowNibble, lo), _mm256_shuffle_epi8(highNibble, hi))) break;
        // '/' and '+' share the high nibble 2 but need different offsets. The comparison yields -1
        // for '/', which moves it to entry 1: 47 + 16 = 63, while '+' gives 43 + 19 = 62.
        const __m256i slash = _mm256_cmpeq_epi8(in, mask2F);
        const __m256i sextets = _mm256_add_epi8(in, _mm256_shuffle_epi8(roll, _mm256_add_epi8(slash, hi)));
        // Joins neighbours as first * 64 + second into 12 bits; the next step joins two of those
        // as first * 4096 + second into 24 bits.
        const __m256i pairs = _mm256_maddubs_epi16(sextets, _mm256_set1_epi32(0x01400140));
        const __m256i words = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        // The shuffle puts each group's three bytes in output order, and the permutation closes
        // the gap between the two halves, leaving 24 bytes followed by 8 spare ones.
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(words, pack), lanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), bytes);
        done += 32;
        o += 24;
    }
    return done;
}
#endif

}  // namespace

std::string toBase64(std::span<const uint8_t> bytes) {
    // Rounds up to whole groups: 3 bytes take 4 characters, 4 bytes take 8.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* o = out.data();
    const uint8_t* p = bytes.data();
    const size_t whole = bytes.size() / 3 * 3;
    size_t i = 0;
#ifdef VELOR_BASE64_AVX2
    // The wide loop reads 4 bytes before its start: the first two groups go one by one.
    if (whole >= 6 + 28 && hasAvx2()) {
        for (; i < 6; i += 3, o += 4) {
            const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
            o[0] = kAlphabet[v >> 18];
            o[1] = kAlphabet[(v >> 12) & 63];
            o[2] = kAlphabet[(v >> 6) & 63];
            o[3] = kAlphabet[v & 63];
        }
        const size_t wide = encodeWide(p + i, whole - i, o);
        i += wide;
        // wide is a multiple of 24, so the division is exact: 48 bytes advance the output by 64
        // characters.
        o += wide / 3 * 4;
    }
#endif
    for (; i < whole; i += 3, o += 4) {
        // The bytes of "Cat" form 0x436174, which splits into 16, 54, 5, 52 and becomes "Q2F0".
        const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - whole;
    if (rest > 0) {
        // A missing second byte counts as zero bits: the single byte 0x4D gives 19 and 16, so
        // "TQ==".
        const uint32_t v = (uint32_t{p[whole]} << 16) | (rest == 2 ? uint32_t{p[whole + 1]} << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        o[3] = '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> fromBase64(std::string_view text, size_t maxChars) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // The limit applies to the trimmed length. White space inside the text is not skipped and
    // fails the alphabet check later, while empty text passes and yields an empty vector.
    if (text.size() > maxChars || text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    // Exact size: "TQ==" gives 4 / 4 * 3 - 2 = 1 byte.
    std::vector<uint8_t> out(text.size() / 4 * 3 - pad);
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    uint8_t* o = out.data();
    // Every group but the last has no padding: any character outside the alphabet sets the sign bit.
    const size_t full = text.empty() ? 0 : text.size() - 4;
    size_t i = 0;
#ifdef VELOR_BASE64_AVX2
    // Each wide block stores 32 bytes for its 24: it stops while 12 more characters (9 bytes) and
    // the last group are left.
    if (full >= 32 + 12 && hasAvx2()) {
        // The 8 spare bytes of the final block fall within the 9 bytes still to be written, so
        // they stay inside out and are overwritten.
        i = decodeWide(t, full - 12, o);
        o += i / 4 * 3;
    }
#endif
    // Also takes over at a block that decodeWide refused, and finds the bad character there.
    for (; i < full; i += 4, o += 3) {
        // Multiplying keeps a -1 negative and the OR carries its sign bit through, so one test
        // covers all four characters.
        const int32_t v = (int32_t{kDecode[t[i]]} * (1 << 18)) | (int32_t{kDecode[t[i + 1]]} * (1 << 12)) |
                          (int32_t{kDecode[t[i + 2]]} * (1 << 6)) | int32_t{kDecode[t[i + 3]]};
        if (v < 0) return std::nullopt;
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
    }
    if (!text.empty()) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[full + k];
            int8_t d = kDecode[static_cast<uint8_t>(c)];
            // '=' counts as zero only in the last pad places. In "ab=c" pad is 1, so the '=' at k
            // 2 stays -1 and the text is refused.
            if (c == '=' && k >= 4 - pad) d = 0;
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        o[0] = static_cast<uint8_t>(v >> 16);
        // out has no room for the padded bytes, so writing them would run past its end.
        if (pad < 2) o[1] = static_cast<uint8_t>(v >> 8);
        if (pad < 1) o[2] = static_cast<uint8_t>(v);
    }
    return out;
}

}  // namespace nrbf
