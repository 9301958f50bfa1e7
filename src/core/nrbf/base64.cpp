#include "core/nrbf/base64.h"

#include <array>

namespace nrbf {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string toBase64(std::span<const uint8_t> bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* o = out.data();
    const uint8_t* p = bytes.data();
    const size_t whole = bytes.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3, o += 4) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - whole;
    if (rest > 0) {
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
    if (text.size() > maxChars || text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    std::vector<uint8_t> out(text.size() / 4 * 3 - pad);
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    uint8_t* o = out.data();
    // Every group but the last has no padding: any character outside the alphabet sets the sign bit.
    const size_t full = text.empty() ? 0 : text.size() - 4;
    for (size_t i = 0; i < full; i += 4, o += 3) {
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
            if (c == '=' && k >= 4 - pad) d = 0;
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        o[0] = static_cast<uint8_t>(v >> 16);
        if (pad < 2) o[1] = static_cast<uint8_t>(v >> 8);
        if (pad < 1) o[2] = static_cast<uint8_t>(v);
    }
    return out;
}

}  // namespace nrbf
